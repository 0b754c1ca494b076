// The board view: what is shown over the board and what a screen reader hears of it, and how it
// follows the game. Drawn over the picture, never into it: the last disc placed marked, the discs
// it turned seen turning, a legal square under the pointer or the cursor shaded and the cursor
// square framed for keyboard players; the squares named, the cursor moved by keys, and the pixel
// under a tap.
#include "ui/Unit1.h"

#include "platform/system.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

// A disc turns in 170 ms; later lines start after earlier ones, all within 270 ms, so that with
// the last frame the screen has settled within 300 ms of the move.
constexpr int turnDuration = 170;
constexpr int allTurnsWithin = 270;
constexpr int lineDelay = 40;

int DelayBetweenLines(int lines)
{
    return lines > 1 ? std::min(lineDelay, (allTurnsWithin - turnDuration) / (lines - 1)) : 0;
}

// The board's green a quarter of the way to white, and the cursor frame's yellow, a color the
// board does not use.
constexpr TColor shadedGreen = 0x3F9F3F;
constexpr TColor frameYellow = 0x00FFFF;

// The square as players write it: column letter and row number from the top-left.
std::string NameOf(std::int32_t x, std::int32_t y) { return {char('a' + x), char('1' + y)}; }

void Line(TCanvas& canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// The four edges of square (x, y), as wide as the grid lines.
void SquareEdges(TCanvas& canvas, std::int32_t x, std::int32_t y, TColor color)
{
    canvas.Pen.Color = color;
    canvas.Pen.Width = 6;
    Line(canvas, 80 * x, 80 * y, 80 * x + 80, 80 * y);
    Line(canvas, 80 * x, 80 * y + 80, 80 * x + 80, 80 * y + 80);
    Line(canvas, 80 * x, 80 * y, 80 * x, 80 * y + 80);
    Line(canvas, 80 * x + 80, 80 * y, 80 * x + 80, 80 * y + 80);
}

// A disc of 'from' turning to its opponent's color, 'progress' of the way: narrowing to its edge
// in its old colors, then widening in its new ones, about its upright axis.
void TurningDisc(TCanvas& canvas, std::int32_t x, std::int32_t y, std::int32_t from, double progress)
{
    const bool turned = progress >= 0.5;
    const std::int32_t shown = turned ? Opponent(from) : from;
    const TColor fill = shown == White ? clWhite : clBlack;
    const TColor outline = shown == White ? clBlack : clWhite;
    const int half = int(std::lround(25 * std::abs(std::cos(std::numbers::pi * progress))));
    canvas.Brush.Color = clGreen;
    canvas.FillRect({80 * x + 10, 80 * y + 10, 80 * x + 60, 80 * y + 60});
    canvas.Pen.Color = outline;
    canvas.Pen.Width = 2;
    // Nearly edge-on, no face shows between the two sides of the rim: the disc is a line of its
    // outline color, not bits of both colors.
    canvas.Brush.Color = half <= 2 * canvas.Pen.Width ? outline : fill;
    canvas.Ellipse(80 * x + 35 - half, 80 * y + 10, 80 * x + 35 + half, 80 * y + 60);
}

}  // namespace

// The one mapping from a pixel of the control to a square: the board fills the largest square at
// the control's top-left corner; beside or below it, or on a control with no area, lies none.
std::optional<TSquare> TForm1::SquareAt(std::int32_t X, std::int32_t Y)
{
    const std::int64_t side = std::min(Image1->Width(), Image1->Height());
    if (X < 0 || Y < 0 || X >= side || Y >= side)
        return std::nullopt;
    return TSquare{std::int32_t(X * std::int64_t(8) / side), std::int32_t(Y * std::int64_t(8) / side)};
}

