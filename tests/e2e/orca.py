"""Orca for the end-to-end tests: started in the test's folder, speaking through speech-dispatcher's
dummy module, its debug log read as it writes it."""
import os
import re
import signal
import subprocess
import threading

from harness import WORK, skip, terminal_output, wait_for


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

    def all(self, kind="SPEECH OUTPUT"):
        """Everything of one kind Orca logged: what it spoke, or with "BRAILLE LINE" what it sent to
        the braille display."""
        with self.lock:
            lines = list(self.lines)
        return [said.rstrip(".") for line in lines
                for said in re.findall(kind + r":\s+'(.*)'\s*(?:\{.*\})?\s*$", line)]

    def new(self):
        """What was spoken since the last call."""
        spoken = self.all()
        fresh, self.heard = spoken[self.heard:], len(spoken)
        return fresh

    def close(self):
        os.close(self.writer)


def orca_environment(env):
    """Orca and the speech server it starts keep their settings, caches and logs in the test's folder,
    and speak through speech-dispatcher's dummy module."""
    folders = {name: os.path.join(WORK, name) for name in ("home", "config", "cache", "data")}
    for folder in folders.values():
        os.makedirs(folder, exist_ok=True)
    os.makedirs(os.path.join(folders["config"], "speech-dispatcher"))
    with open(os.path.join(folders["config"], "speech-dispatcher", "speechd.conf"), "w") as f:
        f.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nAudioOutputMethod "libao"\n')
    return dict(env, HOME=folders["home"], XDG_CONFIG_HOME=folders["config"], XDG_CACHE_HOME=folders["cache"],
                XDG_DATA_HOME=folders["data"])


def own_namespace():
    """The command that runs a program in a user and a process namespace of its own, as the same
    user: Orca, which will not start while another Orca of its user runs, finds none there, and the
    user's own Orca, on the user's session bus, never hears of it. Where no such namespace can be
    made, as in a chroot, Orca runs as it is, once no other Orca of this user runs; while one does,
    the test is skipped, with why."""
    command = ["unshare", f"--map-user={os.getuid()}", f"--map-group={os.getgid()}", "--pid", "--mount-proc",
               "--kill-child"]
    probe = subprocess.run(command + ["true"], capture_output=True, text=True)
    if probe.returncode == 0:
        return command
    why = probe.stderr.strip().splitlines()[-1] if probe.stderr.strip() else f"status {probe.returncode}"
    if others_of_this_user():
        skip(f"another Orca of this user runs, and no namespace could be made for the test's own: {why}")
    # One that a test before this one ended may still run for a moment on a busy machine.
    wait_for(lambda: not others_of_this_user(), 60, "no other Orca of this user to run, as Orca needs", every=0.2)
    return []


def others_of_this_user():
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], stdout=subprocess.PIPE, text=True)
    return found.stdout.split()


class Orca:
    """Orca, running for the length of a 'with' block, which yields what it speaks."""

    def __init__(self, env, **extra):
        self.speech = Speech(os.path.join(WORK, "orca.log"))
        self.process = subprocess.Popen(
            own_namespace() + ["orca", "--debug-file", self.speech.terminal, "-u", os.path.join(WORK, "orca-settings")],
            env=dict(orca_environment(env), **extra), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def __enter__(self):
        return self.speech

    def __exit__(self, *failure):
        # In a namespace of its own Orca is the namespace's first process, which only SIGKILL ends
        # from outside; unshare, its parent, then reaps it and ends, so that no ended Orca is left
        # for another to find.
        found = subprocess.run(["pgrep", "-P", str(self.process.pid), "-x", "orca"], stdout=subprocess.PIPE, text=True)
        for pid in found.stdout.split():
            os.kill(int(pid), signal.SIGKILL)
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.speech.close()

