#!/usr/bin/env python3
"""The board on screen at the stored size, in a big window and at scale factors 2 and 1.5, in Xvfb.

For each: the layout (the top strip, the status line, the board square at the top-left of the
rest), and the share of the board's pixels that are blends rather than its own green, white and
black. At the scale factors, taps in each corner region of a square land on that square.
"""
import sys

from accessibility import Accessible, accessibility_env
from board import blend_share, discs, legal_squares, read_board
from display import XServer, screenshot
from play import board_on_users_turn
from processes import fail, poll, run, wait_for
from program import Program

PROGRAM = sys.argv[1]
BLEND_LIMIT = 0.005
CASES = [  # name, scale factor, window size in screen pixels (None: the stored size)
    ("stored size", None, None),
    ("1000 x 950 window", None, (1000, 950)),
    ("scale factor 2", "2", None),
    ("scale factor 1.5", "1.5", None),
]


def is_board_colour(pixel):
    return pixel in ((0, 128, 0), (255, 255, 255), (0, 0, 0))


def layout_problem(screen, factor):
    """What is wrong with the layout on the screen, or None; then also the board square's top and
    side in screen pixels."""
    panel = round(42 * factor)
    status = round(24 * factor)
    expected = min(screen.width, screen.height - panel - status)
    if is_board_colour(screen.at(screen.width // 2, panel - 2)):
        return f"the top strip is not {panel} pixels high", None
    middle = panel + expected // 2
    side = 0
    while side < screen.width and is_board_colour(screen.at(side, middle)):
        side += 1
    height = 0
    while panel + height < screen.height and is_board_colour(screen.at(side // 2, panel + height)):
        height += 1
    if abs(side - expected) > 2 or abs(height - expected) > 2:
        return f"the board is {side} x {height} at the top-left of the rest, not {expected} square", None
    if screen.dark_pixels(0, screen.height - status + 2, screen.width // 2, screen.height - 2) < 20:
        return "the status line at the bottom shows no text", None
    if screen.dark_pixels(0, 2, min(screen.width, round(110 * factor)), panel - 2) < 20:
        return "the top strip shows no buttons", None
    return None, (panel, side)


def board_square(env, window, factor):
    """The screen once the program has laid out and painted its window at its size, which on a busy
    machine may come a while after the window has it; the layout checked there."""
    found = {}

    def laid_out():
        found["screen"] = screenshot(env, window)
        found["problem"], square = layout_problem(found["screen"], factor)
        return square
    square = poll(laid_out, 10)
    if not square:
        fail(found["problem"])
    return found["screen"], square


def tap_corners(env, window, accessible, panel, side):
    """Places a disc with a tap in each corner region of a legal square in turn, as the user."""
    colour = accessible.user_colour()
    inset = 3
    for corner, (cx, cy) in enumerate([(0, 0), (1, 0), (0, 1), (1, 1)]):
        before = board_on_users_turn(env, window, accessible, 0, panel, side)
        if before is None:
            return
        squares = legal_squares(before, colour)
        if not squares:
            accessible.press("パス")
            continue
        x, y = squares[0]
        left, right = round(x * side / 8), round((x + 1) * side / 8) - 1
        top, bottom = round(y * side / 8), round((y + 1) * side / 8) - 1
        tap_x = left + inset if cx == 0 else right - inset
        tap_y = panel + (top + inset if cy == 0 else bottom - inset)
        run(env, "xdotool", "mousemove", "--window", window, str(tap_x), str(tap_y), "click", "1")
        after = wait_for(lambda: (lambda b: b if discs(b) > discs(before) else None)(
            read_board(screenshot(env, window), 0, panel, side)), 3,
            f"the disc of a tap at {tap_x},{tap_y} on square {x},{y} of {before} for {colour}; "
            f"the status says {accessible.status()}")
        if after[y][x] != colour:
            fail(f"a tap at {tap_x},{tap_y}, in corner {corner} of square {x},{y}, did not place a disc there")
    print("  taps in all four corner regions landed on their squares")


with XServer("1400x1200") as x:
    for name, factor, size in CASES:
        env = accessibility_env(x.env)
        if factor:
            env["QT_SCALE_FACTOR"] = factor
        with Program(PROGRAM, env, accessible=False) as game:
            window = game.window
            if size:
                run(env, "xdotool", "windowsize", window, str(size[0]), str(size[1]))
                wait_for(lambda: (lambda s: (s.width, s.height) == size)(screenshot(env, window)), 5, "the new size")
            accessible = Accessible()
            wait_for(lambda: accessible.turn() in ("ユーザーの番", "終了"), 10, "the user's turn, after a computer that opens")
            screen, (panel, side) = board_square(env, window, float(factor or 1))
            share = blend_share(screen, 0, panel, side)
            print(f"{name}: window {screen.width} x {screen.height}, board {side} square, {share:.2%} blends")
            if share > BLEND_LIMIT:
                fail(f"{name}: {share:.2%} of the board's pixels are blends, more than {BLEND_LIMIT:.1%}")
            if factor:
                tap_corners(env, window, accessible, panel, side)
            game.close(name)
print("passed")
