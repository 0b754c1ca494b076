#!/usr/bin/env python3
"""The sanitizer build's leak check on every way the program ends: SIGTERM on Wayland, and the
compositor or the X server going away, by SIGTERM or SIGKILL. A build of ピタロ that loses one
allocation at its start must have LeakSanitizer report that allocation and fail the run, each
time; the program as it is must end with no report, on Wayland with Qt's own buffers.

Usage: leak_check.py PROGRAM LEAKING_PROGRAM
"""
import os
import signal
import subprocess
import sys

from accessibility import Accessible, accessibility_env
from display import headless_weston, start_x_server
from processes import QUIT_DEADLINE, WORK, fail, wait_for

PROGRAM, LEAKING = sys.argv[1], sys.argv[2]
# A report fails the run with a status of its own, apart from what the program's end gives.
REPORTED = 23
SOCKET = "pitaro-leak"


def wayland():
    env = {name: value for name, value in os.environ.items()
           if name not in ("DISPLAY", "QT_SCALE_FACTOR", "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION")}
    env.update(WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland")
    server = headless_weston(env, SOCKET, "--width=800", "--height=600")
    wait_for(lambda: os.path.exists(os.path.join(WORK, SOCKET)), 10, "Weston's socket")
    return server, env


def x11():
    server, env = start_x_server()
    return server, dict(env, QT_QPA_PLATFORM="xcb")


def run(program, display, end, signal_number):
    """Runs the program on a display of its own until the user's turn, ends it so, and answers its
    status and what it wrote."""
    server, env = display()
    report = open(os.path.join(WORK, "sanitizer.log"), "w+")
    options = env.get("LSAN_OPTIONS", "")
    env["LSAN_OPTIONS"] = f"{options}:exitcode={REPORTED}" if options else f"exitcode={REPORTED}"
    game = subprocess.Popen([program], env=accessibility_env(env), stderr=report)
    try:
        accessible = Accessible()
        wait_for(lambda: accessible.turn() in ("ユーザーの番", "終了"), 20, "the user's turn")
        (game if end == "program" else server).send_signal(signal_number)
        status = game.wait(timeout=QUIT_DEADLINE + 30)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        if server.poll() is None:
            server.terminate()
        server.wait()
    report.seek(0)
    return status, report.read()


ENDS = [
    ("SIGTERM on Wayland", wayland, "program", signal.SIGTERM),
    ("the compositor ended by SIGTERM", wayland, "server", signal.SIGTERM),
    ("the compositor killed", wayland, "server", signal.SIGKILL),
    ("the X server ended by SIGTERM", x11, "server", signal.SIGTERM),
    ("the X server killed", x11, "server", signal.SIGKILL),
]
for what, display, end, signal_number in ENDS:
    status, text = run(LEAKING, display, end, signal_number)
    if status != REPORTED or "LeakSanitizer: detected memory leaks" not in text or "64 byte(s) leaked" not in text:
        fail(f"{what}: the lost allocation was not reported: exit status {status}\n{text[-2000:]}")
    status, text = run(PROGRAM, display, end, signal_number)
    if status == REPORTED or "LeakSanitizer" in text:
        fail(f"{what}: the program as it is was reported: exit status {status}\n{text[-3000:]}")
    print(f"{what}: the lost allocation reported and the run failed; none without it (status {status})")
print("passed")
