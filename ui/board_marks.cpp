// The marks over the board and their animation.
#include "ui/board_marks.h"

#include "platform/system.h"
#include "ui/board_squares.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

// The frame's and the shade's edges are as wide as the grid lines, whose half lies in the squares
// around.
constexpr int edgeReach = 4;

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

}  // namespace

void TBoardMarks::Follow(const TMatchChange& Change)
{
    for (const TRecordedMove& move : Change.Moves) {
        if (move.Kind == TRecordedMove::NewMatch) {
            EndTurning();
        } else if (move.Kind == TRecordedMove::Placed) {
            turningSince_ = GetTickCount();
            turning_ = !move.Lines.empty();
            surface_.SetFrameTicks(turning_);
        }
    }
    Show();
}

void TBoardMarks::EndTurning()
{
    if (!turning_)
        return;
    turning_ = false;
    surface_.SetFrameTicks(false);
    Show();
}

std::array<TBoardMarks::TSquareLook, 64> TBoardMarks::Looks() const
{
    std::array<TSquareLook, 64> looks{};
    auto look = [&looks](TSquare square) -> TSquareLook& { return looks[IndexOf(square)]; };
    // Focus cues are for keyboard players: the frame shows while the last input was a key.
    const TSquare cursor = cursor_.Square();
    const bool framed = surface_.Focused() && keyboardCue_;
    // A legal square is shaded under the pointer, and under the cursor while it is framed.
    if (pointerSquare_ && match_.UserMayPlace(pointerSquare_->X, pointerSquare_->Y))
        look(*pointerSquare_).Shaded = true;
    if (framed) {
        look(cursor).Framed = true;
        look(cursor).Shaded |= match_.UserMayPlace(cursor.X, cursor.Y);
    }
    const auto& last = match_.LastPlacement;
    if (turning_) {
        const int elapsed = int(GetTickCount() - turningSince_);
        const int lines = int(last->Lines.size());
        const int delay = DelayBetweenLines(lines);
        for (int i = 0; i < lines; ++i) {
            const double progress = std::clamp(double(elapsed - i * delay) / turnDuration, 0.0, 1.0);
            for (const TSquare& square : last->Lines[std::size_t(i)])
                look(square).Turn = progress;
        }
    }
    if (last)
        look(last->Square).Spot = true;
    return looks;
}

// The overlay drawn afresh from what each square shows, in the order the marks lie over one
// another; the squares whose look changed are shown again.
void TBoardMarks::Show()
{
    const std::array<TSquareLook, 64> looks = Looks();
    const auto& last = match_.LastPlacement;
    TDrawing& overlay = surface_.Overlay();
    overlay.Clear();
    TCanvas& canvas = overlay.Canvas();
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 8; ++x)
            if (looks[IndexOf({x, y})].Shaded) {
                canvas.Brush.Color = shadedGreen;
                canvas.FillRect(SquareRect(x, y));
                SquareEdges(canvas, SquareRect(x, y), clWhite);
            }
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 8; ++x)
            if (const double turn = looks[IndexOf({x, y})].Turn; turn < 1)
                TurningDisc(canvas, SquareRect(x, y), Opponent(last->Color), turn);
    // A red spot at the disc's centre, a tenth of its area: its color stays plain to see.
    if (last) {
        const TRect square = SquareRect(last->Square.X, last->Square.Y);
        canvas.Brush.Color = clRed;
        canvas.Pen.Color = clRed;
        canvas.Pen.Width = 1;
        canvas.Ellipse(square.Left + 27, square.Top + 27, square.Left + 43, square.Top + 43);
    }
    const TSquare cursor = cursor_.Square();
    if (looks[IndexOf(cursor)].Framed)
        SquareEdges(canvas, SquareRect(cursor.X, cursor.Y), frameYellow);
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 8; ++x)
            if (looks[IndexOf({x, y})] != shown_[IndexOf({x, y})]) {
                const TRect square = SquareRect(x, y);
                surface_.Repaint({square.Left - edgeReach, square.Top - edgeReach, square.Right + edgeReach,
                                    square.Bottom + edgeReach});
            }
    shown_ = looks;
}

void TBoardMarks::Frame()
{
    if (!turning_)
        return;
    const int lines = int(match_.LastPlacement->Lines.size());
    if (int(GetTickCount() - turningSince_) >= (lines - 1) * DelayBetweenLines(lines) + turnDuration)
        EndTurning();
    else
        Show();
}

// Any input ends the turning at once, before it is handled; a key shows the cursor frame, a click
// or tap hides it, also when the focus then moves to the board by itself.
void TBoardMarks::Input(bool Key)
{
    EndTurning();
    if (keyboardCue_ != Key) {
        keyboardCue_ = Key;
        Show();
    }
}

void TBoardMarks::Resized() { EndTurning(); }

void TBoardMarks::PointerOver(std::optional<TSquare> Square)
{
    pointerSquare_ = Square;
    Show();
}
