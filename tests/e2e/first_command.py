#!/usr/bin/env python3
"""The README's first command as a player runs it on a fresh system: it must install only what
playing needs, build the game alone, and start it; the window's Japanese text must be drawn with a
Japanese font, so that the two characters of 開始 on its first button are glyphs, not the hollow
boxes that a face without them draws.

Usage: first_command.py CLONE (a clean clone of the sources, whose README is read)
"""
import os
import re
import signal
import subprocess
import sys

from display import close_window, find_window, screenshot, start_x_server
from processes import fail

CLONE = sys.argv[1]
# The button 開始, in the window's own pixels: its caption lies inside it, away from its frame.
BUTTON = (10, 10, 46, 31)

with open(os.path.join(CLONE, "README.md"), encoding="utf-8") as readme:
    command = next(line.strip() for line in readme if line.startswith("    "))
if not re.fullmatch(r"tools/setup\.sh game && .* && (\S+)", command):
    fail(f"the README's first command does not set up for the game and end by starting it: {command}")

server, env = start_x_server()
game = None
try:
    game = subprocess.Popen(["bash", "-c", command], cwd=CLONE, env=env, start_new_session=True)
    window = find_window(env, seconds=1800, or_none=True)
    if window is None or game.poll() is not None:
        fail(f"the README's first command showed no window (it ended with {game.poll()})")
    for built in ("tests", "bench"):
        if os.path.exists(os.path.join(CLONE, "build", built)):
            fail(f"the first command built {built}/ besides the game")

    def glyphs(screen):
        """The caption's drawn pixels, darker than the button's face, in the two halves that hold
        one character each; None where nothing is drawn."""
        left, top, right, bottom = BUTTON
        drawn = [(x, y) for y in range(top, bottom) for x in range(left, right) if max(screen.at(x, y)) < 200]
        if not drawn:
            return None
        middle = (min(x for x, _ in drawn) + max(x for x, _ in drawn) + 1) // 2
        return [p for p in drawn if p[0] < middle], [p for p in drawn if p[0] >= middle]

    def box(glyph):
        """Whether the glyph is a hollow box, as a face draws a character it lacks: nothing of it
        more than a smoothed edge's two pixels inside the rectangle it fills."""
        xs, ys = [x for x, _ in glyph], [y for _, y in glyph]
        return not any(min(xs) + 2 <= x <= max(xs) - 2 and min(ys) + 2 <= y <= max(ys) - 2 for x, y in glyph)

    shown = glyphs(screenshot(env, window))
    if shown is None:
        fail("the button 開始 shows no caption")
    if any(box(glyph) for glyph in shown):
        fail("開始 is drawn as the boxes of missing characters: no Japanese font was installed")
    close_window(env, window)
    if game.wait(timeout=60) != 0:
        fail("the game did not end cleanly when its window closed")
finally:
    if game and game.poll() is None:
        os.killpg(game.pid, signal.SIGKILL)
        game.wait()
    server.terminate()
    server.wait()
print("the README's first command installed, built and started the game, its Japanese text drawn with a Japanese font")
print("passed")