bool TForm1::FollowMove(const TBoard& Before)
{
    // A placement is the one change that fills exactly one square.
    const bool placed = Board.Count(0) + 1 == Before.Count(0);
    if (placed) {
        for (std::int32_t x = 0; x < 8; ++x)
            for (std::int32_t y = 0; y < 8; ++y)
                if (Before[x][y] == 0 && Board[x][y] != 0)
                    LastMove = TSquare{x, y};
        const auto [x, y] = *LastMove;
        TurningFrom = Opponent(Board[x][y]);
        // The lines turned, in the order they were flipped: the runs the placed disc bracketed.
        TurnedLines.clear();
        for (const TStep& step : DirectionOrder) {
            std::vector<TSquare> line;
            const int run = BracketedRun(Before, x, y, Board[x][y], step.dx, step.dy);
            for (int i = 1; i <= run; ++i)
                line.push_back({x + i * step.dx, y + i * step.dy});
            if (!line.empty())
                TurnedLines.push_back(line);
        }
        TurningSince = GetTickCount();
        Turning = !TurnedLines.empty();
        Image1->SetFrameTicks(Turning);
    }
    ShowMoveAids();
    return placed;
}

void TForm1::FollowNewMatch()
{
    LastMove.reset();
    TurnedLines.clear();
    EndTurning();
    ShowMoveAids();
}

void TForm1::ShowMoveAids()
{
    B_Pass->SetEnabled(Turn == 2 && UserCannotMove());
    DrawOverBoard();
    DescribeBoard();
}

bool TForm1::DiscsTurning() const { return Turning; }

void TForm1::EndTurning()
{
    if (!Turning)
        return;
    Turning = false;
    Image1->SetFrameTicks(false);
    DrawOverBoard();
}

void TForm1::DrawOverBoard()
{
    Image1->ClearOverlay();
    TCanvas& canvas = Image1->OverlayCanvas();
    // Focus cues are for keyboard players: the frame shows while the last input was a key.
    const bool framed = Image1->Focused() && KeyboardCue;
    // A legal square is shaded under the pointer, and under the cursor while it is framed.
    auto shadeIfLegal = [&](std::int32_t x, std::int32_t y) {
        if (UserMayPlace(x, y)) {
            canvas.Brush.Color = shadedGreen;
            canvas.FillRect({80 * x, 80 * y, 80 * x + 80, 80 * y + 80});
            SquareEdges(canvas, x, y, clWhite);
        }
    };
    if (PointerSquare)
        shadeIfLegal(PointerSquare->X, PointerSquare->Y);
    if (framed)
        shadeIfLegal(CursorX, CursorY);
    if (Turning) {
        const int elapsed = int(GetTickCount() - TurningSince);
        const int lines = int(TurnedLines.size());
        const int delay = DelayBetweenLines(lines);
        for (int i = 0; i < lines; ++i) {
            const double progress = std::clamp(double(elapsed - i * delay) / turnDuration, 0.0, 1.0);
            if (progress < 1)
                for (const TSquare& square : TurnedLines[std::size_t(i)])
                    TurningDisc(canvas, square.X, square.Y, TurningFrom, progress);
        }
    }
    // A red spot at the disc's centre, a tenth of its area: its color stays plain to see.
    if (LastMove) {
        const auto [x, y] = *LastMove;
        canvas.Brush.Color = clRed;
        canvas.Pen.Color = clRed;
        canvas.Pen.Width = 1;
        canvas.Ellipse(80 * x + 27, 80 * y + 27, 80 * x + 43, 80 * y + 43);
    }
    if (framed)
        SquareEdges(canvas, CursorX, CursorY, frameYellow);
}

void TForm1::Image1Frame(TObject*)
{
    const int lines = int(TurnedLines.size());
    if (int(GetTickCount() - TurningSince) >= (lines - 1) * DelayBetweenLines(lines) + turnDuration)
        EndTurning();
    else
        DrawOverBoard();
}

// Any input ends the turning at once, before it is handled; a key shows the cursor frame, a click
// or tap hides it, also when the focus then moves to the board by itself.
void TForm1::FormInput(TObject*, TInputKind Kind)
{
    EndTurning();
    if (KeyboardCue != (Kind == ikKey)) {
        KeyboardCue = Kind == ikKey;
        DrawOverBoard();
    }
}

void TForm1::Image1Enter(TObject*) { DrawOverBoard(); }

void TForm1::Image1Exit(TObject*) { DrawOverBoard(); }

