// Bitmap, canvas and picture on a QImage, painted with QPainter and no anti-aliasing.
#include "platform/graphics.h"
#include "platform/qt_bridge.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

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
    pixels.history.clear();
    pixels.replayable = false;
}

// A redraw of the board is some eighty operations; a history far longer than any redraw is
// dropped, and the bitmap is shown scaled until its next full fill.
constexpr std::size_t historyLimit = 4096;

void Record(TBitmap::Pixels& pixels, const DrawOperation& operation)
{
    if (!pixels.replayable)
        return;
    if (pixels.history.size() == historyLimit) {
        pixels.history.clear();
        pixels.replayable = false;
        return;
    }
    pixels.history.push_back(operation);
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
    TBitmap::Pixels& pixels = owner_.pixels();
    const bool whole = rect.Left <= 0 && rect.Top <= 0 && rect.Right >= pixels.width && rect.Bottom >= pixels.height;
    if (whole && Brush.Style == bsSolid) {
        pixels.history.clear();
        pixels.replayable = true;
    }
    Record(pixels, {DrawOperation::Fill, rect.Left, rect.Top, rect.Right, rect.Bottom, Pen, Brush});
    QPainter painter(&pixels.image);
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
    Record(owner_.pixels(), {DrawOperation::Line, penX_, penY_, x, y, Pen, Brush});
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
    Record(owner_.pixels(), {DrawOperation::Ellipse, x1, y1, x2, y2, Pen, Brush});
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
    own.history = source.pixels().history;
    own.replayable = source.pixels().replayable;
    if (own.changed)
        own.changed();
}

namespace {

// A pen scaled down to less than a pixel would vanish; it keeps one pixel at least.
QPen ScaledPen(const TPen& pen, double scale)
{
    QPen scaled = ToQPen(pen);
    if (pen.Style == psSolid)
        scaled.setWidthF(std::max(1.0, std::round(pen.Width * scale)));
    return scaled;
}

}  // namespace

QImage RenderAt(const TBitmap::Pixels& pixels, int side)
{
    if (!pixels.replayable || pixels.width <= 0 || pixels.height <= 0)
        return pixels.image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage image(side, side, QImage::Format_RGB32);
    const double sx = double(side) / pixels.width;
    const double sy = double(side) / pixels.height;
    const double scale = std::min(sx, sy);
    auto x = [sx](int at) { return int(std::lround(at * sx)); };
    auto y = [sy](int at) { return int(std::lround(at * sy)); };
    // No anti-aliasing: every pixel shown has one of the picture's own colours.
    QPainter painter(&image);
    for (const DrawOperation& operation : pixels.history) {
        switch (operation.kind) {
        case DrawOperation::Fill:
            painter.fillRect(QRect(QPoint(x(operation.x1), y(operation.y1)), QPoint(x(operation.x2) - 1, y(operation.y2) - 1)),
                             ToQBrush(operation.brush));
            break;
        case DrawOperation::Line:
            painter.setPen(ScaledPen(operation.pen, scale));
            painter.drawLine(QPointF(operation.x1 * sx, operation.y1 * sy), QPointF(operation.x2 * sx, operation.y2 * sy));
            break;
        case DrawOperation::Ellipse:
            painter.setPen(ScaledPen(operation.pen, scale));
            painter.setBrush(ToQBrush(operation.brush));
            painter.drawEllipse(QRectF(operation.x1 * sx, operation.y1 * sy, (operation.x2 - operation.x1) * sx - 1,
                                       (operation.y2 - operation.y1) * sy - 1));
            break;
        }
    }
    return image;
}
