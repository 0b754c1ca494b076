// The shown picture: the picture's rendering at the screen's resolution, and the overlay composed
// over a copy of it, only where it changed.
#include "platform/shown_picture.h"

#include <algorithm>
#include <cmath>

namespace {

// A row of an RGB32 image, found without the checks that scanLine makes on every call.
QRgb* Row(uchar* bits, qsizetype bytesPerLine, int y) { return reinterpret_cast<QRgb*>(bits + y * bytesPerLine); }

// Rounding to whole pixels without a call into the maths library; coordinates here are far above
// -2^20.
int Floor(double value) { return int(value + 1048576.0) - 1048576; }
int Ceil(double value) { return -Floor(-value); }

// How far across an ellipse of semi-axis 'b' reaches at height 'dy' from its middle, as a share
// of its widest; negative above and below it.
double Reach(double dy, double b) { return std::abs(dy) < b ? std::sqrt(1 - (dy / b) * (dy / b)) : -1; }

// An ellipse filling 'box', aliased: a rim 'rimWidth' pixels wide inside its edge, the rest in
// 'inside'. Drawn row by row, each pixel once, so that a frame of turning discs costs far less than
// a painter would; a box one pixel wide is a line.
void FillEllipse(QImage& image, const QRect& box, QRgb rim, int rimWidth, QRgb inside)
{
    const QRect clip = box & image.rect();
    const double cx = box.left() + box.width() / 2.0;
    const double cy = box.top() + box.height() / 2.0;
    const double a = std::max(box.width() / 2.0, 0.5);
    const double b = box.height() / 2.0;
    uchar* const bits = image.bits();
    if (!bits)
        return;
    const int left = clip.left();
    const int right = clip.right() + 1;
    // The pixels whose centres lie within 'half' of the middle, as [from, to).
    auto span = [cx, left, right](double half) {
        if (half < 0)
            return std::pair{right, right};
        return std::pair{std::clamp(Ceil(cx - half - 0.5), left, right), std::clamp(Floor(cx + half - 0.5) + 1, left, right)};
    };
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        QRgb* const row = Row(bits, image.bytesPerLine(), y);
        const double dy = y + 0.5 - cy;
        auto [outerFrom, outerTo] = span(a * Reach(dy, b));
        if (outerFrom >= outerTo)
            outerFrom = outerTo = right;
        auto [innerFrom, innerTo] = a > rimWidth && b > rimWidth ? span((a - rimWidth) * Reach(dy, b - rimWidth))
                                                                 : std::pair{outerTo, outerTo};
        if (innerFrom >= innerTo)
            innerFrom = innerTo = outerTo;
        std::fill(row + outerFrom, row + innerFrom, rim);
        std::fill(row + innerFrom, row + innerTo, inside);
        std::fill(row + innerTo, row + outerTo, rim);
    }
}

void FillRows(QImage& image, const QRect& area, QRgb color)
{
    const QRect clip = area & image.rect();
    uchar* const bits = image.bits();
    if (!bits)
        return;
    for (int y = clip.top(); y <= clip.bottom(); ++y)
        std::fill_n(Row(bits, image.bytesPerLine(), y) + clip.left(), clip.width(), color);
}

}  // namespace

void ShownPicture::Render(const TBitmap::Pixels& picture, int deviceSide, int side)
{
    Release();
    const int lowest = std::max(1, std::min(side, deviceSide) / 8);
    for (int wanted = deviceSide;; wanted = std::max(lowest, wanted / 2)) {
        RenderAt(picture, wanted, rendering_);
        if (!rendering_.isNull() || wanted == lowest)
            return;
    }
}

void ShownPicture::Release()
{
    composed_ = QImage();
    rendering_ = QImage();
    composedOverlay_.clear();
}

QRect ShownPicture::Bounds(const DrawOperation& operation) const
{
    const QRect box(QPoint(std::min(operation.x1, operation.x2), std::min(operation.y1, operation.y2)),
                    QPoint(std::max(operation.x1, operation.x2) - 1, std::max(operation.y1, operation.y2) - 1));
    switch (operation.kind) {
    case DrawOperation::Fill:
        return box;
    case DrawOperation::Ellipse:
        return box.adjusted(0, 0, box.width() > 0 ? 0 : 1, box.height() > 0 ? 0 : 1);
    case DrawOperation::Line:
        break;
    }
    // A line's pen and caps reach beyond its ends.
    const int reach = operation.pen.Width + 1;
    return box.adjusted(-reach, -reach, reach + 1, reach + 1);
}

void ShownPicture::DrawOver(const DrawOperation& operation)
{
    switch (operation.kind) {
    case DrawOperation::Fill:
        FillRows(composed_, Bounds(operation), ToQColor(operation.brush.Color).rgb());
        return;
    case DrawOperation::Ellipse:
        FillEllipse(composed_, Bounds(operation), ToQColor(operation.pen.Color).rgb(), operation.pen.Width,
                    ToQColor(operation.brush.Color).rgb());
        return;
    case DrawOperation::Line:
        Draw(composed_, operation);
        return;
    }
}

QRect ShownPicture::Compose(const std::vector<DrawOperation>& overlay, int pictureWidth)
{
    if (rendering_.isNull() || pictureWidth <= 0)
        return {};
    const double scale = double(rendering_.width()) / pictureWidth;
    std::vector<DrawOperation> wanted;
    wanted.reserve(overlay.size());
    for (const DrawOperation& operation : overlay)
        wanted.push_back(Scaled(operation, scale, scale));
    if (composed_.isNull() || scale != scale_) {
        composed_ = QImage();
        composed_ = CopyOf(rendering_);
        composedOverlay_.clear();
        scale_ = scale;
        if (composed_.isNull())
            return {};
        for (const DrawOperation& operation : wanted)
            DrawOver(operation);
        composedOverlay_ = std::move(wanted);
        return composed_.rect();
    }
    // What changed: each operation unlike the one drawn in its place, and each with none there.
    QRect changed;
    for (std::size_t i = 0; i < std::max(wanted.size(), composedOverlay_.size()); ++i) {
        const bool same = i < wanted.size() && i < composedOverlay_.size() && wanted[i] == composedOverlay_[i];
        if (!same && i < wanted.size())
            changed |= Bounds(wanted[i]);
        if (!same && i < composedOverlay_.size())
            changed |= Bounds(composedOverlay_[i]);
    }
    // The area takes in the whole of every operation that reaches into it, so that drawing all of
    // those again, in order, over the rendering leaves it as a full composition would.
    for (bool grown = !changed.isEmpty(); grown;) {
        grown = false;
        for (const auto* operations : {&wanted, &composedOverlay_}) {
            for (const DrawOperation& operation : *operations) {
                const QRect bounds = Bounds(operation);
                if (bounds.intersects(changed) && !changed.contains(bounds)) {
                    changed |= bounds;
                    grown = true;
                }
            }
        }
    }
    changed &= composed_.rect();
    uchar* const bits = composed_.bits();
    if (!changed.isEmpty() && bits) {
        for (int y = changed.top(); y <= changed.bottom(); ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(rendering_.constScanLine(y)) + changed.left(), changed.width(),
                        Row(bits, composed_.bytesPerLine(), y) + changed.left());
        for (const DrawOperation& operation : wanted)
            if (Bounds(operation).intersects(changed))
                DrawOver(operation);
    }
    composedOverlay_ = std::move(wanted);
    return changed;
}