void TForm1::Image1Resize(TObject*) { EndTurning(); }

void TForm1::Image1MouseMove(TObject*, TShiftState, std::int32_t X, std::int32_t Y)
{
    PointerSquare = SquareAt(X, Y);
    DrawOverBoard();
}

void TForm1::Image1MouseLeave(TObject*)
{
    PointerSquare.reset();
    DrawOverBoard();
}

// The cursor square, moved by the arrow keys, Home and End, and by N and Shift+N to the next and
// the previous legal square, wrapping round the board; tapped by Return or Space. A key that leaves
// the cursor where it is tells its square again. R tells the news again.
void TForm1::Image1KeyDown(TObject*, std::uint16_t Key, TShiftState Shift)
{
    // Letters with Ctrl or Alt are other programs' shortcuts.
    if (Key >= 'A' && Key <= 'Z' && (Shift & (ssCtrl | ssAlt)))
        return;
    const TSquare cursor{CursorX, CursorY};
    switch (Key) {
    case VK_LEFT:
        CursorX = std::max(CursorX - 1, 0);
        break;
    case VK_RIGHT:
        CursorX = std::min(CursorX + 1, 7);
        break;
    case VK_UP:
        CursorY = std::max(CursorY - 1, 0);
        break;
    case VK_DOWN:
        CursorY = std::min(CursorY + 1, 7);
        break;
    case VK_HOME:
        CursorX = 0;
        break;
    case VK_END:
        CursorX = 7;
        break;
    case 'N': {
        const std::vector<TSquare> legal = LegalSquares();
        if (legal.empty()) {
            Announce("置ける場所がありません");
            return;
        }
        // The nearest legal square after the cursor in reading order, or before it with Shift,
        // counting on round the board's end; the cursor's own square comes last.
        const int at = 8 * CursorY + CursorX;
        auto stepsAway = [&](const TSquare& square) {
            const int index = 8 * square.Y + square.X;
            return ((Shift & ssShift ? at - index : index - at) + 63) % 64;
        };
        const TSquare next = *std::ranges::min_element(legal, {}, stepsAway);
        CursorX = next.X;
        CursorY = next.Y;
        break;
    }
    case 'R':
        RepeatNews();
        return;
    case VK_RETURN:
    case VK_SPACE: {
        // A tap in the middle of the cursor square, through the same handler as every tap.
        const std::int32_t side = std::min(Image1->Width(), Image1->Height());
        Image1MouseDown(Image1.get(), mbLeft, 0, (2 * CursorX + 1) * side / 16, (2 * CursorY + 1) * side / 16);
        return;
    }
    default:
        return;
    }
    if (cursor == TSquare{CursorX, CursorY})
        Announce(SquareText(CursorX, CursorY));
}

std::string TForm1::SquareText(std::int32_t x, std::int32_t y) const
{
    const std::int32_t cell = Board[x][y];
    std::string text = NameOf(x, y) + "：" + (cell == White ? "白" : cell == Black ? "黒" : "空き");
    if (UserMayPlace(x, y))
        text += "　" + std::to_string(DiscsTurned(Board, x, y, UserColor)) + "枚返せる";
    return text;
}

std::string TForm1::LastMoveText() const { return LastMove ? "最後の手：" + NameOf(LastMove->X, LastMove->Y) : ""; }

std::string TForm1::TurnedText() const
{
    std::string text = "返した石：";
    const char* separator = "";
    for (const auto& line : TurnedLines)
        for (const TSquare& square : line)
            text += std::exchange(separator, "、") + NameOf(square.X, square.Y);
    return text;
}

// Every square a part of the board, row by row from the top-left as one reads; the cursor square
// and the last move its description.
void TForm1::DescribeBoard()
{
    std::vector<std::string> squares;
    squares.reserve(64);
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 8; ++x)
            squares.push_back(SquareText(x, y));
    Image1->SetAccessibleCells(8, squares, 8 * CursorY + CursorX);
    std::string description = SquareText(CursorX, CursorY);
    if (LastMove)
        description += "　" + LastMoveText();
    Image1->SetAccessibleDescription(description);
}
