#!/usr/bin/env python3
"""Start-up without what the program needs: no display it can open, a scale factor that leaves
the window no pixel, no font for Japanese text.

A display that cannot be opened is a clean failure: two lines on stderr naming the display tried,
exit status 1, no core file and nothing left running; so is such a scale factor, told in one line
that names it. A missing font is told in one line, and the program goes on.
"""
import os
import re
import resource
import signal
import subprocess
import sys
import tempfile
import time

from display import find_window, start_x_server
from processes import QUIT_DEADLINE, WORK, fail, terminate_and_expect_clean_end, wait_for

PROGRAM = sys.argv[1]
BASE = {name: value for name, value in os.environ.items()
        if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}


def free_display():
    number = 59
    while os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        number += 1
    return f":{number}"


def allow_core_files():
    os.setsid()
    resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))


def processes_in_session(session):
    found = []
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            continue
        if entry.isdigit() and int(fields[3]) == session:
            found.append(entry)
    return found


def check_failure(name, env, said, most_lines=2, limits=()):
    """The program must end with status 1, saying all of 'said' in at most 'most_lines' lines, under
    'limits', pairs of a resource and its limit."""
    folder = tempfile.mkdtemp(dir=WORK)
    env = dict(BASE, XDG_RUNTIME_DIR=folder, **env)

    def limited():
        allow_core_files()
        for limit, value in limits:
            resource.setrlimit(limit, (value, resource.getrlimit(limit)[1]))
    started = subprocess.Popen([PROGRAM], env=env, cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True, preexec_fn=limited)
    try:
        out, err = started.communicate(timeout=20)
    except subprocess.TimeoutExpired:
        started.kill()
        fail(f"{name}: the program did not end")
    lines = err.splitlines()
    problems = []
    if started.returncode != 1:
        problems.append(f"exit status {started.returncode}, not 1")
    if not 1 <= len(lines) <= most_lines:
        problems.append(f"{len(lines)} lines on stderr, not 1 to {most_lines}")
    problems += [f"stderr does not say {text!r}" for text in said if text not in err]
    if any(entry.startswith("core") for entry in os.listdir(folder)):
        problems.append("a core file was written")
    left = processes_in_session(started.pid)
    if left:
        problems.append(f"processes {left} are still running")
    if problems:
        fail(f"{name}: " + "; ".join(problems) + "\n" + err)
    print(f"{name}: {lines[-1]}")


display = free_display()
for name, env, expected in [
    ("no display", {}, "DISPLAY is not set"),
    ("a dead display", {"DISPLAY": display}, f'the X11 display "{display}"'),
    ("Wayland with no compositor", {"QT_QPA_PLATFORM": "wayland"}, 'the Wayland display "wayland-0"'),
    ("an unknown platform", {"QT_QPA_PLATFORM": "nosuchplatform"}, 'the Qt platform "nosuchplatform", which is not installed'),
    ("a framebuffer platform with no framebuffer", {"QT_QPA_PLATFORM": "linuxfb:fb=/dev/pitaro-no-framebuffer"},
     'the Qt platform "linuxfb", which found no screen'),
    ("a platform for Vulkan only", {"QT_QPA_PLATFORM": "vkkhrdisplay"},
     'the Qt platform "vkkhrdisplay", which shows Vulkan surfaces only'),
]:
    check_failure(name, env, ["no display could be opened", expected])

server, x_env = start_x_server()
try:
    # Limits far below any system's defaults, under which the libraries that show the window would
    # crash or abort. A sanitizer's run time needs more stack than such a limit leaves.
    check_failure("too few open files", {"DISPLAY": x_env["DISPLAY"]}, ["ulimit -n is 8", "at least 32"],
                  most_lines=1, limits=[(resource.RLIMIT_NOFILE, 8)])
    if not os.environ.get("PITARO_SANITIZED"):
        check_failure("too small a stack", {"DISPLAY": x_env["DISPLAY"]}, ["ulimit -s is 64 KiB", "at least 256 KiB"],
                      most_lines=1, limits=[(resource.RLIMIT_STACK, 64 << 10)])
    for factor in ("0", "nan", "1e-9", "-1"):
        check_failure(f"scale factor {factor}", {"DISPLAY": x_env["DISPLAY"], "QT_SCALE_FACTOR": factor},
                      [f"scale factor QT_SCALE_FACTOR={factor} leaves the window no pixel"], most_lines=1)
finally:
    server.terminate()

