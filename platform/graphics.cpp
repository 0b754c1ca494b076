// Canvas, drawing and bitmap: the canvas records what it is given, for the painter of whoever
// shows the drawing.
#include "platform/graphics.h"

#include <algorithm>
#include <utility>

TRect Reach(const TDrawOperation& operation)
{
    // A line's pen and caps reach beyond its ends; an empty ellipse is drawn a pixel wide.
    const int reach = operation.Kind == TDrawOperation::Line ? operation.Pen.Width : 1;
    return {std::min(operation.X1, operation.X2) - reach, std::min(operation.Y1, operation.Y2) - reach,
            std::max(operation.X1, operation.X2) + reach + 1, std::max(operation.Y1, operation.Y2) + reach + 1};
}

// Outside the areas of the operations that are not in the common run, only the run's operations
// draw, in the same order on both sides.
std::vector<TRect> AreasThatDiffer(const std::vector<TDrawOperation>& before, const std::vector<TDrawOperation>& after)
{
    const std::size_t rows = before.size() + 1;
    const std::size_t columns = after.size() + 1;
    // common[i * columns + j]: the longest common run of before[i..] and after[j..].
    std::vector<int> common(rows * columns, 0);
    for (std::size_t i = before.size(); i-- > 0;)
        for (std::size_t j = after.size(); j-- > 0;)
            common[i * columns + j] = before[i] == after[j]
                                          ? common[(i + 1) * columns + j + 1] + 1
                                          : std::max(common[(i + 1) * columns + j], common[i * columns + j + 1]);
    std::vector<TRect> areas;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < before.size() || j < after.size()) {
        if (i < before.size() && j < after.size() && before[i] == after[j]) {
            ++i;
            ++j;
        } else if (j == after.size() || (i < before.size() && common[(i + 1) * columns + j] >= common[i * columns + j + 1])) {
            areas.push_back(Reach(before[i++]));
        } else {
            areas.push_back(Reach(after[j++]));
        }
    }
    return areas;
}

void TDrawing::Add(const TDrawOperation& operation)
{
    operations_.push_back(operation);
    if (canvas_.OnChange)
        canvas_.OnChange(&canvas_);
}

void TDrawing::Replace(std::vector<TDrawOperation> operations)
{
    operations_ = std::move(operations);
    if (canvas_.OnChange)
        canvas_.OnChange(&canvas_);
}

void TBitmap::SetWidth(int width)
{
    drawing_.width_ = width;
    Clear();
}

void TBitmap::SetHeight(int height)
{
    drawing_.height_ = height;
    Clear();
}

void TBitmap::Assign(const TBitmap& source)
{
    drawing_.width_ = source.Width();
    drawing_.height_ = source.Height();
    drawing_.Replace(source.Operations());
}

void TBitmap::Clear()
{
    // White is where every bitmap starts, drawn like anything else.
    std::vector<TDrawOperation> white;
    if (Width() > 0 && Height() > 0)
        white.push_back({TDrawOperation::Fill, 0, 0, Width(), Height(), TPen{}, TBrush{clWhite}});
    drawing_.Replace(std::move(white));
}

void TCanvas::FillRect(const TRect& rect)
{
    // A fill of the whole area leaves nothing of what was drawn before.
    const bool hasArea = owner_.width_ > 0 && owner_.height_ > 0;
    if (hasArea && rect.Left <= 0 && rect.Top <= 0 && rect.Right >= owner_.width_ && rect.Bottom >= owner_.height_)
        owner_.operations_.clear();
    owner_.Add({TDrawOperation::Fill, rect.Left, rect.Top, rect.Right, rect.Bottom, TPen{}, Brush});
}

void TCanvas::MoveTo(int x, int y)
{
    penX_ = x;
    penY_ = y;
}

void TCanvas::LineTo(int x, int y)
{
    owner_.Add({TDrawOperation::Line, penX_, penY_, x, y, Pen, TBrush{}});
    penX_ = x;
    penY_ = y;
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) { owner_.Add({TDrawOperation::Ellipse, x1, y1, x2, y2, Pen, Brush}); }
