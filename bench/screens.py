#!/usr/bin/env python3
"""Prints ピタロ's table of memory and of ending on SIGTERM, each against the floor program in the
same run: peak memory at window sizes up to 16384² on screens from 1600×1200 to 7680×4320, SIGTERM
right after a resize to 8000² on the largest screen, and SIGTERM while the event loop is held.

Usage: dbus-run-session -- python3 bench/screens.py build
"""
import os
import resource
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from accessibility import accessibility_env  # noqa: E402
from display import XServer, find_window  # noqa: E402
from processes import WORK, ended_on_sigterm, run, wait_for  # noqa: E402

BUILD = sys.argv[1]
PROGRAMS = {"pitaro": os.path.join(BUILD, "pitaro"), "floor": os.path.join(BUILD, "bench", "pitaro_floor")}
SCREENS = ["1600x1200", "3840x2160", "7680x4320"]
WINDOWS = [2000, 4000, 8000, 16384]
ENDINGS = 15


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        return next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))


def resized(env, command, side, settle=1.5, **popen):
    """The program started, its window made 'side' pixels square and given 'settle' seconds."""
    process = subprocess.Popen([command], env=env, stderr=subprocess.DEVNULL, **popen)
    window = find_window(env)
    run(env, "xdotool", "windowsize", window, str(side), str(side))
    time.sleep(settle)
    return process


def peak_at(screen, name, side):
    with XServer(screen) as x:
        process = resized(accessibility_env(x.env), PROGRAMS[name], side)
        peak = peak_kib(process.pid)
        ended_on_sigterm(process)
        return peak


def held_ending(name, case):
    """Seconds to end on SIGTERM, and the status, while the event loop is held in one of the ways a
    session can hold it."""
    with XServer("1280x1024") as x:
        env = accessibility_env(x.env)
        if case == "scale 2, resized to 32767²":
            process = resized(dict(env, QT_SCALE_FACTOR="2"), PROGRAMS[name], 32767, settle=0.05)
        elif case.startswith("scale 20 under "):
            limit = int(case.split()[3]) << 20
            process = subprocess.Popen([PROGRAMS[name]], env=dict(env, QT_SCALE_FACTOR="20"), stderr=subprocess.DEVNULL,
                                       preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit)))
            time.sleep(3)
        elif case == "the session bus gone":
            bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"], stdout=subprocess.PIPE,
                                   text=True)
            address = bus.stdout.readline().strip()
            process = subprocess.Popen([PROGRAMS[name]], env=dict(env, DBUS_SESSION_BUS_ADDRESS=address),
                                       stderr=subprocess.DEVNULL)
            find_window(env)
            time.sleep(1)
            bus.kill()
            bus.wait()
        else:  # the display stopped answering
            process = subprocess.Popen([PROGRAMS[name]], env=env, stderr=subprocess.DEVNULL)
            find_window(env)
            time.sleep(1)
            x.server.send_signal(signal.SIGSTOP)
        try:
            return ended_on_sigterm(process, 20)
        finally:
            x.server.send_signal(signal.SIGCONT)


def seconds(value):
    return "did not end in 20 s" if value is None else f"{value:.2f} s"


print("| screen | window | ピタロ peak | floor peak | × floor |")
print("|---|---|---|---|---|")
for screen in SCREENS:
    for side in WINDOWS:
        peaks = {name: peak_at(screen, name, side) for name in PROGRAMS}
        print(f"| {screen.replace('x', '×')} | {side}² | {peaks['pitaro'] / 1024:.1f} MiB | "
              f"{peaks['floor'] / 1024:.1f} MiB | {peaks['pitaro'] / peaks['floor']:.2f} |")

print()
print(f"| SIGTERM on a 7680×4320 screen, right after a resize to 8000², {ENDINGS} runs | median | slowest |")
print("|---|---|---|")
for name in PROGRAMS:
    times = []
    for _ in range(ENDINGS):
        with XServer("7680x4320") as x:
            process = resized(accessibility_env(x.env), PROGRAMS[name], 8000, settle=0.05)
            times.append(ended_on_sigterm(process)[0])
    known = sorted(t for t in times if t is not None)
    print(f"| {name} | {known[len(known) // 2]:.2f} s | "
          f"{seconds(None if len(known) < len(times) else known[-1])} |")

print()
print("| SIGTERM while the event loop is held | ピタロ | status | floor | status |")
print("|---|---|---|---|---|")
for case in ("scale 2, resized to 32767²", "scale 20 under 96 MiB", "scale 20 under 128 MiB", "scale 20 under 172 MiB",
             "the session bus gone", "the display stopped answering"):
    game, floor = held_ending("pitaro", case), held_ending("floor", case)
    print(f"| {case} | {seconds(game[0])} | {game[1]} | {seconds(floor[0])} | {floor[1]} |")
