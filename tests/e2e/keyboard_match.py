#!/usr/bin/env python3
"""One whole match of ピタロ played with the keyboard only, in Xvfb: Tab to the board, the arrow keys
to the square, Return to place, and Tab to パス when the user must pass. The board is read from
screenshots; the texts and the cursor square's description over the accessibility bus.
"""
import subprocess
import sys
import time

from harness import Accessible, accessibility_env, board_on_users_turn, close_and_expect_clean_end, discs, fail, \
    find_window, legal_squares, run, settled_board, start_x_server, wait_for

PROGRAM = sys.argv[1]
PANEL_HEIGHT, BOARD_SIDE = 42, 237


def keys(env, *names):
    run(env, "xdotool", "key", "--delay", "20", *names)


def tab_to_board(env, accessible):
    for _ in range(4):
        if accessible.focused("盤面"):
            return
        keys(env, "Tab")
        time.sleep(0.1)
    fail("Tab does not reach the board")


server, env = start_x_server()
game = subprocess.Popen([PROGRAM], env=accessibility_env(env))
try:
    window = find_window(env)
    run(env, "xdotool", "windowfocus", "--sync", window)
    accessible = Accessible()
    colour = accessible.user_colour()
    time.sleep(1.5)  # a computer that opens has moved by now

    tab_to_board(env, accessible)  # from 開始, past パス while it is disabled
    cursor = (0, 0)
    wait_for(lambda: accessible.description("盤面").startswith("a1："), 5, "the cursor square a1 in the description")
    moves = passes = 0
    while True:
        board = board_on_users_turn(env, window, accessible, 0, PANEL_HEIGHT, BOARD_SIDE)
        if board is None:
            break
        squares = legal_squares(board, colour)
        if accessible.enabled("パス") != (not squares):
            fail(f"パス is {'enabled' if squares else 'disabled'} with {len(squares)} legal squares on {board}")
        if not squares:
            keys(env, "Tab", "Tab", "space")  # 開始, パス, pressed
            passes += 1
            wait_for(lambda: accessible.turn() != "ユーザーの番", 5, "the pass to be taken")
            tab_to_board(env, accessible)
            continue
        x, y = squares[0]
        dx, dy = x - cursor[0], y - cursor[1]
        arrows = ["Right" if dx > 0 else "Left"] * abs(dx) + ["Down" if dy > 0 else "Up"] * abs(dy)
        if arrows:
            keys(env, *arrows)
        cursor = (x, y)
        square = f"{'abcdefgh'[x]}{y + 1}"
        wait_for(lambda: accessible.description("盤面").startswith(square + "：空き"), 5,
                 f"the description {square}：空き")
        keys(env, "Return")
        placed = f"{square}：{ {'W': '白', 'B': '黒'}[colour] }　最後の手：{square}"
        wait_for(lambda: accessible.description("盤面") == placed, 5, f"the description {placed}")
        moves += 1

    status = accessible.status()
    board = settled_board(env, window, accessible, 0, PANEL_HEIGHT, BOARD_SIDE)
    if not status.endswith("　終了"):
        fail(f"the match ended without the closing score line: {status}")
    print(f"a whole match with keys only: {moves} moves, {passes} passes, {discs(board)} discs, {status}")
    close_and_expect_clean_end(env, window, game)
    print("passed")
finally:
    if game.poll() is None:
        game.kill()
    server.terminate()
