// What the board view shows over the picture, never in it: the last disc placed marked, the discs
// it turned seen turning, a legal square under the pointer or the cursor shaded and the cursor
// square framed for keyboard players; and the cursor moved by keys, and the square under a tap.
#include "ui/board_view.h"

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

void Line(TCanvas& canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// The four edges of a square, as wide as the grid lines.
void SquareEdges(TCanvas& canvas, const TRect& square, TColor color)
{
    canvas.Pen.Color = color;
    canvas.Pen.Width = 6;
    Line(canvas, square.Left, square.Top, square.Right, square.Top);
    Line(canvas, square.Left, square.Bottom, square.Right, square.Bottom);
    Line(canvas, square.Left, square.Top, square.Left, square.Bottom);
    Line(canvas, square.Right, square.Top, square.Right, square.Bottom);
}

// A disc of 'from' turning to its opponent's color, 'progress' of the way: narrowing to its edge
// in its old colors, then widening in its new ones, about its upright axis.
void TurningDisc(TCanvas& canvas, const TRect& square, std::int32_t from, double progress)
{
    const bool turned = progress >= 0.5;
    const std::int32_t shown = turned ? Opponent(from) : from;
    const TColor fill = shown == White ? clWhite : clBlack;
    const TColor outline = shown == White ? clBlack : clWhite;
    const int half = int(std::lround(25 * std::abs(std::cos(std::numbers::pi * progress))));
    // Where the settled disc lies, 10 pixels from the square's left and top and 20 from the others.
    const int left = square.Left + 10;
    const int top = square.Top + 10;
    const int middle = left + 25;
    canvas.Brush.Color = clGreen;
    canvas.FillRect({left, top, left + 50, top + 50});
    canvas.Pen.Color = outline;
    canvas.Pen.Width = 2;
    // Nearly edge-on, no face shows between the two sides of the rim: the disc is a line of its
    // outline color, not bits of both colors.
    canvas.Brush.Color = half <= 2 * canvas.Pen.Width ? outline : fill;
    canvas.Ellipse(middle - half, top, middle + half, top + 50);
}


// A square's place among the board's 64, row by row.
std::size_t IndexOf(std::int32_t x, std::int32_t y) { return std::size_t(8 * y + x); }

// The frame's and the shade's edges are as wide as the grid lines, whose half lies in the squares
// around.
constexpr int edgeReach = 4;

}  // namespace

// The one mapping from a pixel of the control to a square, through the picture pixel shown there.
std::optional<TSquare> TBoardView::SquareAt(std::int32_t X, std::int32_t Y) const
{
    const auto point = form_.Image1->PicturePoint(X, Y);
    if (!point)
        return std::nullopt;
    return TSquare{point->X / 80, point->Y / 80};
}

TRect TBoardView::SquareRect(std::int32_t X, std::int32_t Y) { return {80 * X, 80 * Y, 80 * X + 80, 80 * Y + 80}; }

void TBoardView::MoveCursorTo(TSquare Square) { cursor_ = Square; }

bool TBoardView::FollowMove(const TBoard& Before)
{
    // A placement is the one change that fills exactly one square.
    const bool placed = Board.Count(0) + 1 == Before.Count(0);
    if (placed) {
        for (std::int32_t x = 0; x < 8; ++x)
            for (std::int32_t y = 0; y < 8; ++y)
                if (Before[x][y] == 0 && Board[x][y] != 0)
                    lastMove_ = TSquare{x, y};
        const auto [x, y] = *lastMove_;
        turningFrom_ = Opponent(Board[x][y]);
        // The lines turned, in the order they were flipped: the runs the placed disc bracketed.
        turnedLines_.clear();
        for (const TStep& step : DirectionOrder) {
            std::vector<TSquare> line;
            const int run = BracketedRun(Before, x, y, Board[x][y], step.dx, step.dy);
            for (int i = 1; i <= run; ++i)
                line.push_back({x + i * step.dx, y + i * step.dy});
            if (!line.empty())
                turnedLines_.push_back(line);
        }
        turningSince_ = GetTickCount();
        turning_ = !turnedLines_.empty();
        form_.Image1->SetFrameTicks(turning_);
    }
    ShowMoveAids();
    return placed;
}

