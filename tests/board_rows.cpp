// Boards from eight strings and back.
#include "tests/board_rows.h"

// Converts between boards indexed [x][y], column first, and texts indexed [y][x], row first.
// Reading takes characters other than 'W' and 'B' as empty.
TBoard BoardFrom(const BoardRows& rows)
{
    TBoard board;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            board[x][y] = rows[y][x] == 'W' ? White : rows[y][x] == 'B' ? Black : 0;
    return board;
}

std::array<std::string, 8> RowsOf(const TBoard& board)
{
    std::array<std::string, 8> rows;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            rows[y] += board[x][y] == White ? 'W' : board[x][y] == Black ? 'B' : '.';
    return rows;
}
