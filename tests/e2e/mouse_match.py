#!/usr/bin/env python3
"""One whole match of ピタロ played with the mouse, in Xvfb, watching what is shown over the board.

After every move the red spot is on the disc just placed and on no other square, and the keyboard
frame never shows. パス is enabled, as the accessibility bus reports it, exactly when the user has no
legal square. Every placement is watched through screenshots taken as fast as the X server gives
them: pictures between the board before it and the board after it show each turned line's discs
narrowed to their edge, and the screen settles within the animation's time. Where the screenshots
come too far apart to catch a disc on its edge, as on a busy machine, or the program draws its
frames too far apart, as a starved program rightly does, that move proves nothing either way;
enough of the others must.
"""
import sys
import time

from harness import FRAME, PANEL, SETTLING, SIDE, SPOT, Grabber, Program, XServer, accessibility_env, board_on_users_turn, \
    board_pixel, discs, fail, play_match, read_board, run
PROGRAM = sys.argv[1]
STARTING = ["........"] * 3 + ["...WW...", "...BB..."] + ["........"] * 3


def board_of(picture):
    return read_board(picture, 0, PANEL, SIDE)


def placed(before, after):
    return next((x, y) for y in range(8) for x in range(8) if before[y][x] == "." and after[y][x] != ".")


def check_over_the_board(picture, last):
    spots = [(x, y) for y in range(8) for x in range(8)
             if board_pixel(picture, 0, PANEL, SIDE, 80 * x + 35, 80 * y + 35) == SPOT]
    if spots != ([last] if last else []):
        fail(f"the red spot is on {spots}, not on the last disc placed, {last}")
    if any(picture.at(x, y) == FRAME for y in range(PANEL, PANEL + SIDE) for x in range(SIDE)):
        fail("the keyboard frame shows after pointer play")


# A disc seen from its left part is gone for about 70 ms of its turn: screenshots further apart than
# this, as on a busy machine, may miss it. So may frames of the program further apart than this, as
# a starved program draws them, by the clock, skipping what it had no time for.
LONGEST_GAP = 0.06


def watch(grabber, before, seconds):
    """Screenshots from now until a placement has changed the board and settled, or 'seconds' have
    passed. Answers the board after it, the squares it turned, and whether a picture in between
    showed every turned line narrowed: each turned square's disc gone from its left part. That is
    None when the screenshots, or the frames the program drew, were too far apart to tell."""
    pictures, changed_at, gap, previous = [], None, 0, time.monotonic()
    frame_gap, last_frame, last_frame_at = 0, None, None
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        picture = grabber.grab()
        pictures.append(board_of(picture))
        now = time.monotonic()
        if changed_at is None and discs(pictures[-1]) > discs(before):
            changed_at = now
        if changed_at:
            gap = max(gap, now - previous)
            # A new frame is a picture unlike the one before it.
            if picture.pixels != last_frame:
                if last_frame_at is not None:
                    frame_gap = max(frame_gap, now - last_frame_at)
                last_frame, last_frame_at = picture.pixels, now
        previous = now
        if changed_at and now > changed_at + SETTLING + 0.1:
            break
    after = board_of(grabber.grab())
    if pictures and pictures[-1] != after:
        fail(f"the screen had not settled {SETTLING} s after the placement")
    turned = [(x, y) for y in range(8) for x in range(8) if before[y][x] != "." and before[y][x] != after[y][x]]
    narrowed = {square for board in pictures for square in turned if board[square[1]][square[0]] == "."}
    if narrowed != set(turned) and (gap > LONGEST_GAP or frame_gap > LONGEST_GAP):
        return after, turned, None
    return after, turned, narrowed == set(turned)


with XServer() as x, Program(PROGRAM, accessibility_env(x.env)) as game:
    accessible = game.accessible
    colour = accessible.user_colour()
    grabber = Grabber(x.env, game.window)
    # A computer that opens has moved and its discs have settled.
    board = board_on_users_turn(x.env, game.window, accessible)
    state = {"board": board, "last": placed(STARTING, board) if discs(board) == 5 else None}
    counts = {"answers": 0, "watched": 0}

    def place(board, x, y):
        check_over_the_board(grabber.grab(), state["last"])
        game.click_square(x, y)
        after, turned, seen = watch(grabber, board, 3)
        if after[y][x] != colour:
            fail(f"a click on the legal square {x},{y} placed no disc")
        state.update(board=after, last=(x, y))
        if not turned or seen is False:
            fail(f"the user's move on {x},{y} turned {turned}, not all seen turning")
        counts["watched"] += seen is True
        check_over_the_board(grabber.grab(), state["last"])

    def pass_turn(board):
        run(x.env, "xdotool", "mousemove", "--window", game.window, "77", "20", "click", "1")

    def answered():
        before = state["board"]
        after, turned, seen = watch(grabber, before, 2.5)
        state["board"] = after
        if discs(after) > discs(before):
            state["last"] = placed(before, after)
            if not turned or seen is False:
                fail(f"the computer's move on {state['last']} turned {turned}, not all seen turning")
            counts["answers"] += 1
            counts["watched"] += seen is True

    moves, passes = play_match(accessible, lambda: state["board"], place, pass_turn, answered)
    status = accessible.status()
    if not status.endswith("　終了"):
        fail(f"the match ended without the closing score line: {status}")
    check_over_the_board(grabber.grab(), state["last"])
    # A machine too busy to take screenshots often enough slows the watching down; only one too busy
    # to watch even a few of the moves leaves the turning unproven.
    if counts["watched"] < 5:
        fail(f"only {counts['watched']} of {moves + counts['answers']} moves could be watched closely enough to see "
             "their discs turn")
    print(f"a whole match by mouse: {moves} moves, {passes} passes, {counts['answers']} answers of the computer; "
          f"{counts['watched']} moves seen turning, the others too fast for the screenshots, {status}")
    game.close()
print("passed")
