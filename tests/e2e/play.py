"""A whole match played from the user's side, and the board once the screen has caught up with the
texts."""
import re

from board import PANEL, SIDE, discs, legal_squares, read_board
from display import screenshot
from processes import fail, wait_for


def settled_board(env, window, accessible, left=0, top=PANEL, side=SIDE):
    """The board on screen once it shows what the texts say: as many discs of each colour as the
    score line counts, so that the discs a move turned have turned; the texts change at the move,
    the screen catches up. While a message stands in for the score line, once two screenshots agree."""
    shown = [None]

    def board():
        score = re.match(r"あなた：(\d+)　　ＰＣ：(\d+)", accessible.status() or "")
        previous, shown[0] = shown[0], read_board(screenshot(env, window), left, top, side)
        if not score:
            return shown[0] if shown[0] == previous else None
        user = accessible.user_colour()
        pc = "B" if user == "W" else "W"
        counts = {colour: sum(row.count(colour) for row in shown[0]) for colour in "WB"}
        return shown[0] if (counts[user], counts[pc]) == (int(score[1]), int(score[2])) else None
    return wait_for(board, 5, "the screen to show the discs the score line counts")


def board_on_users_turn(env, window, accessible, left=0, top=PANEL, side=SIDE):
    """The board once it is the user's turn and the screen shows it; None once the match is over."""
    wait_for(lambda: accessible.turn() in ("ユーザーの番", "終了"), 10, "the user's turn or the end")
    if accessible.turn() == "終了":
        return None
    return settled_board(env, window, accessible, left, top, side)


def play_match(accessible, read_board, place, pass_turn, answered=lambda: None):
    """The user's side of a whole match, taking the first legal square in reading order on each
    turn: 'read_board()' gives the board on the user's turn, 'place(board, x, y)' plays the square,
    'pass_turn(board)' passes; each returns once its move has been taken, and 'answered()' then
    follows the computer's answer. パス must be enabled exactly when no square is legal. Answers the
    number of moves and of passes."""
    colour = accessible.user_colour()
    moves = passes = 0
    while True:
        wait_for(lambda: accessible.turn() in ("ユーザーの番", "終了"), 10, "the user's turn or the end")
        if accessible.turn() == "終了":
            return moves, passes
        board = read_board()
        squares = legal_squares(board, colour)
        if accessible.enabled("パス") != (not squares):
            fail(f"パス is {'enabled' if squares else 'disabled'} with {len(squares)} legal squares on {board}")
        if squares:
            place(board, *squares[0])
            moves += 1
        else:
            pass_turn(board)
            passes += 1
        # On a busy machine the computer may have answered by the time the move was seen taken: then
        # the score line counts its disc, or says that it passed.
        taken = discs(board) + bool(squares)
        wait_for(lambda: accessible.turn() in ("PCの番", "終了") or answered_after(accessible, taken), 5,
                 "the computer's turn or the end")
        # A last move of the computer's is followed too.
        if accessible.turn() == "終了" and not answered_after(accessible, taken):
            return moves, passes
        answered()


def answered_after(accessible, taken):
    """Whether the computer has answered a move that left 'taken' discs on the board."""
    status = accessible.status() or ""
    score = re.match(r"あなた：(\d+)　　ＰＣ：(\d+)", status)
    return "コンピューター：パス" in status or bool(score) and int(score[1]) + int(score[2]) > taken
