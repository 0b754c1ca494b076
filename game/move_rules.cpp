// Legality of a placement, flipping, and the cannot-move and game-over tests.
#include "ui/Unit1.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct LineEnd {
    bool bracketed;
    std::int32_t x, y;  // the bracketing disc, when bracketed
};

// Walks from the neighbour of (x, y): one or more opponent discs followed by one of 'color' bracket the line.
LineEnd ScanLine(std::int32_t x, std::int32_t y, std::int32_t color, std::int32_t dx, std::int32_t dy)
{
    const std::int32_t opponent = Opponent(color);
    int state = 0;  // 0 nothing seen yet, 1 opponent discs seen, 2 bracketed
    std::int32_t cx = x + dx;
    std::int32_t cy = y + dy;
    while (0 <= cx && cx <= 7 && 0 <= cy && cy <= 7) {
        const std::int32_t value = Board[cx][cy];
        if (value == 0)
            break;
        if (value == color) {
            if (state == 1)
                state = 2;
            break;
        }
        if (value == opponent)
            state = 1;
        cx += dx;
        cy += dy;
    }
    return {state == 2, cx, cy};
}

}  // namespace

bool TForm1::CheckLine(std::int32_t x, std::int32_t y, std::int32_t color, std::int32_t dx, std::int32_t dy)
{
    return ScanLine(x, y, color, dx, dy).bracketed;
}

bool TForm1::CanPlace(std::int32_t x, std::int32_t y, std::int32_t color)
{
    bool any = false;
    for (const TStep& step : DirectionOrder)
        any = CheckLine(x, y, color, step.dx, step.dy) || any;
    return any;
}

bool TForm1::FlipLine(std::int32_t x, std::int32_t y, std::int32_t color, std::int32_t dx, std::int32_t dy)
{
    const LineEnd end = ScanLine(x, y, color, dx, dy);
    if (!end.bracketed)
        return false;
    // Written from the end with the smaller coordinate on the main axis to the other end.
    const bool fromPlaced = dx != 0 ? x < end.x : y < end.y;
    std::int32_t cx = fromPlaced ? x : end.x;
    std::int32_t cy = fromPlaced ? y : end.y;
    const std::int32_t sx = fromPlaced ? dx : -dx;
    const std::int32_t sy = fromPlaced ? dy : -dy;
    const std::int32_t steps = std::max(std::abs(end.x - x), std::abs(end.y - y));
    for (std::int32_t i = 0; i <= steps; ++i, cx += sx, cy += sy)
        Board[cx][cy] = color;
    return true;
}

bool TForm1::FlipAll(std::int32_t x, std::int32_t y, std::int32_t color)
{
    bool flipped = false;
    for (const TStep& step : DirectionOrder) {
        if (FlipLine(x, y, color, step.dx, step.dy)) {
            flipped = true;
            DrawBoard();
        }
    }
    return flipped;
}

namespace {

bool NoLegalSquare(TForm1& form, std::int32_t color)
{
    bool none = true;
    for (std::int32_t x = 0; x < 8; ++x)
        for (std::int32_t y = 0; y < 8; ++y)
            if (Board[x][y] == 0 && form.CanPlace(x, y, color))
                none = false;
    return none;
}

}  // namespace

bool TForm1::UserCannotMove() { return NoLegalSquare(*this, UserColor); }

bool TForm1::PCCannotMove() { return NoLegalSquare(*this, PCColor); }

bool TForm1::IsGameOver()
{
    if (Board.Full())
        return true;
    if (UserCannotMove())
        return PCCannotMove();
    return false;
}
