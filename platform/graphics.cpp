// Bitmap, canvas and picture: the canvas records what it is given, for the painter of whoever shows
// the bitmap.
#include "platform/graphics.h"

void TBitmap::SetWidth(int width)
{
    width_ = width;
    Clear();
}

void TBitmap::SetHeight(int height)
{
    height_ = height;
    Clear();
}

void TBitmap::Assign(const TBitmap& source)
{
    width_ = source.width_;
    height_ = source.height_;
    operations_ = source.operations_;
    Changed();
}

void TBitmap::Clear()
{
    operations_.clear();
    // White is where every bitmap starts, drawn like anything else.
    if (width_ > 0 && height_ > 0)
        operations_.push_back({TDrawOperation::Fill, 0, 0, width_, height_, TPen{}, TBrush{clWhite}});
    Changed();
}

void TBitmap::Changed()
{
    if (OnDrawn)
        OnDrawn();
}

void TCanvas::FillRect(const TRect& rect)
{
    // A fill of the whole bitmap leaves nothing of what was drawn before.
    const bool hasArea = owner_.width_ > 0 && owner_.height_ > 0;
    if (hasArea && rect.Left <= 0 && rect.Top <= 0 && rect.Right >= owner_.width_ && rect.Bottom >= owner_.height_)
        owner_.operations_.clear();
    Draw({TDrawOperation::Fill, rect.Left, rect.Top, rect.Right, rect.Bottom, Pen, Brush});
}

void TCanvas::MoveTo(int x, int y)
{
    penX_ = x;
    penY_ = y;
}

void TCanvas::LineTo(int x, int y)
{
    Draw({TDrawOperation::Line, penX_, penY_, x, y, Pen, Brush});
    penX_ = x;
    penY_ = y;
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) { Draw({TDrawOperation::Ellipse, x1, y1, x2, y2, Pen, Brush}); }

void TCanvas::Draw(const TDrawOperation& operation)
{
    owner_.operations_.push_back(operation);
    owner_.Changed();
    if (OnChange)
        OnChange(this);
}
