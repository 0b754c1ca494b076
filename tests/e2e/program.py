"""The program under test, started for a test and ended with it."""
import subprocess

from accessibility import Accessible
from board import PANEL, SIDE
from display import close_and_expect_clean_end, find_window
from processes import fail, run, wait_for


class Program:
    """The program under test, started for the length of a 'with' block and killed at its end
    should it still run; 'close()' ends it as its window's close button does."""

    def __init__(self, command, env, window=True, accessible=True, **popen):
        self.env = env
        self.process = subprocess.Popen(command if isinstance(command, list) else [command], env=env, **popen)
        self.window = find_window(env) if window else None
        self.accessible = Accessible() if accessible else None

    def __enter__(self):
        return self

    def __exit__(self, *failure):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def close(self, what="the program"):
        close_and_expect_clean_end(self.env, self.window, self.process, what)

    def keys(self, *names):
        run(self.env, "xdotool", "key", "--delay", "20", *names)

    def tab_to(self, name):
        """Tab until 'name' has the focus, each Tab awaited until the focus has moved."""
        for _ in range(4):
            if self.accessible.focused(name):
                return
            before = self.accessible.focused_name()
            self.keys("Tab")
            wait_for(lambda: self.accessible.focused_name() != before, 5, f"Tab to move the focus from {before}")
        if not self.accessible.focused(name):
            fail(f"Tab does not reach {name}")

    def click_square(self, x, y, panel=PANEL, side=SIDE):
        run(self.env, "xdotool", "mousemove", "--window", self.window, str((2 * x + 1) * side // 16),
            str(panel + (2 * y + 1) * side // 16), "click", "1")
