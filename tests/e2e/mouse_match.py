#!/usr/bin/env python3
"""Whole matches of ピタロ played with the mouse, in Xvfb, watching what is shown over the board.

After every move the red spot is on the disc just placed and on no other square, and the keyboard
frame never shows. パス is enabled, as the accessibility bus reports it, exactly when the user has no
legal square. Every placement is watched through screenshots taken as fast as the X server gives
them: pictures between the board before it and the board after it show each turned disc narrowed
from its full width, and the screen settles. A move whose every turned disc was seen narrowed
proves the turning; one that showed many frames and no narrowed disc disproves it; any other
proves nothing either way, since a busy machine takes screenshots too far apart, and a starved
program, or an X server, shows fewer of the frames, or shows them too late. Matches are played
until enough moves, some of them turning more than one line, have proved it, so that a loaded
machine only slows the test.
"""
import re
import sys
import time

from accessibility import accessibility_env
from board import FRAME, GREEN, PANEL, SETTLING, SHADE, SIDE, SPOT, board_pixel, discs, played, read_board
from display import Grabber, XServer
from play import board_on_users_turn, play_match
from processes import fail, run, wait_for
from program import Program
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


# A turning disc is narrower than 40 of the square's 80 pixels for about 100 ms of its 170, and
# then leaves the board's green 15 pixels from the square's left, where the settled disc lies. The
# animation draws a frame every 16 ms: of this many distinct frames seen, some must show every
# turning disc narrowed.
MANY_FRAMES = 8
# Moves that must be seen turning, and among them moves turning more than one line, over as many
# matches as it takes.
WATCHED_MOVES = 5
WATCHED_WITH_LINES = 2
MOST_MATCHES = 4


def narrowed_squares(picture, squares):
    """The squares among these whose disc is narrowed from its full width in the picture."""
    return {(x, y) for x, y in squares
            if board_pixel(picture, 0, PANEL, SIDE, 80 * x + 15, 80 * y + 35) in (GREEN, SHADE)}


def shows_score(board):
    """Whether the board has as many discs of each colour as the score line counts, read from its
    label alone, which is quick enough to ask between screenshots."""
    score = re.match(r"あなた：(\d+)　　ＰＣ：(\d+)", accessible.shown(status_label))
    user = colour_label()
    counts = (sum(row.count(user) for row in board), sum(row.count("B" if user == "W" else "W") for row in board))
    return bool(score) and counts == (int(score[1]), int(score[2]))


def watch(grabber, before, seconds, expected=None):
    """Screenshots from now until a placement has changed the board and settled, or 'seconds' have
    passed with none. Answers the board after it, the squares it turned, whether it was seen
    turning (True, False, or None where the pictures cannot tell) and the last picture that showed
    the placement, before anything after it could change the screen. Where the board after it is
    'expected', as the user's own move makes it, the watch ends once the screen shows it, or shows
    more, as when the computer's answer comes in before the watch has seen the move settle: the
    board after it is then the one expected."""
    pictures, boards, changed_at = [], [], None
    frames, last_frame_at = [], None  # the distinct pictures since the change
    settled = False
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        picture = grabber.grab()
        pictures.append(picture)
        boards.append(board_of(picture))
        now = time.monotonic()
        if changed_at is None and discs(boards[-1]) > discs(before):
            changed_at = now
        if changed_at:
            # A new frame is a picture unlike the one before it.
            if not frames or picture.pixels != frames[-1]:
                frames.append(picture.pixels)
                last_frame_at = now
            if expected and discs(boards[-1]) > discs(expected):
                pictures.pop()
                boards[-1] = expected
                settled = True
                break
            # The animation's time has passed by the test's clock, the screen no longer changes, and it
            # shows the board the move makes, or the discs the score line counts.
            done = boards[-1] == expected if expected else shows_score(boards[-1])
            settled = now > changed_at + SETTLING + 0.1 and now > last_frame_at + 0.1 and done
            if settled:
                break
    if changed_at is None:
        return boards[-1], [], None, pictures[-1]  # no placement, as when the computer passes
    if not settled:
        fail(f"the screen had not settled {seconds} s after the placement")
    after = boards[-1]
    turned = [(x, y) for y in range(8) for x in range(8) if before[y][x] != "." and before[y][x] != after[y][x]]
    narrowed = set().union(*(narrowed_squares(picture, turned) for picture in pictures))
    if narrowed == set(turned):
        seen = True
    elif not narrowed and len(frames) >= MANY_FRAMES:
        seen = False
    else:
        seen = None
    return after, turned, seen, pictures[-1]


