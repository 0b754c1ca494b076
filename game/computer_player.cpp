// The computer's choice: the first empty, legal square of a fixed priority list.
#include "game/computer_player.h"

#include "game/move_rules.h"

// Corners first, the centre last; each group of symmetric squares runs counter-clockwise.
const TSquareList PCMoveOrder{
    {0, 0, 7, 7, 2, 2, 5, 5, 2, 0, 0, 2, 5, 7, 7, 5, 3, 1, 1, 3, 4, 6, 6, 4, 3, 0, 0, 3, 4, 7, 7, 4,
     3, 2, 2, 3, 4, 5, 5, 4, 2, 1, 1, 2, 5, 6, 6, 5, 1, 0, 0, 1, 6, 7, 7, 6, 1, 1, 6, 6, 3, 3, 4, 4},
    {0, 7, 7, 0, 2, 5, 5, 2, 0, 2, 5, 7, 7, 5, 2, 0, 1, 3, 4, 6, 6, 4, 3, 1, 0, 3, 4, 7, 7, 4, 3, 0,
     2, 3, 4, 5, 5, 4, 3, 2, 1, 2, 5, 6, 6, 5, 2, 1, 0, 1, 6, 7, 7, 6, 1, 0, 1, 6, 6, 1, 3, 4, 4, 3},
};

std::optional<TSquare> ComputerSquare(const TBoard& board, std::int32_t color)
{
    for (int entry = 0; entry < 64; ++entry) {
        const TSquare square{PCMoveOrder.X[entry], PCMoveOrder.Y[entry]};
        if (board[square.X][square.Y] == 0 && CanPlace(board, square.X, square.Y, color))
            return square;
    }
    return std::nullopt;
}
