#!/usr/bin/env python3
"""Plays ピタロ as a person would: the real program in an X server, seen through screenshots, driven by clicks.

With --trace, the program runs under strace and must have written no file and opened no socket
beyond what the windowing system and its accessibility bus need.
"""
import argparse
import ctypes
import ctypes.util
import os
import re
import subprocess
import sys
import tempfile
import time

arguments = argparse.ArgumentParser()
arguments.add_argument("program")
arguments.add_argument("--screenshot", help="save a picture of the window during the match here")
arguments.add_argument("--trace", action="store_true", help="check the program's file and network use")
arguments.add_argument("--rounds", type=int, default=3, help="moves the user makes")
ARGS = arguments.parse_args()
WORK = tempfile.mkdtemp(prefix="pitaro-e2e-")
TRACE = os.path.join(WORK, "trace")

PANEL_HEIGHT = 42   # the strip with the buttons and labels above the board
BOARD_SIDE = 237    # the board square at the stored window size
STATUS_TOP = 297    # the status line below the board


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True, env=ENV).stdout


def start_x_server():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "800x600x24", "-nolisten", "tcp"],
                              pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        fail("Xvfb did not start")
    return server, ":" + number


class Screen:
    """One screenshot of the window's client area, as RGB triples."""

    def __init__(self, window):
        path = os.path.join(WORK, "shot.ppm")
        run("import", "-window", window, "-depth", "8", path)
        with open(path, "rb") as f:
            data = f.read()
        fields, offset = [], 0
        while len(fields) < 4:
            while data[offset:offset + 1].isspace():
                offset += 1
            end = offset
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[offset:end])
            offset = end
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[offset + 1:]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def board_pixel(self, px, py):
        """The screen pixel that shows picture pixel (px, py) of the 640 x 640 board picture."""
        return self.at(int(px * BOARD_SIDE / 640), PANEL_HEIGHT + int(py * BOARD_SIDE / 640))

    def cell(self, x, y):
        r, g, b = self.board_pixel(80 * x + 35, 80 * y + 35)
        if g > 100 and r < 60 and b < 60:
            return "."
        if r > 200 and g > 200 and b > 200:
            return "W"
        if r < 60 and g < 60 and b < 60:
            return "B"
        fail(f"square {x},{y} shows neither green nor a disc: {(r, g, b)}")

    def board(self):
        return ["".join(self.cell(x, y) for x in range(8)) for y in range(8)]

    def dark_pixels(self, left, top, right, bottom):
        return sum(1 for y in range(top, bottom) for x in range(left, right) if max(self.at(x, y)) < 90)


def legal_squares(board, colour):
    other = "B" if colour == "W" else "W"
    squares = []
    for y in range(8):
        for x in range(8):
            if board[y][x] != ".":
                continue
            for dx, dy in ((0, -1), (-1, -1), (-1, 0), (-1, 1), (0, 1), (1, 1), (1, 0), (1, -1)):
                cx, cy, seen = x + dx, y + dy, 0
                while 0 <= cx < 8 and 0 <= cy < 8 and board[cy][cx] == other:
                    cx, cy, seen = cx + dx, cy + dy, seen + 1
                if seen and 0 <= cx < 8 and 0 <= cy < 8 and board[cy][cx] == colour:
                    squares.append((x, y))
                    break
    return squares


def discs(board):
    return sum(row.count("W") + row.count("B") for row in board)