with XServer() as x, Program(PROGRAM, accessibility_env(x.env)) as game:
    accessible = game.accessible
    status_label = accessible.label_like(r"^(あなた：|指定した|コンピューター)")
    colour_node = accessible.label_like(r"^あなたの色：")

    def colour_label():
        return {"あなたの色：白": "W", "あなたの色：黒": "B"}.get(accessible.shown(colour_node))
    grabber = Grabber(x.env, game.window)
    state = {}
    # The computer's answers, moves seen turning, those of more than one line, all moves.
    counts = {"answers": 0, "watched": 0, "with lines": 0, "moves": 0}

    def count(x, y, turned, seen):
        counts["moves"] += 1
        if seen:
            counts["watched"] += 1
            lines = {((tx > x) - (tx < x), (ty > y) - (ty < y)) for tx, ty in turned}
            counts["with lines"] += len(lines) > 1

    def place(board, x, y):
        check_over_the_board(grabber.grab(), state["last"])
        expected = played(board, x, y, colour_label())
        game.click_square(x, y)
        after, turned, seen, shown = watch(grabber, board, 3, expected)
        if after[y][x] != colour_label():
            fail(f"a click on the legal square {x},{y} placed no disc")
        state.update(board=after, last=(x, y))
        if not turned or seen is False:
            fail(f"the user's move on {x},{y} turned {turned}, none seen turning in many frames")
        count(x, y, turned, seen)
        check_over_the_board(shown, state["last"])

    def pass_turn(board):
        run(x.env, "xdotool", "mousemove", "--window", game.window, "77", "20", "click", "1")

    def answered():
        before = state["board"]
        after, turned, seen, _ = watch(grabber, before, 2.5)
        state["board"] = after
        if discs(after) > discs(before):
            state["last"] = placed(before, after)
            if not turned or seen is False:
                fail(f"the computer's move on {state['last']} turned {turned}, none seen turning in many frames")
            counts["answers"] += 1
            count(*state["last"], turned, seen)

    matches = 0
    while counts["watched"] < WATCHED_MOVES or counts["with lines"] < WATCHED_WITH_LINES:
        if matches == MOST_MATCHES:
            fail(f"only {counts['watched']} of {counts['moves']} moves in {matches} matches, {counts['with lines']} "
                 "of them turning more than one line, were seen with every turned disc turning")
        if matches:
            run(x.env, "xdotool", "mousemove", "--window", game.window, "28", "20", "click", "1")
            wait_for(lambda: accessible.turn() != "終了", 10, "a new match after 開始")
        matches += 1
        # A computer that opens has moved and its discs have settled.
        board = board_on_users_turn(x.env, game.window, accessible)
        state.update(board=board, last=placed(STARTING, board) if discs(board) == 5 else None)
        moves, passes = play_match(accessible, lambda: state["board"], place, pass_turn, answered)
        status = accessible.status()
        if not status.endswith("　終了"):
            fail(f"the match ended without the closing score line: {status}")
        check_over_the_board(grabber.grab(), state["last"])
        print(f"a whole match by mouse: {moves} moves, {passes} passes, {counts['answers']} answers of the computer so "
              f"far; {counts['watched']} moves seen turning so far, {counts['with lines']} of more than one line, the others "
              f"too fast for the screenshots, {status}")
    game.close()
print("passed")
