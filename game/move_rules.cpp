// Legality of a placement, flipping, and the cannot-move test.
#include "game/move_rules.h"

#include <algorithm>
#include <cstdlib>

// Walks outward from a square along one direction to count the opposing discs it would bracket,
// and builds legality, turn counts, flipping and the cannot-move test on that walk. Only FlipLine
// writes to the board; it repeats the walk itself, so it needs no earlier legality check. The step
// (dx, dy) must not be (0, 0), or the walk could stay on one opposing disc for ever.
int BracketedRun(const TBoard& board, std::int32_t x, std::int32_t y, std::int32_t color, std::int32_t dx,
                 std::int32_t dy)
{
    const std::int32_t opponent = Opponent(color);
    int run = 0;
    for (std::int32_t cx = x + dx, cy = y + dy; 0 <= cx && cx <= 7 && 0 <= cy && cy <= 7; cx += dx, cy += dy) {
        const std::int32_t value = board[cx][cy];
        // The zero test keeps a color other than 1 or 2 from counting empty cells as opposing
        // discs.
        if (value != opponent || opponent == 0)
            return value == color ? run : 0;
        ++run;
    }
    return 0;  // the run reached the edge
}

// Stops at the first direction that brackets; whether (x, y) is empty is left to the caller.
bool CanPlace(const TBoard& board, std::int32_t x, std::int32_t y, std::int32_t color)
{
    return std::any_of(DirectionOrder.begin(), DirectionOrder.end(),
                       [&](const TStep& step) { return BracketedRun(board, x, y, color, step.dx, step.dy) > 0; });
}

int DiscsTurned(const TBoard& board, std::int32_t x, std::int32_t y, std::int32_t color)
{
    int turned = 0;
    for (const TStep& step : DirectionOrder)
        turned += BracketedRun(board, x, y, color, step.dx, step.dy);
    return turned;
}

std::vector<TSquare> FlipLine(TBoard& board, std::int32_t x, std::int32_t y, std::int32_t color, std::int32_t dx,
                              std::int32_t dy)
{
    const int run = BracketedRun(board, x, y, color, dx, dy);
    std::vector<TSquare> turned;
    for (int i = 1; i <= run; ++i)
        turned.push_back({x + i * dx, y + i * dy});
    // Without this return the loop below would still color the placed square and its neighbour.
    if (run == 0)
        return turned;
    // Written from the end with the smaller coordinate on the main axis to the other end, the
    // placed square and the closing disc included.
    const std::int32_t endX = x + (run + 1) * dx;
    const std::int32_t endY = y + (run + 1) * dy;
    // White on (3, 5) of the starting board, going up, has run 1 and end (3, 3), so writing starts
    // there and steps down to (3, 5).
    const bool fromPlaced = dx != 0 ? x < endX : y < endY;
    std::int32_t cx = fromPlaced ? x : endX;
    std::int32_t cy = fromPlaced ? y : endY;
    const std::int32_t sx = fromPlaced ? dx : -dx;
    const std::int32_t sy = fromPlaced ? dy : -dy;
    for (int i = 0; i <= run + 1; ++i, cx += sx, cy += sy)
        board[cx][cy] = color;
    return turned;
}

bool CannotMove(const TBoard& board, std::int32_t color)
{
    // A full board has no empty square to try, so it answers true for either color.
    for (std::int32_t x = 0; x < 8; ++x)
        for (std::int32_t y = 0; y < 8; ++y)
            if (board[x][y] == 0 && CanPlace(board, x, y, color))
                return false;
    return true;
}
