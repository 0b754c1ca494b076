"""Orca for the end-to-end tests: started in the test's folder under a process name of its own, so that
a user's Orca on the same machine and the test's never meet, speaking through speech-dispatcher's
dummy module, its debug log read as it writes it."""
import os
import re
import subprocess
import sys
import threading

from processes import WORK, terminal_output

HERE = os.path.dirname(os.path.abspath(__file__))


class Speech:
    """What Orca has spoken, one utterance after another, read from its debug log as Orca writes it.

    Orca buffers the log unless it goes to a terminal, so it is written to a pseudo-terminal, which
    a thread reads into the log file in the work folder, line by line.
    """

    def __init__(self, log):
        self.heard, self.lines, self.lock = 0, [], threading.Lock()
        self.reader, writer = os.openpty()
        self.terminal = os.ttyname(writer)
        self.writer = writer
        threading.Thread(target=self.read, args=(log,), daemon=True).start()

    def read(self, log):
        with open(log, "w", encoding="utf-8") as copy:
            pending = b""
            for chunk in terminal_output(self.reader):
                pending += chunk
                *lines, pending = pending.split(b"\n")
                for line in lines:
                    text = line.decode("utf-8", "replace").rstrip("\r")
                    copy.write(text + "\n")
                    with self.lock:
                        self.lines.append(text)

    def events(self):
        """What Orca spoke, and where it stopped speaking, since the last call, in order: each
        utterance as its text, each stop as None."""
        with self.lock:
            lines, self.heard = self.lines[self.heard:], len(self.lines)
        found = []
        for line in lines:
            said = re.search(r"SPEECH OUTPUT:\s+'(.*)'\s*(?:\{.*\})?\s*$", line)
            if said:
                found.append(said[1].rstrip("."))
            elif "DEFAULT: Interrupting presentation" in line:
                found.append(None)
        return found

    def new(self):
        """What was spoken since the last call."""
        return [said for said in self.events() if said is not None]

    def close(self):
        os.close(self.writer)


def orca_environment(env):
    """Orca and the speech server it starts keep their settings, caches and logs in the test's folder,
    and speak through speech-dispatcher's dummy module."""
    folders = {name: os.path.join(WORK, name) for name in ("home", "config", "cache", "data")}
    for folder in folders.values():
        os.makedirs(folder, exist_ok=True)
    os.makedirs(os.path.join(folders["config"], "speech-dispatcher"), exist_ok=True)
    with open(os.path.join(folders["config"], "speech-dispatcher", "speechd.conf"), "w") as f:
        f.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nAudioOutputMethod "libao"\n')
    return dict(env, HOME=folders["home"], XDG_CONFIG_HOME=folders["config"], XDG_CACHE_HOME=folders["cache"],
                XDG_DATA_HOME=folders["data"])


def others_of_this_user():
    """The user's own Orcas: those under Orca's own process name."""
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], stdout=subprocess.PIPE, text=True)
    return found.stdout.split()


class Orca:
    """Orca, running for the length of a 'with' block, which yields what it speaks, and whether it
    runs."""

    def __init__(self, env, users=False, **extra):
        """The tests' own Orca; or with 'users' the installed Orca as the user starts it, replacing
        any other Orca of the user, on a session bus of its own as the user's desktop has one."""
        self.speech = Speech(os.path.join(WORK, "users-orca.log" if users else "orca.log"))
        self.speech.running = self.running
        self.bus = None
        if users:
            # Its accessibility bus, which the session bus starts, puts its socket in a runtime
            # folder of its own.
            runtime = os.path.join(WORK, "users-runtime")
            os.makedirs(runtime, mode=0o700, exist_ok=True)
            extra["XDG_RUNTIME_DIR"] = runtime
            self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                        env=dict(env, XDG_RUNTIME_DIR=runtime), stdout=subprocess.PIPE, text=True)
            extra["DBUS_SESSION_BUS_ADDRESS"] = self.bus.stdout.readline().strip()
            command = ["orca", "--replace"]
        else:
            command = [sys.executable, os.path.join(HERE, "tests_orca.py")]
        settings = os.path.join(WORK, "users-orca-settings" if users else "orca-settings")
        self.process = subprocess.Popen(command + ["--debug-file", self.speech.terminal, "-u", settings],
                                        env=dict(orca_environment(env), **extra), stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)

    def running(self):
        return self.process.poll() is None

    def __enter__(self):
        return self.speech

    def __exit__(self, *failure):
        for process in filter(None, (self.process, self.bus)):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.speech.close()
