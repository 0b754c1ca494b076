#!/usr/bin/env python3
"""One whole match of ピタロ played with the keyboard only, in Xvfb: Tab to the board, the arrow keys
to the square, Return to place, and Tab to パス when the user must pass. The board is read from
screenshots; the texts and the cursor square, the board's focused part, over the accessibility bus.
"""
import re
import sys

from accessibility import accessibility_env
from board import discs
from display import XServer
from play import board_on_users_turn, play_match, settled_board
from processes import fail, run, wait_for
from program import Program

PROGRAM = sys.argv[1]

with XServer() as x, Program(PROGRAM, accessibility_env(x.env)) as game:
    env, window, accessible = x.env, game.window, game.accessible
    run(env, "xdotool", "windowfocus", "--sync", window)
    wait_for(lambda: accessible.turn() in ("ユーザーの番", "終了"), 10, "the user's turn, after a computer that opens")
    game.tab_to("ばんめん")  # past パス while it is disabled
    def cursor_square():
        return accessible.focused_part("ばんめん") or ""

    wait_for(lambda: cursor_square().startswith("a1："), 5, "the cursor square a1")
    cursor = [0, 0]

    def place(board, x, y):
        dx, dy = x - cursor[0], y - cursor[1]
        arrows = ["Right" if dx > 0 else "Left"] * abs(dx) + ["Down" if dy > 0 else "Up"] * abs(dy)
        if arrows:
            game.keys(*arrows)
        cursor[:] = [x, y]
        square = f"{'abcdefgh'[x]}{y + 1}"
        wait_for(lambda: cursor_square().startswith(square + "：あき"), 5, f"the cursor square {square}：あき")
        game.keys("Return")
        # The computer may answer before the square is read, and may turn the disc just placed.
        wait_for(lambda: re.fullmatch(rf"{square}：(しろ|くろ)", cursor_square()), 5, f"a disc on the cursor square {square}")

    def pass_turn(board):
        game.tab_to("パス")
        game.keys("space")
        wait_for(lambda: accessible.turn() != "ユーザーの番", 5, "the pass to be taken")
        game.tab_to("ばんめん")

    moves, passes = play_match(accessible, lambda: board_on_users_turn(env, window, accessible), place, pass_turn)
    status = accessible.status()
    board = settled_board(env, window, accessible)
    if not status.endswith("　終了"):
        fail(f"the match ended without the closing score line: {status}")
    print(f"a whole match with keys only: {moves} moves, {passes} passes, {discs(board)} discs, {status}")
    game.close()
print("passed")
