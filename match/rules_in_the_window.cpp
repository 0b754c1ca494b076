// The window's own rule methods and the computer's move, each on the shared board through the game's rules.
#include "ui/Unit1.h"

#include "game/computer_player.h"
#include "game/move_rules.h"

#include <utility>
#include <vector>

bool TForm1::CheckLine(std::int32_t x, std::int32_t y, std::int32_t color, std::int32_t dx, std::int32_t dy)
{
    return BracketedRun(Board, x, y, color, dx, dy) > 0;
}

bool TForm1::CanPlace(std::int32_t x, std::int32_t y, std::int32_t color) { return ::CanPlace(Board, x, y, color); }

bool TForm1::FlipLine(std::int32_t x, std::int32_t y, std::int32_t color, std::int32_t dx, std::int32_t dy)
{
    return ::FlipLine(Board, x, y, color, dx, dy) > 0;
}

// The disc just placed on (x, y) is recorded, and each line it turns with it, from the placed disc
// outwards; the board is redrawn after each direction that turned discs.
bool TForm1::FlipAll(std::int32_t x, std::int32_t y, std::int32_t color)
{
    Record.Placed({x, y}, color);
    bool flipped = false;
    for (const TStep& step : DirectionOrder) {
        if (const int run = ::FlipLine(Board, x, y, color, step.dx, step.dy)) {
            std::vector<TSquare> line;
            for (int i = 1; i <= run; ++i)
                line.push_back({x + i * step.dx, y + i * step.dy});
            Record.Turned(std::move(line));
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
    StatusBar1->SetSimpleText("コンピューター：パス");
    Record.Passed(PCColor);
    ChangeTurn();
}
