"""The test's work folder and the programs it runs: failing, waiting, ending a program as the
session's end does, and the Qt plugins a program loaded.

Every test runs inside a session bus of its own (CTest starts it under dbus-run-session), so the
program finds the same buses whatever the machine has installed or already running.
"""
import atexit
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time


WORK = tempfile.mkdtemp(prefix="pitaro-e2e-")
# How long after SIGTERM the program ends where its event loop cannot: the sanitizer build waits
# longer, for LeakSanitizer's report at the normal end.
QUIT_DEADLINE = 10 if os.environ.get("PITARO_SANITIZED") else 0.4
FAILED = False


def remove_work_folder():
    """The work folder goes with the test, unless the test failed: then it is kept to look into."""
    if FAILED:
        print(f"kept the work folder {WORK}")
    else:
        shutil.rmtree(WORK, ignore_errors=True)


def note_failure(kind, value, traceback):
    global FAILED
    FAILED = True
    sys.__excepthook__(kind, value, traceback)


atexit.register(remove_work_folder)
sys.excepthook = note_failure
# Services the bus starts on demand, the accessibility bus among them, put their sockets in the
# runtime folder: each test has its own, so that tests running side by side never share one.
os.environ["XDG_RUNTIME_DIR"] = WORK
subprocess.run(["dbus-update-activation-environment", f"XDG_RUNTIME_DIR={WORK}"], check=True)


def fail(message):
    global FAILED
    FAILED = True
    print("FAIL: " + message)
    sys.exit(1)


def run(env, *args):
    return subprocess.run(args, check=True, capture_output=True, text=True, env=env).stdout


def poll(condition, seconds, every=0.05):
    """The condition's first true answer, asked every 'every' seconds; None when 'seconds' pass
    without one, for a state that may rightly never come."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(every)
    return None


def terminal_output(reader):
    """What a program writes to a pseudo-terminal whose other end is 'reader', chunk by chunk,
    until the terminal closes."""
    with os.fdopen(reader, "rb", buffering=0) as terminal:
        while True:
            try:
                chunk = terminal.read(65536)
            except OSError:
                return
            if not chunk:
                return
            yield chunk


def wait_for(condition, seconds, what, every=0.05):
    """The same for a state that must come: the test fails, saying what it waited for, when it does not."""
    result = poll(condition, seconds, every)
    if not result:
        fail("timed out waiting for " + what)
    return result


def ended_on_sigterm(program, seconds=30):
    """Sends SIGTERM, as the session's end does; answers the seconds until the program ended and its
    exit status, or None twice where it still ran after 'seconds' and was killed."""
    sent = time.monotonic()
    program.send_signal(signal.SIGTERM)
    try:
        status = program.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        program.kill()
        program.wait()
        return None, None
    return time.monotonic() - sent, status


def terminate_and_expect_clean_end(program, what="the program", seconds=5 + QUIT_DEADLINE):
    """Ends the program as the session's end does; on Wayland nothing else can ask a window to close.
    Answers how many seconds it took."""
    took, status = ended_on_sigterm(program, seconds)
    if took is None:
        fail(f"{what} did not end within {seconds} s of SIGTERM")
    if status != 0:
        fail(f"{what} did not end cleanly on SIGTERM: exit status {status}")
    return took


PLUGIN_LOG = os.path.join(WORK, "plugins.log")


def logging_plugins(env):
    """The environment and the standard error for a program whose Qt plugins are checked once it
    has ended, with expect_no_image_format_plugin."""
    return dict(env, QT_DEBUG_PLUGINS="1"), open(PLUGIN_LOG, "w")


def expect_no_image_format_plugin(where):
    """The program reads only its own icons, with Qt's built-in readers: it must have loaded none of
    the image-format plugins installed. What else it wrote to standard error is passed on."""
    with open(PLUGIN_LOG) as f:
        lines = f.read().splitlines()
    sys.stderr.writelines(line + "\n" for line in lines if not re.match(r'qt\.core\.|"[^"]*" unloaded library', line))
    loaded = [line for line in lines if re.search(r"/imageformats/[^/]*\" loaded library", line)]
    if loaded:
        fail(f"{where}, the program loaded image-format plugins:\n" + "\n".join(loaded))
    if not any(re.search(r"/platforms/[^/]*\" loaded library", line) for line in lines):
        fail(f"{where}, the log of Qt's plugins shows no platform plugin loaded: is it complete?")
