"""The board as the tests see it: the rules on eight row strings, and the board read from a
screenshot."""
from processes import fail


def played(board, x, y, colour):
    """The board after a disc of 'colour' is placed on (x, y) and turns the discs it brackets."""
    other, rows = ("B" if colour == "W" else "W"), [list(row) for row in board]
    rows[y][x] = colour
    for dx, dy in ((0, -1), (-1, -1), (-1, 0), (-1, 1), (0, 1), (1, 1), (1, 0), (1, -1)):
        cx, cy, run = x + dx, y + dy, []
        while 0 <= cx < 8 and 0 <= cy < 8 and board[cy][cx] == other:
            run.append((cx, cy))
            cx, cy = cx + dx, cy + dy
        if run and 0 <= cx < 8 and 0 <= cy < 8 and board[cy][cx] == colour:
            for tx, ty in run:
                rows[ty][tx] = colour
    return ["".join(row) for row in rows]


def turned_by(board, x, y, colour):
    """The discs a disc of 'colour' ('W' or 'B') on the empty square (x, y) would turn, on a board of
    eight row strings."""
    after = played(board, x, y, colour)
    return sum(a != b for before_row, after_row in zip(board, after) for a, b in zip(before_row, after_row)) - 1


def legal_squares(board, colour):
    """The squares where 'colour' may place a disc, in reading order."""
    return [(x, y) for y in range(8) for x in range(8) if board[y][x] == "." and turned_by(board, x, y, colour)]


def discs(board):
    return sum(row.count("W") + row.count("B") for row in board)


GREEN, WHITE, BLACK = (0, 128, 0), (255, 255, 255), (0, 0, 0)
# What is shown over the board: the last move's red spot, a legal square's lighter green under the
# pointer and the keyboard cursor's yellow frame.
SPOT, SHADE, FRAME = (255, 0, 0), (63, 159, 63), (255, 255, 0)
SHOWN_COLOURS = {GREEN, WHITE, BLACK, SPOT, SHADE, FRAME}


def blend_share(picture, left, top, side):
    """The share of the board square's pixels that are not one of the colours drawn on or over it."""
    blends = sum(1 for y in range(top, top + side) for x in range(left, left + side)
                 if picture.at(x, y) not in SHOWN_COLOURS)
    return blends / (side * side)


def board_pixel(picture, left, top, side, px, py):
    """The screen pixel that shows pixel (px, py) of the 640 x 640 board picture drawn as a square of 'side'."""
    return picture.at(left + int(px * side / 640), top + int(py * side / 640))


def read_board(picture, left, top, side):
    """The board as eight row strings of 'W', 'B' and '.', read inside each disc, left of the spot
    that marks the last move."""
    def cell(x, y):
        r, g, b = board_pixel(picture, left, top, side, 80 * x + 20, 80 * y + 35)
        if g > 100 and r < 90 and b < 90:  # green, or lighter green under the pointer
            return "."
        if r > 200 and g > 200 and b > 200:
            return "W"
        if r < 60 and g < 60 and b < 60:
            return "B"
        fail(f"square {x},{y} shows neither green nor a disc: {(r, g, b)}")
    return ["".join(cell(x, y) for x in range(8)) for y in range(8)]


# The discs a move turns are seen turning for at most this long after the move.
SETTLING = 0.3
# The window at its stored size: the strip with the buttons and labels above the board, and the
# board's side.
PANEL, SIDE = 42, 237
