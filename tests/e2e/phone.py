#!/usr/bin/env python3
"""ピタロ on a phone-sized screen: Weston's kiosk shell, which shows every window full screen as a
phone shell does, at 360 x 720 logical pixels with scale 2, on Weston's X11 backend in Xvfb. The
window fills the screen, the board is sharp, and a tap on a legal square places a disc.
"""
import os
import re
import subprocess
import sys

from accessibility import Accessible, accessibility_env
from board import blend_share, legal_squares, read_board
from display import Grabber, start_x_server
from play import settled_board
from processes import WORK, expect_no_image_format_plugin, fail, logging_plugins, run, terminate_and_expect_clean_end, wait_for

PROGRAM = sys.argv[1]
SOCKET = "pitaro-phone"
WIDTH, HEIGHT, SCALE = 360, 720, 2
PANEL, STATUS = 42 * SCALE, 24 * SCALE
SIDE = min(WIDTH * SCALE, HEIGHT * SCALE - PANEL - STATUS)

server, x_env = start_x_server(f"{WIDTH * SCALE}x{HEIGHT * SCALE}")
weston = subprocess.Popen(["weston", "--backend=x11-backend.so", "--shell=kiosk-shell.so", f"--width={WIDTH}",
                           f"--height={HEIGHT}", f"--scale={SCALE}", "--use-pixman", f"--socket={SOCKET}",
                           "--idle-time=0", "--no-config"],
                          env=x_env, stdout=subprocess.DEVNULL, stderr=open(os.path.join(WORK, "weston.log"), "w"))
game = None
try:
    wait_for(lambda: os.path.exists(os.path.join(WORK, SOCKET)), 10, "Weston's socket")
    env = {name: value for name, value in x_env.items() if name != "DISPLAY"}
    env.update(WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland")
    plugin_env, plugin_log = logging_plugins(accessibility_env(env))
    game = subprocess.Popen([PROGRAM], env=plugin_env, stderr=plugin_log)
    accessible = Accessible()
    root = str(int(re.search(r"Window id: (0x[0-9a-f]+)", run(x_env, "xwininfo", "-root")).group(1), 16))
    grabber = Grabber(x_env, root)
    # Weston draws its pointer on the screen: away from the board, over the status line's right end.
    run(x_env, "xdotool", "mousemove", str(WIDTH * SCALE - 2), str(HEIGHT * SCALE - 2))

    wait_for(lambda: accessible.turn() in ("ユーザーの番", "終了"), 10, "the user's turn")
    settled_board(x_env, root, accessible, 0, PANEL, SIDE)
    screen = grabber.grab()
    # Full screen, no frame: the buttons at the very top, the board right below, the status line
    # at the very bottom.
    if screen.dark_pixels(0, 0, 110 * SCALE, PANEL) < 20:
        fail("the top of the screen shows no buttons")
    if screen.at(10, PANEL + 10) != (0, 128, 0) or screen.at(WIDTH * SCALE - 10, PANEL + 10) != (0, 128, 0):
        fail(f"the board does not span the screen's width: {screen.at(10, PANEL + 10)}, "
             f"{screen.at(WIDTH * SCALE - 10, PANEL + 10)}")
    if screen.dark_pixels(0, HEIGHT * SCALE - STATUS, WIDTH * SCALE // 2, HEIGHT * SCALE) < 20:
        fail("the bottom of the screen shows no status line")
    share = blend_share(screen, 0, PANEL, SIDE)
    if share > 0.005:
        fail(f"{share:.2%} of the board's pixels are blends")
    print(f"full screen at {WIDTH} x {HEIGHT}, scale {SCALE}: a board of {SIDE} pixels with {share:.2%} blends")

    board = read_board(screen, 0, PANEL, SIDE)
    x, y = legal_squares(board, accessible.user_colour())[0]
    run(x_env, "xdotool", "mousemove", str((2 * x + 1) * SIDE // 16), str(PANEL + (2 * y + 1) * SIDE // 16),
        "click", "1")
    wait_for(lambda: read_board(grabber.grab(), 0, PANEL, SIDE)[y][x] == accessible.user_colour(), 3,
             f"the disc of a tap on the legal square {x},{y}")
    print(f"a tap on {x},{y} placed the user's disc")

    terminate_and_expect_clean_end(game)
    expect_no_image_format_plugin("in the phone shell")
    print("passed")
finally:
    if game and game.poll() is None:
        game.kill()
    weston.terminate()
    weston.wait()
    server.terminate()