def click_square(window, x, y):
    run("xdotool", "mousemove", "--window", window, str((2 * x + 1) * BOARD_SIDE // 16),
        str(PANEL_HEIGHT + (2 * y + 1) * BOARD_SIDE // 16), "click", "1")


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("padding", ctypes.c_char * 96)]


def close_window(window):
    """Asks the window to close, as a window manager's close button does."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(ENV["DISPLAY"].encode())
    message = ClientMessage(type=33, window=int(window), format=32,
                            message_type=x11.XInternAtom(connection, b"WM_PROTOCOLS", 0))
    message.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(connection, int(window), 0, 0, ctypes.byref(message))
    x11.XFlush(connection)
    x11.XCloseDisplay(connection)


def wait_for(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    fail("timed out waiting for " + what)


# D-Bus, which Qt's accessibility bridge uses, may start a helper with its standard streams on /dev/null.
ALLOWED_WRITES = re.compile(r'^/dev/null$')
ALLOWED_SOCKETS = re.compile(r'/\.X11-unix/X\d+$|/bus$|/dbus/system_bus_socket$|^@?/tmp/dbus-')


def check_trace():
    with open(TRACE) as f:
        calls = [line for line in f if not re.search(r"= -1 ", line)]
    for call in calls:
        opened = re.search(r'\b(?:open|openat|creat)\((?:AT_FDCWD, )?"([^"]*)", ([A-Z_|]+)', call)
        if opened and re.search(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND", opened.group(2)) \
                and not ALLOWED_WRITES.search(opened.group(1)):
            fail("the program opened a file for writing: " + call.strip())
        if re.search(r"\b(?:mkdir|mkdirat|unlink|unlinkat|rename|renameat2?|link|symlink|truncate)\(", call):
            fail("the program changed the file system: " + call.strip())
        if re.search(r"\bsocket\(AF_INET6?\b", call):
            fail("the program opened a network socket: " + call.strip())
        connected = re.search(r'\bconnect\(\d+, \{sa_family=(\w+)(?:, sun_path=([^}]*))?', call)
        if connected and (connected.group(1) != "AF_UNIX" or not ALLOWED_SOCKETS.search(connected.group(2).strip('"'))):
            fail("the program connected somewhere other than the display: " + call.strip())
    if not any("X11-unix" in call for call in calls):
        fail("the trace shows no connection to the display: is it complete?")


server, display = start_x_server()
ENV = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=WORK)
ENV.pop("QT_QPA_PLATFORM", None)
command = [ARGS.program]
if ARGS.trace:
    command = ["strace", "-f", "-qq", "-o", TRACE, "-e", "trace=%file,%network"] + command
game = subprocess.Popen(command, env=ENV)
try:
    window = run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^Form1$").split()[0]
    if run("xdotool", "getwindowname", window).strip() != "Form1":
        fail("the window is not titled Form1")
    if "32 x 32" not in run("xprop", "-id", window, "_NET_WM_ICON"):
        fail("the window has no 32 x 32 icon")
    geometry = dict(line.split("=") for line in run("xdotool", "getwindowgeometry", "--shell", window).split())
    if (int(geometry["WIDTH"]), int(geometry["HEIGHT"])) != (237, 321):
        fail(f"window is {geometry['WIDTH']} x {geometry['HEIGHT']}, not 237 x 321")

    # Should the computer open, its first disc comes about a second after start-up.
    time.sleep(1.6)
    screen = Screen(window)
    board = screen.board()
    print("\n".join(board))
    if discs(board) not in (4, 5):
        fail("the window does not show a fresh match")
    if board[3][3:5] != "WW" and discs(board) == 4:
        fail("the starting position is not white above black")
    # Grid lines: between the green of two squares a lighter line.
    for i in range(1, 8):
        if min(max(screen.board_pixel(80 * i + d, 20)) for d in (-2, 0, 2)) < 150 and \
                max(max(screen.board_pixel(80 * i + d, 20)) for d in (-2, 0, 2)) < 180:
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
            click_square(window, x, y)
            time.sleep(0.15)
            after = Screen(window).board()
            if after[y][x] == colour:
                break
        else:
            fail("no click placed a disc")
        candidates = [colour]
        print(f"placed {colour} on {x},{y}")
        if discs(after) != discs(board) + 1 or sum(a != b for ra, rb in zip(board, after) for a, b in zip(ra, rb)) < 2:
            fail("the click did not place and turn discs")
        if ARGS.screenshot and round == 0:
            time.sleep(1.5)
            run("import", "-window", window, ARGS.screenshot)

        def answer():
            board = Screen(window).board()
            return (time.monotonic(), board) if discs(board) > discs(after) else None

        answered, board = wait_for(answer, 5, "the computer's answer")
        if not ARGS.screenshot and not 0.7 <= answered - clicked <= 3.0:
            fail(f"the computer answered after {answered - clicked:.2f} s, not about one second")
        print(f"the computer answered after {answered - clicked:.2f} s")

    close_window(window)
    if game.wait(timeout=10) != 0:
        fail("the program did not end cleanly when its window closed")
    if ARGS.trace:
        check_trace()
    print("1 passed, 0 failed")
finally:
    if game.poll() is None:
        game.kill()
    server.terminate()
    server.wait()
