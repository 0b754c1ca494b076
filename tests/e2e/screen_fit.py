#!/usr/bin/env python3
"""The window under a window manager (openbox in Xvfb) on screens small and large: the whole window,
frame included, lies on the screen. Where it fits at its stored place it stays there; where it does
not, it moves onto the screen; where even its stored size does not fit, it takes the whole screen.
"""
import os
import subprocess
import sys
import time

from display import close_and_expect_clean_end, find_window, start_x_server
from processes import WORK, fail, poll, run, wait_for

PROGRAM = sys.argv[1]
STORED = (281, 153, 237, 321)  # the frame's top-left corner, and the window's own size
CASES = [  # screen, what is expected of the window
    ((1280, 1024), "stored"),
    ((640, 480), "moved"),
    ((360, 720), "moved"),
    ((320, 240), "whole screen"),
]


def frame(env, window):
    """The frame's left, top, width and height, once the window manager has framed the window."""
    extents = run(env, "xprop", "-id", window, "_NET_FRAME_EXTENTS")
    if "=" not in extents:
        return None
    left, right, top, bottom = (int(value) for value in extents.split("=")[1].split(","))
    info = dict(line.strip().split(":", 1) for line in run(env, "xwininfo", "-id", window).splitlines() if ":" in line)
    x, y, width, height = (int(info[key]) for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
    return x - left, y - top, width + left + right, height + top + bottom, (width, height)


def start_under_the_manager(env):
    """The program and its window. Now and then, with other tests running beside it, a window has
    never shown under a fresh openbox; what the display holds is then printed, and one more start
    is made."""
    for attempt in (1, 2):
        game = subprocess.Popen([PROGRAM], env=env)
        window = find_window(env, seconds=10, or_none=True)
        if window:
            return game, window
        print(f"start {attempt}: no window shown; the program's status {game.poll()}; the display holds:\n"
              + run(env, "xwininfo", "-root", "-tree")[:2000])
        game.kill()
        game.wait()
    fail("the window never showed under openbox")


def start_manager(env):
    """Openbox, once it manages the screen. On a busy machine a fresh openbox now and then never
    does; what it said is then printed, and it is started once more."""
    for attempt in (1, 2):
        log = os.path.join(WORK, f"openbox-{env['DISPLAY'].lstrip(':')}-{attempt}.log")
        manager = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=open(log, "w"))
        if poll(lambda: "window id" in run(env, "xprop", "-root", "_NET_SUPPORTING_WM_CHECK"), 20):
            return manager
        manager.kill()
        manager.wait()
        with open(log) as said:
            print(f"openbox {attempt} did not manage the screen, status {manager.returncode}: {said.read()[:2000]}")
    fail("openbox never managed the screen")


for (screen_width, screen_height), expected in CASES:
    server, env = start_x_server(f"{screen_width}x{screen_height}")
    manager = start_manager(env)
    game = None
    try:
        game, window = start_under_the_manager(env)

        def on_screen():
            found = frame(env, window)
            if found and found[0] >= 0 and found[1] >= 0 and found[0] + found[2] <= screen_width and \
                    found[1] + found[3] <= screen_height:
                return found
            return None
        placed = wait_for(on_screen, 5, f"the whole window on the {screen_width} x {screen_height} screen")
        time.sleep(0.5)
        if frame(env, window) != placed:
            fail(f"the window was still moving on the {screen_width} x {screen_height} screen")
        left, top, width, height, client = placed
        if expected == "stored" and ((left, top) != STORED[:2] or client != STORED[2:]):
            fail(f"the window left its stored place for {left},{top} at {client}")
        if expected == "moved" and client != STORED[2:]:
            fail(f"the window was resized to {client}, though its stored size fits")
        if expected == "whole screen" and (left, top, width, height) != (0, 0, screen_width, screen_height):
            fail(f"the window's frame is {width} x {height} at {left},{top}, not the whole screen")
        print(f"{screen_width} x {screen_height}: the frame is {width} x {height} at {left},{top}, the window {client}")
        close_and_expect_clean_end(env, window, game)
    finally:
        if game and game.poll() is None:
            game.kill()
        manager.terminate()
        server.terminate()
print("passed")