void TBoardView::FollowNewMatch()
{
    lastMove_.reset();
    turnedLines_.clear();
    EndTurning();
    ShowMoveAids();
}

void TBoardView::ShowMoveAids()
{
    form_.B_Pass->SetEnabled(form_.Turn == 2 && form_.UserCannotMove());
    DrawOverBoard();
    DescribeBoard();
}

void TBoardView::EndTurning()
{
    if (!turning_)
        return;
    turning_ = false;
    form_.Image1->SetFrameTicks(false);
    DrawOverBoard();
}

std::array<TBoardView::TSquareLook, 64> TBoardView::Looks() const
{
    std::array<TSquareLook, 64> looks{};
    auto look = [&looks](TSquare square) -> TSquareLook& { return looks[IndexOf(square.X, square.Y)]; };
    // Focus cues are for keyboard players: the frame shows while the last input was a key.
    const bool framed = form_.Image1->Focused() && keyboardCue_;
    // A legal square is shaded under the pointer, and under the cursor while it is framed.
    if (pointerSquare_ && UserMayPlace(pointerSquare_->X, pointerSquare_->Y))
        look(*pointerSquare_).Shaded = true;
    if (framed) {
        look(cursor_).Framed = true;
        look(cursor_).Shaded |= UserMayPlace(cursor_.X, cursor_.Y);
    }
    if (turning_) {
        const int elapsed = int(GetTickCount() - turningSince_);
        const int lines = int(turnedLines_.size());
        const int delay = DelayBetweenLines(lines);
        for (int i = 0; i < lines; ++i) {
            const double progress = std::clamp(double(elapsed - i * delay) / turnDuration, 0.0, 1.0);
            for (const TSquare& square : turnedLines_[std::size_t(i)])
                look(square).Turn = progress;
        }
    }
    if (lastMove_)
        look(*lastMove_).Spot = true;
    return looks;
}

// The overlay drawn afresh from what each square shows, in the order the marks lie over one
// another; the squares whose look changed are shown again.
void TBoardView::DrawOverBoard()
{
    const std::array<TSquareLook, 64> looks = Looks();
    TImage& image = *form_.Image1;
    image.ClearOverlay();
    TCanvas& canvas = image.OverlayCanvas();
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 8; ++x)
            if (looks[IndexOf(x, y)].Shaded) {
                canvas.Brush.Color = shadedGreen;
                canvas.FillRect(SquareRect(x, y));
                SquareEdges(canvas, SquareRect(x, y), clWhite);
            }
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 8; ++x)
            if (const double turn = looks[IndexOf(x, y)].Turn; turn < 1)
                TurningDisc(canvas, SquareRect(x, y), turningFrom_, turn);
    // A red spot at the disc's centre, a tenth of its area: its color stays plain to see.
    if (lastMove_) {
        const TRect square = SquareRect(lastMove_->X, lastMove_->Y);
        canvas.Brush.Color = clRed;
        canvas.Pen.Color = clRed;
        canvas.Pen.Width = 1;
        canvas.Ellipse(square.Left + 27, square.Top + 27, square.Left + 43, square.Top + 43);
    }
    if (looks[IndexOf(cursor_.X, cursor_.Y)].Framed)
        SquareEdges(canvas, SquareRect(cursor_.X, cursor_.Y), frameYellow);
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 8; ++x)
            if (looks[IndexOf(x, y)] != shown_[IndexOf(x, y)]) {
                const TRect square = SquareRect(x, y);
                image.RepaintRect({square.Left - edgeReach, square.Top - edgeReach, square.Right + edgeReach,
                                   square.Bottom + edgeReach});
            }
    shown_ = looks;
}

