// The shown picture: the picture's rendering at the screen's resolution, and the overlay composed
// over a copy of it, only where it changed.
#include "platform/shown_picture.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
// 'inside', and around it, across 'surround' where there is one, a background. Drawn row by row,
// each pixel once, so that a frame of turning discs costs far less than a painter would; a box one
// pixel wide is a line.
struct Surround {
    QRect area;
    QRgb color;
};

void FillEllipse(QImage& image, const QRect& box, QRgb rim, int rimWidth, QRgb inside,
                 std::optional<Surround> surround = std::nullopt)
{
    const QRect clip = (surround ? surround->area | box : box) & image.rect();
    const double cx = box.left() + box.width() / 2.0;
    const double cy = box.top() + box.height() / 2.0;
    const double a = std::max(box.width() / 2.0, 0.5);
    const double b = box.height() / 2.0;
    uchar* const bits = image.bits();
    if (!bits)
        return;
    const int left = std::max(clip.left(), box.left());
    const int right = std::min(clip.right(), box.right()) + 1;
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
        if (outerFrom >= outerTo || y < box.top() || y > box.bottom())
            outerFrom = outerTo = right;
        auto [innerFrom, innerTo] = a > rimWidth && b > rimWidth ? span((a - rimWidth) * Reach(dy, b - rimWidth))
                                                                 : std::pair{outerTo, outerTo};
        if (innerFrom >= innerTo || outerFrom == outerTo)
            innerFrom = innerTo = outerTo;
        if (surround) {
            std::fill(row + clip.left(), row + outerFrom, surround->color);
            std::fill(row + outerTo, row + clip.right() + 1, surround->color);
        }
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

// Whether two rectangles share a pixel, and whether the first lies inside the second: inline, for
// they are asked often.
bool Meet(const QRect& a, const QRect& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom() &&
           !a.isEmpty() && !b.isEmpty();
}

bool Within(const QRect& a, const QRect& b)
{
    return b.left() <= a.left() && a.right() <= b.right() && b.top() <= a.top() && a.bottom() <= b.bottom();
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

QRect ShownPicture::Redraw(const QRect& area, const std::vector<DrawOperation>& overlay,
                           const std::vector<QRect>& bounds)
{
    uchar* const bits = composed_.bits();
    if (area.isEmpty() || !bits)
        return {};
    std::size_t first = 0;
    while (first < overlay.size() && !Meet(bounds[first], area))
        ++first;
    // Where an opaque fill covers the whole area first, the rendering need not show through.
    if (first == overlay.size() || overlay[first].kind != DrawOperation::Fill || !Within(area, bounds[first]))
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(rendering_.constScanLine(y)) + area.left(), area.width(),
                        Row(bits, composed_.bytesPerLine(), y) + area.left());
    for (std::size_t i = first; i < overlay.size(); ++i) {
        if (!Meet(bounds[i], area))
            continue;
        // A fill that an ellipse inside it follows is drawn with it, each pixel once.
        const DrawOperation& operation = overlay[i];
        if (operation.kind == DrawOperation::Fill && i + 1 < overlay.size() &&
            overlay[i + 1].kind == DrawOperation::Ellipse && Within(bounds[i + 1], bounds[i])) {
            const DrawOperation& ellipse = overlay[i + 1];
            FillEllipse(composed_, bounds[i + 1], ToQColor(ellipse.pen.Color).rgb(), ellipse.pen.Width,
                        ToQColor(ellipse.brush.Color).rgb(), Surround{bounds[i], ToQColor(operation.brush.Color).rgb()});
            ++i;
            continue;
        }
        DrawOver(operation);
    }
    return area;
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
    std::vector<DrawOperation>& wanted = wanted_;
    wanted.clear();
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
        composedOverlay_.swap(wanted);
        return composed_.rect();
    }
    // What changed: each operation unlike the one drawn in its place, and each with none there.
    std::vector<QRect> wantedBounds, areas;
    wantedBounds.reserve(wanted.size());
    for (const DrawOperation& operation : wanted)
        wantedBounds.push_back(Bounds(operation));
    std::vector<QRect> bounds = wantedBounds;
    for (std::size_t i = 0; i < std::max(wanted.size(), composedOverlay_.size()); ++i) {
        const bool drawn = i < composedOverlay_.size();
        if (drawn)
            bounds.push_back(Bounds(composedOverlay_[i]));
        if (drawn && i < wanted.size() && wanted[i] == composedOverlay_[i])
            continue;
        if (i < wanted.size())
            areas.push_back(wantedBounds[i]);
        if (drawn)
            areas.push_back(bounds.back());
    }
    // Each area takes in the whole of every operation that reaches into it, and areas that meet
    // become one, so that drawing the operations in an area again, in order, over the rendering
    // leaves it as a full composition would, and nothing outside the areas need be drawn.
    for (bool grown = !areas.empty(); grown;) {
        grown = false;
        for (QRect& area : areas)
            for (const QRect& operation : bounds)
                if (Meet(operation, area) && !Within(operation, area)) {
                    area |= operation;
                    grown = true;
                }
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = areas.size(); j-- > i + 1;)
                if (Meet(areas[i], areas[j])) {
                    areas[i] |= areas[j];
                    areas.erase(areas.begin() + std::ptrdiff_t(j));
                    grown = true;
                }
    }
    QRect changed;
    for (const QRect& area : areas)
        changed |= Redraw(area & composed_.rect(), wanted, wantedBounds);
    composedOverlay_.swap(wanted);
    return changed;
}
