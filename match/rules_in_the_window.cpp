// The window's own rule methods and the computer's move, each on the shared board through the game's rules.
#include "ui/Unit1.h"

#include "game/computer_player.h"
#include "game/move_rules.h"

#include <vector>

bool TForm1::CheckLine(std::int32_t x, std::int32_t y, std::int32_t color, std::int32_t dx, std::int32_t dy)
{
    return BracketedRun(Board, x, y, color, dx, dy) > 0;
}

// Every direction is checked, also once one has answered.
bool TForm1::CanPlace(std::int32_t x, std::int32_t y, std::int32_t color)
{
    bool bracketed = false;
    for (const TStep& step : DirectionOrder)
        bracketed |= CheckLine(x, y, color, step.dx, step.dy);
    return bracketed;
}

// A line turned is recorded for the latest placement, from the placed disc outwards.
bool TForm1::FlipLine(std::int32_t x, std::int32_t y, std::int32_t color, std::int32_t dx, std::int32_t dy)
{
    const std::vector<TSquare> line = ::FlipLine(Board, x, y, color, dx, dy);
    if (line.empty())
        return false;
    Record.Turned(line);
    return true;
}

// The disc just placed on (x, y) is recorded, with each line it turns; the board is redrawn after
// each direction that turned discs.
bool TForm1::FlipAll(std::int32_t x, std::int32_t y, std::int32_t color)
{
    Record.Placed({x, y}, color);
    bool flipped = false;
    for (const TStep& step : DirectionOrder) {
        if (FlipLine(x, y, color, step.dx, step.dy)) {
            flipped = true;
            DrawBoard();
        }
    }
    return flipped;
}

bool TForm1::UserCannotMove() { return CannotMove(Board, UserColor); }

bool TForm1::PCCannotMove() { return CannotMove(Board, PCColor); }

bool TForm1::IsGameOver()
{
    if (Board.Full())
        return true;
    if (UserCannotMove())
        return PCCannotMove();
    return false;
}

void TForm1::PCTimerTimer(TObject*)
{
    PCTimer->SetEnabled(false);
    PCMove();
}

void TForm1::PCMove()
{
    if (Turn == 2)
        return;
    if (const auto square = ComputerSquare(Board, PCColor)) {
        const auto [x, y] = *square;
        Board[x][y] = PCColor;
        MoveUnfinished = true;
        DrawBoard();
        FlipAll(x, y, PCColor);
        MoveUnfinished = false;
        DrawBoard();
        ChangeTurn();
        return;
    }
    ShowStatus("コンピューター：パス");
    Record.Passed(PCColor);
    ChangeTurn();
}