void TBoardView::Frame()
{
    const int lines = int(turnedLines_.size());
    if (int(GetTickCount() - turningSince_) >= (lines - 1) * DelayBetweenLines(lines) + turnDuration)
        EndTurning();
    else
        DrawOverBoard();
}

// Any input ends the turning at once, before it is handled; a key shows the cursor frame, a click
// or tap hides it, also when the focus then moves to the board by itself.
void TBoardView::Input(TInputKind Kind)
{
    EndTurning();
    if (keyboardCue_ != (Kind == ikKey)) {
        keyboardCue_ = Kind == ikKey;
        DrawOverBoard();
    }
}

void TBoardView::FocusChanged() { DrawOverBoard(); }

void TBoardView::Resized() { EndTurning(); }

void TBoardView::PointerMoved(std::int32_t X, std::int32_t Y)
{
    pointerSquare_ = SquareAt(X, Y);
    DrawOverBoard();
}

void TBoardView::PointerLeft()
{
    pointerSquare_.reset();
    DrawOverBoard();
}

// The cursor square, moved by the arrow keys, Home and End, by a to h to a column and 1 to 8 to a
// row, and by N and Shift+N to the next and the previous legal square, wrapping round the board. A
// key that leaves the cursor where it is tells its square again. R tells the news again; L the
// legal squares; Y, T and X the cursor's row, column and diagonals; W the whole board.
void TBoardView::KeyDown(std::uint16_t Key, TShiftState Shift)
{
    const bool letter = Key >= 'A' && Key <= 'Z';
    const bool digit = Key >= '0' && Key <= '9';
    // Letters and digits with Ctrl or Alt are other programs' shortcuts; with Shift, only N and R
    // do anything.
    if ((letter || digit) && (Shift & (ssCtrl | ssAlt)))
        return;
    if ((letter || digit) && (Shift & ssShift) && Key != 'N' && Key != 'R')
        return;
    const TSquare before = cursor_;
    if (Key >= 'A' && Key <= 'H') {
        cursor_.X = Key - 'A';
    } else if (Key >= '1' && Key <= '8') {
        cursor_.Y = Key - '1';
    } else {
        switch (Key) {
        case VK_LEFT:
            cursor_.X = std::max(cursor_.X - 1, 0);
            break;
        case VK_RIGHT:
            cursor_.X = std::min(cursor_.X + 1, 7);
            break;
        case VK_UP:
            cursor_.Y = std::max(cursor_.Y - 1, 0);
            break;
        case VK_DOWN:
            cursor_.Y = std::min(cursor_.Y + 1, 7);
            break;
        case VK_HOME:
            cursor_.X = 0;
            break;
        case VK_END:
            cursor_.X = 7;
            break;
        case 'N': {
            const std::vector<TSquare> legal = LegalSquares();
            if (legal.empty()) {
                Announce(noLegalSquare);
                return;
            }
            // The nearest legal square after the cursor in reading order, or before it with Shift,
            // counting on round the board's end; the cursor's own square comes last.
            const int at = 8 * cursor_.Y + cursor_.X;
            auto stepsAway = [&](const TSquare& square) {
                const int index = 8 * square.Y + square.X;
                return ((Shift & ssShift ? at - index : index - at) + 63) % 64;
            };
            cursor_ = *std::ranges::min_element(legal, {}, stepsAway);
            break;
        }
        case 'R':
            RepeatNews();
            return;
        case 'L':
            Announce(LegalText());
            return;
        case 'Y':
            Announce(RowText(cursor_.Y));
            return;
        case 'T':
            Announce(ColumnText(cursor_.X));
            return;
        case 'X':
            Announce(DiagonalsText());
            return;
        case 'W':
            Announce(BoardText());
            return;
        default:
            return;
        }
    }
    if (cursor_ == before)
        Announce(SquareText(cursor_.X, cursor_.Y));
}
