#!/usr/bin/env python3
"""Plays ピタロ as a person would: the real program in an X server, seen through screenshots, driven by clicks.

With --trace, the program runs under strace and must have written no file, started no other
program and opened no socket beyond what the windowing system and its accessibility bus need.
With --no-bus as well, it runs outside any session bus, with a home folder of its own, which it
must leave empty.
"""
import argparse
import os
import re
import time

from board import PANEL, SETTLING, SIDE, board_pixel, discs, legal_squares, read_board
from display import screenshot, start_x_server
from processes import WORK, expect_no_image_format_plugin, fail, logging_plugins, poll, run, wait_for
from program import Program

arguments = argparse.ArgumentParser()
arguments.add_argument("program")
arguments.add_argument("--screenshot", help="save a picture of the window during the match here")
arguments.add_argument("--trace", action="store_true", help="check the program's file and network use")
arguments.add_argument("--no-bus", action="store_true", help="run the program outside any session bus")
arguments.add_argument("--rounds", type=int, default=3, help="moves the user makes")
ARGS = arguments.parse_args()
TRACE = os.path.join(WORK, "trace")

STATUS_TOP = 297  # the status line below the board


def board_on(screen):
    return read_board(screen, 0, PANEL, SIDE)


def steady_board(window, more_than):
    """The board once it shows more than 'more_than' discs and two screenshots agree; None when it
    never does, as when a click was refused."""
    shown = [None]

    def board():
        previous, shown[0] = shown[0], board_on(screenshot(ENV, window))
        return shown[0] if discs(shown[0]) > more_than and shown[0] == previous else None
    return poll(board, 2 + SETTLING)


# The X display and the session bus, which dbus-run-session puts under /tmp, are the only peers.
ALLOWED_SOCKETS = re.compile(r'/\.X11-unix/X\d+$|^@?/tmp/dbus-')


