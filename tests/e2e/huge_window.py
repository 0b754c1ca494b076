#!/usr/bin/env python3
"""A window made far larger than the screen, as a script or a tiling window manager can make it, and
back: the program keeps answering over the accessibility bus, ends on SIGTERM, and takes no more
memory than the floor program, the same window in bare Qt Widgets, at the same size.

It answers and ends within a fraction of a second; the bounds are seconds, so that a loaded machine
only slows the test, while a program that paints the whole window, or waits for such a paint,
freezes for far longer.
"""
import signal
import subprocess
import sys
import time

from accessibility import Accessible, accessibility_env
from display import XServer, find_window
from processes import QUIT_DEADLINE, fail, run

PROGRAM, FLOOR = sys.argv[1], sys.argv[2]
SIZES = [32767, 8000]
STORED = (237, 321)
ANSWER_WITHIN = 3
END_WITHIN = max(3, QUIT_DEADLINE + 2)
MEMORY_SHARE = 1.05


def peak_resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    fail(f"no peak resident memory for process {pid}")


def resize(env, window, width, height):
    run(env, "xdotool", "windowsize", window, str(width), str(height))


def answer_time(accessible):
    """How long the program takes to tell its status line over the accessibility bus."""
    started = time.monotonic()
    if not accessible.status():
        fail("the status line was not read over the accessibility bus")
    return time.monotonic() - started


def ending_time(process, clean):
    """How long the process takes to end on SIGTERM: the game ends cleanly, the floor as the signal
    ends it."""
    started = time.monotonic()
    process.send_signal(signal.SIGTERM)
    try:
        status = process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        process.kill()
        fail("the program did not end within 30 s of SIGTERM")
    if clean and status != 0:
        fail(f"the program ended with status {status} on SIGTERM")
    return time.monotonic() - started


def made_huge(command, side, accessible):
    """Starts the command, makes its window 'side' pixels square for 1.5 s and then its stored size
    again; answers its peak resident memory and, for the game, how long it took to answer after each
    resize and to end on SIGTERM."""
    with XServer("1280x1024") as display:
        env = accessibility_env(display.env)
        process = subprocess.Popen([command], env=env)
        try:
            window = find_window(env)
            reader = Accessible() if accessible else None
            resize(env, window, side, side)
            resized = time.monotonic()
            answers = [answer_time(reader)] if reader else []
            time.sleep(max(0.0, 1.5 - (time.monotonic() - resized)))
            resize(env, window, *STORED)
            if reader:
                answers.append(answer_time(reader))
            peak = peak_resident_kib(process.pid)
            ended = ending_time(process, clean=accessible)
            return peak, answers, ended
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()


for side in SIZES:
    floor_peak, _, _ = made_huge(FLOOR, side, accessible=False)
    peak, answers, ended = made_huge(PROGRAM, side, accessible=True)
    print(f"{side} x {side}: answered after {', '.join(f'{a:.3f}' for a in answers)} s, ended {ended:.3f} s after "
          f"SIGTERM, peak {peak / 1024:.1f} MiB against the floor's {floor_peak / 1024:.1f} MiB")
    if max(answers) > ANSWER_WITHIN:
        fail(f"at {side} x {side} the program took {max(answers):.3f} s to answer")
    if ended > END_WITHIN:
        fail(f"at {side} x {side} the program took {ended:.3f} s to end on SIGTERM")
    if peak > MEMORY_SHARE * floor_peak:
        fail(f"at {side} x {side} the program's peak memory was {peak / floor_peak:.2f} times the floor's")
print("passed")
