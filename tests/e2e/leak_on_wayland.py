#!/usr/bin/env python3
"""The sanitizer build's leak check on Wayland, where only SIGTERM can end a window from outside:
a build of ピタロ that loses one allocation at its start is ended so under a headless Weston, and
LeakSanitizer must report that allocation and fail the run, as it would any leak of the program.
"""
import os
import subprocess
import sys

from accessibility import Accessible, accessibility_env
from display import headless_weston
from processes import QUIT_DEADLINE, WORK, fail, wait_for

PROGRAM = sys.argv[1]
SOCKET = "pitaro-leak"
env = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "QT_SCALE_FACTOR")}
env.update(WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland")

compositor = headless_weston(env, SOCKET, "--width=800", "--height=600")
game = None
try:
    wait_for(lambda: os.path.exists(os.path.join(WORK, SOCKET)), 10, "Weston's socket")
    report = open(os.path.join(WORK, "sanitizer.log"), "w+")
    game = subprocess.Popen([PROGRAM], env=accessibility_env(env), stderr=report)
    accessible = Accessible()
    wait_for(lambda: accessible.turn() in ("ユーザーの番", "終了"), 20, "the user's turn on Wayland")
    game.terminate()
    status = game.wait(timeout=QUIT_DEADLINE + 20)
    report.seek(0)
    text = report.read()
    if status == 0 or "LeakSanitizer: detected memory leaks" not in text or "64 byte(s) leaked" not in text:
        fail(f"the leak was not reported at the end that SIGTERM brings: exit status {status}\n{text[-2000:]}")
    print(f"SIGTERM on Wayland: LeakSanitizer reported the lost allocation and the run failed with status {status}")
    print("passed")
finally:
    if game and game.poll() is None:
        game.kill()
    compositor.terminate()
    compositor.wait()