# Fontconfig that knows one Latin font and nothing else: the texts would be boxes.
LATIN_ONLY = os.path.join(WORK, "fonts.conf")
with open(LATIN_ONLY, "w") as f:
    f.write(f"""<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>{WORK}/fontcache</cachedir></fontconfig>
""")
FONT_LINE = re.compile(r"no font for Japanese text was found.*fonts-ipafont-gothic")
for name, env, warned in [
    ("no Japanese font", {"FONTCONFIG_FILE": LATIN_ONLY}, True),
    ("the fonts installed", {}, False),
]:
    running = subprocess.Popen([PROGRAM], env=dict(BASE, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=WORK, **env),
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    time.sleep(3)
    still_running = running.poll() is None
    running.terminate()
    err = running.communicate(timeout=10)[1]
    if not still_running:
        fail(f"{name}: the program did not keep running\n{err}")
    told = [line for line in err.splitlines() if FONT_LINE.search(line)]
    if len(told) != (1 if warned else 0):
        fail(f"{name}: expected {'one line' if warned else 'no line'} about the missing font, got:\n{err}")
    print(f"{name}: {told[0] if told else 'no font line'}")
# The session's end may come at any moment of the start once the program runs its own code: it then
# ends as its close button ends it. Before that, while libraries load, only the default action can
# answer, so the moments are counted from when its handler is in place, which a loaded machine or a
# sanitizer can put later than any fixed time after the launch.
def catches_term(process):
    with open(f"/proc/{process.pid}/status") as status:
        mask = next(line for line in status if line.startswith("SigCgt:"))
    return bool(int(mask.split()[1], 16) & (1 << (signal.SIGTERM - 1)))


server, x_env = start_x_server()
try:
    for delay in (0, 0.05, 0.1, 0.2, 0.4, 0.9):
        started = subprocess.Popen([PROGRAM], env=x_env, stderr=subprocess.DEVNULL)
        wait_for(lambda: catches_term(started), 30, "the program's SIGTERM handler", every=0.002)
        time.sleep(delay)
        started.send_signal(signal.SIGTERM)
        if started.wait(timeout=10) != 0:
            fail(f"SIGTERM {delay} s after its handler was in place: exit status {started.returncode}, not 0")
    print("SIGTERM at every moment of the start: exit status 0")

    # A display that stops answering holds the event loop in Qt's wait for it, where the window's
    # close cannot run: the program must end all the same, and as cleanly, when its deadline runs
    # out. The kernel's timer rings on time on a loaded machine too; what may come late is the
    # program's turn on a core, for which a third of a second is left.
    held = subprocess.Popen([PROGRAM], env=x_env, stderr=subprocess.DEVNULL)
    find_window(x_env)
    server.send_signal(signal.SIGSTOP)
    try:
        took = terminate_and_expect_clean_end(held, "the program whose display did not answer")
    finally:
        server.send_signal(signal.SIGCONT)
    if not QUIT_DEADLINE - 0.05 <= took <= QUIT_DEADLINE + 0.35:
        fail(f"the program whose display did not answer ended {took:.2f} s after SIGTERM, "
             f"not at its {QUIT_DEADLINE} s deadline")
    print(f"SIGTERM while the display does not answer: exit status 0 after {took:.2f} s")

    # Ctrl+C pressed again and again keeps the first deadline: no further signal puts it off.
    held = subprocess.Popen([PROGRAM], env=x_env, stderr=subprocess.DEVNULL)
    find_window(x_env)
    server.send_signal(signal.SIGSTOP)
    try:
        sent = time.monotonic()
        held.send_signal(signal.SIGINT)
        while held.poll() is None and time.monotonic() - sent < QUIT_DEADLINE + 5:
            held.send_signal(signal.SIGINT)
            time.sleep(0.05)
        took = time.monotonic() - sent
    finally:
        server.send_signal(signal.SIGCONT)
    if held.poll() is None:
        held.kill()
        fail(f"the program still ran {took:.2f} s after the first of its repeated SIGINTs")
    if held.returncode != 0 or took > QUIT_DEADLINE + 0.35:
        fail(f"with SIGINT repeated, the program ended {took:.2f} s after the first, with status {held.returncode}, "
             f"not at its {QUIT_DEADLINE} s deadline with status 0")
    print(f"SIGINT repeated while the display does not answer: exit status 0 after {took:.2f} s")
finally:
    server.terminate()

# Short of memory while drawing the board at a huge scale or on a huge window: never a crash. Each case starts the program under a limit
# on its address space, plays by keys, as the screen may not show the squares, and ends it with
# SIGTERM. An address sanitizer needs more address space than any such limit leaves.
RING = ["Right", "Right", "Down", "Down", "Return"] + [key for step in ("Right", "Right", "Right", "Down", "Down",
        "Down", "Left", "Left", "Left", "Up", "Up") for key in (step, "Return")]  # the squares round the middle


def play_starved(env, limit_mib, scale, size=None, rounds=1):
    folder = tempfile.mkdtemp(dir=WORK)

    def limit_memory():
        allow_core_files()
        resource.setrlimit(resource.RLIMIT_AS, (limit_mib << 20, limit_mib << 20))
    env = dict(env, XDG_RUNTIME_DIR=folder, **({"QT_SCALE_FACTOR": str(scale)} if scale else {}))
    starved = subprocess.Popen([PROGRAM], env=env, cwd=folder, stderr=subprocess.DEVNULL, preexec_fn=limit_memory)
    try:
        window = find_window(env)
        if size:
            subprocess.run(["xdotool", "windowsize", "--sync", window, str(size), str(size)], env=env, timeout=30)
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, timeout=30)
        time.sleep(1.5)  # a computer that opens has moved
        subprocess.run(["xdotool", "key", "--delay", "30", "Tab", "Tab"], env=env, check=True)
        for _ in range(rounds):
            # The first square of the ring where the user may play takes the disc; the computer answers.
            subprocess.run(["xdotool", "key", "--delay", "30"] + RING, env=env, check=True)
            time.sleep(1.5)
        running = starved.poll() is None
    finally:
        starved.send_signal(signal.SIGTERM)
        status = starved.wait(timeout=20)
    cores = [name for name in os.listdir(folder) if name.startswith("core")]
    if not running or status != 0 or cores:
        fail(f"short of memory ({limit_mib} MiB, scale {scale}, window {size}): exit status {status}, "
             f"{'a core file' if cores else 'no core file'}")


if "libasan" not in subprocess.run(["ldd", PROGRAM], capture_output=True, text=True).stdout:
    server, x_env = start_x_server("1280x1024")
    try:
        for limit_mib, scale, size, rounds in [(256, 9, None, 1), (256, 10, None, 1), (256, 15, None, 1),
                                               (256, 20, None, 1), (1024, None, 8000, 3)]:
            for run in range(3):
                play_starved(x_env, limit_mib, scale, size, rounds)
            print(f"short of memory ({limit_mib} MiB, scale {scale or 1}, window {size or 'as stored'}): "
                  "3 runs played and ended cleanly")
    finally:
        server.terminate()
print("passed")
