#!/usr/bin/env python3
"""ピタロ on Wayland, under a headless Weston: texts and the start button over the accessibility bus,
the computer's first move about a second later, the board in Weston's screenshot, a prompt end.
Then full screen on a huge output under Weston's kiosk shell, at a scale factor that does not
divide it into whole pixels: the compositor keeps the program, which answers and ends cleanly.
"""
import glob
import os
import subprocess
import sys
import time

from accessibility import Accessible, accessibility_env
from board import blend_share
from display import Picture, headless_weston
from processes import WORK, expect_no_image_format_plugin, fail, logging_plugins, poll, run, terminate_and_expect_clean_end, wait_for

PROGRAM = sys.argv[1]
SOCKET = "pitaro-wayland"
env = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "QT_SCALE_FACTOR")}
env.update(WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland")



# --debug lets the screenshooter client take pictures.
compositor = headless_weston(env, SOCKET, "--width=800", "--height=600", "--debug")
game = None
try:
    wait_for(lambda: os.path.exists(os.path.join(WORK, SOCKET)), 10, "Weston's socket")
    plugin_env, plugin_log = logging_plugins(accessibility_env(env))
    game = subprocess.Popen([PROGRAM], env=plugin_env, stderr=plugin_log)
    accessible = Accessible()
    wait_for(lambda: accessible.turn() in ("ユーザーの番", "終了"), 10, "the user's turn, after a computer that opens")
    print(f"started on Wayland: {accessible.turn()}, {accessible.user_colour()}, {accessible.status()}")
    if game.poll() is not None:
        fail("the program did not keep running on Wayland")

    for presses in range(1, 41):
        accessible.press("かいし")
        pressed = time.monotonic()
        # The program handles the action in its event loop, after the call returns; a match the
        # user opens shows the same texts as the one before.
        if poll(lambda: accessible.turn() == "PCの番", 0.5):
            break
    else:
        fail("40 presses of 開始 never gave the computer the first move")
    if accessible.status() != "あなた：2　　ＰＣ：2":
        fail(f"the new match's score line is {accessible.status()}")
    wait_for(lambda: accessible.status() == "あなた：1　　ＰＣ：4", 5, "the computer's first move on the score line")
    answered = time.monotonic() - pressed
    if not 0.7 <= answered <= 3.0:
        fail(f"the computer answered {answered:.2f} s after the start, not about one second")
    print(f"開始 pressed {presses} times; the computer's first move reached the score line after {answered:.2f} s")

    subprocess.run(["weston-screenshooter"], env=env, cwd=WORK, check=True, timeout=20)
    shot = sorted(glob.glob(os.path.join(WORK, "wayland-screenshot-*.png")))[-1]
    run(env, "convert", shot, "-depth", "8", os.path.join(WORK, "screen.ppm"))
    screen = Picture.from_ppm(os.path.join(WORK, "screen.ppm"))
    green = (0, 128, 0)
    rows = [y for y in range(screen.height) if sum(screen.at(x, y) == green for x in range(screen.width)) > 100]
    if not rows:
        fail("Weston's screenshot shows no board")
    top, side = rows[0], rows[-1] - rows[0] + 1
    left = min(x for x in range(screen.width) if screen.at(x, top + side // 16) == green)
    left -= next(d for d in range(8) if screen.at(left - d - 1, top + side // 16) != (255, 255, 255))
    for i in range(1, 8):
        if not any(screen.at(left + i * side // 8 + d, top + side // 16) == (255, 255, 255) for d in range(-2, 3)):
            fail(f"grid line {i} does not show in Weston's screenshot")
    share = blend_share(screen, left + 2, top + 2, side - 4)
    if share > 0.005:
        fail(f"{share:.2%} of the board's pixels in Weston's screenshot are blends")
    print(f"Weston's screenshot: a board of {side} pixels with its grid, {share:.2%} blends")

    terminate_and_expect_clean_end(game)
    expect_no_image_format_plugin("on Wayland")
finally:
    if game and game.poll() is None:
        game.kill()
    compositor.terminate()
    compositor.wait()

# The kiosk shell makes the window as large as the output, 8000 / 7.5 logical pixels, which Qt
# rounds up: a window that then sets its own geometry asks for more than the compositor allows.
KIOSK = "pitaro-kiosk"
compositor = headless_weston(env, KIOSK, "--shell=kiosk-shell.so", "--width=8000", "--height=8000")
game = None
try:
    wait_for(lambda: os.path.exists(os.path.join(WORK, KIOSK)), 10, "the kiosk Weston's socket")
    game = subprocess.Popen([PROGRAM], env=accessibility_env(dict(env, WAYLAND_DISPLAY=KIOSK, QT_SCALE_FACTOR="7.5")))
    accessible = Accessible()
    wait_for(lambda: accessible.turn() in ("ユーザーの番", "終了"), 20, "the user's turn on the huge output")
    if game.poll() is not None:
        fail(f"the compositor ended the program at scale 7.5 on an 8000 x 8000 output: status {game.returncode}")
    print(f"full screen at scale 7.5 on 8000 x 8000: {accessible.turn()}, {accessible.status()}")
    terminate_and_expect_clean_end(game)
    print("passed")
finally:
    if game and game.poll() is None:
        game.kill()
    compositor.terminate()
    compositor.wait()
