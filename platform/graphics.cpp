// Bitmap, canvas and picture on a QImage, painted with QPainter and no anti-aliasing.
#include "platform/graphics.h"
#include "platform/qt_bridge.h"

#include <QPainter>

QColor ToQColor(TColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor FromQRgb(QRgb rgb) { return TColor(qRed(rgb)) | TColor(qGreen(rgb)) << 8 | TColor(qBlue(rgb)) << 16; }

namespace {

QBrush ToQBrush(const TBrush& brush)
{
    return brush.Style == bsSolid ? QBrush(ToQColor(brush.Color)) : QBrush(Qt::NoBrush);
}

QPen ToQPen(const TPen& pen)
{
    if (pen.Style != psSolid)
        return QPen(Qt::NoPen);
    return QPen(QBrush(ToQColor(pen.Color)), pen.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace

TBitmap::TBitmap() : pixels_(std::make_unique<Pixels>()), canvas_(*this) {}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const { return pixels_->width; }

int TBitmap::Height() const { return pixels_->height; }

namespace {

void Resize(TBitmap::Pixels& pixels, int width, int height)
{
    pixels.width = width;
    pixels.height = height;
    pixels.image = QImage(width, height, QImage::Format_RGB32);
    pixels.image.fill(Qt::white);
}

}  // namespace

void TBitmap::SetWidth(int width) { Resize(*pixels_, width, pixels_->height); }

void TBitmap::SetHeight(int height) { Resize(*pixels_, pixels_->width, height); }

void TCanvas::Changed()
{
    if (owner_.pixels().changed)
        owner_.pixels().changed();
    if (OnChange)
        OnChange(this);
}

void TCanvas::FillRect(const TRect& rect)
{
    QPainter painter(&owner_.pixels().image);
    painter.fillRect(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top), ToQBrush(Brush));
    painter.end();
    Changed();
}

void TCanvas::MoveTo(int x, int y)
{
    penX_ = x;
    penY_ = y;
}

void TCanvas::LineTo(int x, int y)
{
    QPainter painter(&owner_.pixels().image);
    painter.setPen(ToQPen(Pen));
    painter.drawLine(penX_, penY_, x, y);
    painter.end();
    penX_ = x;
    penY_ = y;
    Changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    QPainter painter(&owner_.pixels().image);
    painter.setPen(ToQPen(Pen));
    painter.setBrush(ToQBrush(Brush));
    // An aliased outline covers one pixel beyond the rectangle's width, hence the - 1.
    painter.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    painter.end();
    Changed();
}

TColor TCanvas::Pixels(int x, int y) const
{
    return FromQRgb(owner_.pixels().image.pixel(x, y));
}

void TPicture::Assign(const TBitmap& source)
{
    TBitmap::Pixels& own = bitmap_.pixels();
    own.width = source.Width();
    own.height = source.Height();
    own.image = source.pixels().image.copy();
    if (own.changed)
        own.changed();
}