def check_trace():
    with open(TRACE) as f:
        calls = [line for line in f if not re.search(r"= -1 ", line)]
    programs = [call for call in calls if re.search(r"\bexecve\(", call)]
    if len(programs) != 1:
        fail("the program started another program: " + "".join(programs[1:]).strip())
    for call in calls:
        opened = re.search(r'\b(?:open|openat|creat)\((?:AT_FDCWD, )?"([^"]*)", ([A-Z_|]+)', call)
        if opened and re.search(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND", opened.group(2)):
            fail("the program opened a file for writing: " + call.strip())
        if re.search(r"\b(?:mkdir|mkdirat|unlink|unlinkat|rename|renameat2?|link|symlink|truncate)\(", call):
            fail("the program changed the file system: " + call.strip())
        if re.search(r"\bsocket\(AF_INET6?\b", call):
            fail("the program opened a network socket: " + call.strip())
        connected = re.search(r'\bconnect\(\d+, \{sa_family=(\w+)(?:, sun_path=([^}]*))?', call)
        if connected and (connected.group(1) != "AF_UNIX" or not ALLOWED_SOCKETS.search(connected.group(2).strip('"'))):
            fail("the program connected somewhere other than the display and its buses: " + call.strip())
    if not any("X11-unix" in call for call in calls):
        fail("the trace shows no connection to the display: is it complete?")


server, ENV = start_x_server()
if ARGS.no_bus:
    ENV.pop("DBUS_SESSION_BUS_ADDRESS", None)
    ENV["HOME"] = os.path.join(WORK, "home")
    ENV["XDG_RUNTIME_DIR"] = os.path.join(WORK, "runtime")
    for folder in (ENV["HOME"], ENV["XDG_RUNTIME_DIR"]):
        os.mkdir(folder, 0o700)
command = [ARGS.program]
if ARGS.trace:
    command = ["strace", "-f", "-qq", "-o", TRACE, "-e", "trace=%file,%network,%process"] + command
plugin_env, plugin_log = logging_plugins(ENV)
with Program(command, plugin_env, accessible=False, stderr=plugin_log) as game:
    window = game.window
    if run(ENV, "xdotool", "getwindowname", window).strip() != "Form1":
        fail("the window is not titled Form1")
    if run(ENV, "xprop", "-id", window, "WM_CLASS").strip() != 'WM_CLASS(STRING) = "pitaro", "pitaro"':
        fail("the window's class is not pitaro, the desktop entry's StartupWMClass")
    def icon_sizes():
        sizes = re.findall(r"Icon \((\d+) x \d+\)", run(ENV, "xprop", "-len", "10000000", "-id", window, "_NET_WM_ICON"))
        return sizes if sizes[:1] == ["32"] and "256" in sizes else None
    wait_for(icon_sizes, 5, "the window's 32 x 32 icon and the larger sizes")
    geometry = dict(line.split("=") for line in run(ENV, "xdotool", "getwindowgeometry", "--shell", window).split())
    if (int(geometry["WIDTH"]), int(geometry["HEIGHT"])) != (237, 321):
        fail(f"window is {geometry['WIDTH']} x {geometry['HEIGHT']}, not 237 x 321")

    # Should the computer open, its first disc comes about a second after start-up: without the
    # texts, which the program does not show outside a session bus, only waiting tells.
    steady_board(window, 4)
    screen = screenshot(ENV, window)
    board = board_on(screen)
    print("\n".join(board))
    if discs(board) not in (4, 5):
        fail("the window does not show a fresh match")
    if board[3][3:5] != "WW" and discs(board) == 4:
        fail("the starting position is not white above black")
    # Grid lines: between the green of two squares a lighter line.
    for i in range(1, 8):
        if min(max(board_pixel(screen, 0, PANEL, SIDE, 80 * i + d, 20)) for d in (-2, 0, 2)) < 150 and \
                max(max(board_pixel(screen, 0, PANEL, SIDE, 80 * i + d, 20)) for d in (-2, 0, 2)) < 180:
            fail(f"grid line {i} does not show")
    # The buttons, labels and status line show text.
    if screen.dark_pixels(8, 8, 48, 33) < 20 or screen.dark_pixels(112, 8, 230, 38) < 40:
        fail("the button and label texts do not show")
    if screen.dark_pixels(2, STATUS_TOP + 4, 200, 321 - 2) < 40:
        fail("the status line shows no text")

    if discs(board) == 5:
        user = "W" if sum(row.count("W") for row in board) == 1 else "B"
        candidates = [user]
    else:
        candidates = ["W", "B"]  # the lot is unseen: a square of the wrong colour is refused and changes nothing
    for round in range(ARGS.rounds):
        for colour in candidates:
            x, y = legal_squares(board, colour)[0]
            clicked = time.monotonic()
            game.click_square(x, y)
            after = steady_board(window, discs(board))
            if after and after[y][x] == colour:
                break
        else:
            fail("no click placed a disc")
        candidates = [colour]
        print(f"placed {colour} on {x},{y}")
        if discs(after) != discs(board) + 1 or sum(a != b for ra, rb in zip(board, after) for a, b in zip(ra, rb)) < 2:
            fail("the click did not place and turn discs")

        def answer():
            board = board_on(screenshot(ENV, window))
            return (time.monotonic(), board) if discs(board) > discs(after) else None

        answered, board = wait_for(answer, 5, "the computer's answer")
        board = wait_for(lambda: steady_board(window, discs(after)), 5, "the computer's answer to settle")
        if ARGS.screenshot and round == 0:
            run(ENV, "import", "-window", window, ARGS.screenshot)
        if not ARGS.screenshot and not 0.7 <= answered - clicked <= 3.0:
            fail(f"the computer answered after {answered - clicked:.2f} s, not about one second")
        print(f"the computer answered after {answered - clicked:.2f} s")

    game.close()
    expect_no_image_format_plugin("on X11")
    if ARGS.trace:
        check_trace()
    if ARGS.no_bus and os.listdir(ENV["HOME"]):
        fail(f"the program left {os.listdir(ENV['HOME'])} in its home folder")
    print("1 passed, 0 failed")
server.terminate()
server.wait()
