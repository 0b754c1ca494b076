// What helps the player follow the match, shown over the board and never drawn into its picture:
// the last disc placed marked, the discs it turned seen turning, a legal square under the pointer
// shaded, and パス enabled only when passing does something.
#include "ui/Unit1.h"

#include <algorithm>
#include <vector>

namespace {

// A disc turns in 170 ms; later lines start after earlier ones, all within 270 ms, so that with
// the last frame the screen has settled within 300 ms of the move.
constexpr int turnDuration = 170;
constexpr int allTurnsWithin = 270;
constexpr int lineDelay = 40;

TDiscTurn TurnOf(std::int32_t x, std::int32_t y, std::int32_t from, int start)
{
    const TColor fromFill = from == White ? clWhite : clBlack;
    const TColor toFill = from == White ? clBlack : clWhite;
    return {{80 * x + 10, 80 * y + 10, 80 * x + 60, 80 * y + 60}, clGreen, fromFill, toFill, toFill, fromFill, 2,
            start, turnDuration};
}

}  // namespace

std::optional<TSquare> TForm1::SquareAt(std::int32_t X, std::int32_t Y)
{
    const std::int64_t side = std::min(Image1->Width(), Image1->Height());
    if (X < 0 || Y < 0 || X >= side || Y >= side)
        return std::nullopt;
    return TSquare{std::int32_t(X * std::int64_t(8) / side), std::int32_t(Y * std::int64_t(8) / side)};
}

void TForm1::FollowMove(const TBoard& Before)
{
    // A placement is the one change that fills exactly one square.
    if (Board.Count(0) + 1 == Before.Count(0)) {
        for (std::int32_t x = 0; x < 8; ++x)
            for (std::int32_t y = 0; y < 8; ++y)
                if (Before[x][y] == 0 && Board[x][y] != 0)
                    LastMove = TSquare{x, y};
        const auto [x, y] = *LastMove;
        const std::int32_t color = Board[x][y];
        // The lines turned, in the order they were flipped: the runs the placed disc bracketed.
        std::vector<std::vector<TSquare>> lines;
        for (const TStep& step : DirectionOrder) {
            std::vector<TSquare> line;
            const int run = BracketedRun(Before, x, y, color, step.dx, step.dy);
            for (int i = 1; i <= run; ++i)
                line.push_back({x + i * step.dx, y + i * step.dy});
            if (!line.empty())
                lines.push_back(line);
        }
        const int delay =
            lines.size() > 1 ? std::min(lineDelay, (allTurnsWithin - turnDuration) / int(lines.size() - 1)) : 0;
        std::vector<TDiscTurn> turns;
        for (std::size_t i = 0; i < lines.size(); ++i)
            for (const TSquare& square : lines[i])
                turns.push_back(TurnOf(square.X, square.Y, Opponent(color), int(i) * delay));
        Image1->AnimateTurns(turns);
    }
    ShowMoveAids();
}

void TForm1::FollowNewMatch()
{
    LastMove.reset();
    Image1->EndAnimation();
    ShowMoveAids();
}

void TForm1::ShowMoveAids()
{
    B_Pass->SetEnabled(Turn == 2 && UserCannotMove());
    ShowMarks();
    ShowCursor();
}

void TForm1::ShowMarks()
{
    std::vector<TOverlayMark> marks;
    if (PointerSquare && Turn == 2) {
        const auto [x, y] = *PointerSquare;
        if (Board[x][y] == 0 && CanPlace(x, y, UserColor))
            marks.push_back({TOverlayMark::Shade, {80 * x, 80 * y, 80 * x + 80, 80 * y + 80}, clGreen});
    }
    // A red spot at the disc's centre, a tenth of its area: its colour stays plain to see.
    if (LastMove) {
        const auto [x, y] = *LastMove;
        marks.push_back({TOverlayMark::Spot, {80 * x + 27, 80 * y + 27, 80 * x + 43, 80 * y + 43}, clRed});
    }
    Image1->SetMarks(marks);
}

void TForm1::Image1MouseMove(TObject*, TShiftState, std::int32_t X, std::int32_t Y)
{
    PointerSquare = SquareAt(X, Y);
    ShowMarks();
}

void TForm1::Image1MouseLeave(TObject*)
{
    PointerSquare.reset();
    ShowMarks();
}
