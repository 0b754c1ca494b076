// What an image control shows over its picture: marks and turning discs, composed at the screen's
// resolution with the picture's rendering into the image that is shown.
#include "platform/qt_bridge.h"
#include "platform/system.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

std::optional<std::uint32_t> heldTime;

// The pixels of one row whose centres lie within 'half' of 'centre', in one colour.
void Span(QRgb* row, double centre, double half, int left, int right, QRgb colour)
{
    const int from = std::max(left, int(std::ceil(centre - half - 0.5)));
    const int to = std::min(right, int(std::floor(centre + half - 0.5)));
    if (from <= to)
        std::fill(row + from, row + to + 1, colour);
}

// How far across an ellipse of semi-axis 'b' reaches at height 'dy' from its middle, as a share
// of its widest; negative above and below it.
double Reach(double dy, double b) { return std::abs(dy) < b ? std::sqrt(1 - (dy / b) * (dy / b)) : -1; }

// An ellipse inside 'box' narrowed about its upright axis to 'narrowing' of its width (1: not at
// all), aliased: a rim 'rimWidth' device pixels wide inside its edge, the rest in 'inside'.
// Drawn row by row, so that a frame costs far less than a painter would.
void FillEllipse(QImage& image, const QRect& box, double narrowing, QRgb rim, int rimWidth, QRgb inside)
{
    const QRect clip = box & image.rect();
    const double cx = box.left() + box.width() / 2.0;
    const double cy = box.top() + box.height() / 2.0;
    const double a = std::max(box.width() * narrowing / 2, 0.5);
    const double b = box.height() / 2.0;
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double dy = y + 0.5 - cy;
        Span(row, cx, a * Reach(dy, b), clip.left(), clip.right(), rim);
        if (a > rimWidth && b > rimWidth)
            Span(row, cx, (a - rimWidth) * Reach(dy, b - rimWidth), clip.left(), clip.right(), inside);
    }
}

QRgb Rgb(TColor color) { return ToQColor(color).rgb(); }

}  // namespace

std::uint32_t AnimationTime() { return heldTime ? *heldTime : GetTickCount(); }

void HoldAnimationTime(std::optional<std::uint32_t> time) { heldTime = time; }

TColor ShadeOf(TColor color)
{
    auto lighter = [color](int shift) { return TColor(((color >> shift & 0xFF) * 3 + 0xFF) / 4) << shift; };
    return lighter(0) | lighter(8) | lighter(16);
}

QRect DeviceRect(const TRect& rect, double scale)
{
    auto at = [scale](int coordinate) { return int(std::lround(coordinate * scale)); };
    return QRect(QPoint(at(rect.Left), at(rect.Top)), QPoint(at(rect.Right) - 1, at(rect.Bottom) - 1));
}

void Overlay::Compose(const QImage& shown, double scale, std::uint32_t now)
{
    shown_ = shown;
    frame_ = shown;
    scale_ = scale;
    elapsed_ = now - started_;
    for (const Turning& turning : turns_)
        if (!turning.done)
            DrawTurn(turning.turn);
    DrawMarks(frame_.rect());
}

QRegion Overlay::SetMarks(const std::vector<TOverlayMark>& marks)
{
    auto absent = [](const std::vector<TOverlayMark>& list, const TOverlayMark& mark) {
        return std::find(list.begin(), list.end(), mark) == list.end();
    };
    QRegion changed;
    if (!frame_.isNull()) {
        for (const TOverlayMark& gone : marks_)
            if (absent(marks, gone))
                changed += DeviceRect(gone.Bounds, scale_);
        for (const TOverlayMark& added : marks)
            if (absent(marks_, added))
                changed += DeviceRect(added.Bounds, scale_);
    }
    marks_ = marks;
    for (const QRect& rect : changed)
        Redraw(rect);
    return changed;
}

QRegion Overlay::Start(const std::vector<TDiscTurn>& turns, std::uint32_t now)
{
    QRegion changed = End();
    started_ = now;
    elapsed_ = 0;
    for (const TDiscTurn& turn : turns) {
        turns_.push_back({turn, false});
        if (!frame_.isNull()) {
            DrawTurn(turn);
            changed += DeviceRect(turn.Bounds, scale_);
        }
    }
    return changed;
}

QRegion Overlay::Advance(std::uint32_t now)
{
    QRegion changed;
    elapsed_ = now - started_;
    for (Turning& turning : turns_) {
        const TDiscTurn& turn = turning.turn;
        if (turning.done || elapsed_ < std::uint32_t(turn.Start))
            continue;
        turning.done = elapsed_ >= std::uint32_t(turn.Start + turn.Duration);
        if (frame_.isNull())
            continue;
        const QRect box = DeviceRect(turn.Bounds, scale_);
        if (turning.done)
            Redraw(box);
        else
            DrawTurn(turn);
        changed += box;
    }
    if (std::all_of(turns_.begin(), turns_.end(), [](const Turning& turning) { return turning.done; }))
        turns_.clear();
    return changed;
}

QRegion Overlay::End()
{
    QRegion changed;
    std::vector<Turning> ended;
    ended.swap(turns_);
    if (!frame_.isNull()) {
        for (const Turning& turning : ended) {
            if (!turning.done) {
                const QRect box = DeviceRect(turning.turn.Bounds, scale_);
                Redraw(box);
                changed += box;
            }
        }
    }
    return changed;
}

void Overlay::Redraw(const QRect& area)
{
    const QRect clip = area & frame_.rect();
    for (int y = clip.top(); y <= clip.bottom(); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(shown_.constScanLine(y)) + clip.left(), clip.width(),
                    reinterpret_cast<QRgb*>(frame_.scanLine(y)) + clip.left());
    for (const Turning& turning : turns_)
        if (!turning.done && DeviceRect(turning.turn.Bounds, scale_).intersects(clip))
            DrawTurn(turning.turn);
    DrawMarks(clip);
}

void Overlay::DrawTurn(const TDiscTurn& turn)
{
    const std::uint32_t start = std::uint32_t(turn.Start);
    const double progress =
        elapsed_ < start ? 0 : std::min(1.0, double(elapsed_ - start) / std::max(turn.Duration, 1));
    const bool turned = progress >= 0.5;
    const QRect box = DeviceRect(turn.Bounds, scale_);
    const QRect clip = box & frame_.rect();
    const QRgb background = Rgb(turn.Background);
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(frame_.scanLine(y));
        std::fill(row + clip.left(), row + clip.right() + 1, background);
    }
    const int rimWidth = std::max(1, int(std::lround(turn.OutlineWidth * scale_)));
    FillEllipse(frame_, box, std::abs(std::cos(std::numbers::pi * progress)),
                Rgb(turned ? turn.ToOutline : turn.FromOutline), rimWidth, Rgb(turned ? turn.ToFill : turn.FromFill));
}
void Overlay::DrawMarks(const QRect& area)
{
    for (const TOverlayMark& mark : marks_) {
        const QRect box = DeviceRect(mark.Bounds, scale_);
        if (!box.intersects(area))
            continue;
        if (mark.Kind == TOverlayMark::Spot) {
            FillEllipse(frame_, box, 1, Rgb(mark.Color), 0, Rgb(mark.Color));
            continue;
        }
        const QRect clip = box & area & frame_.rect();
        const QRgb from = Rgb(mark.Color);
        const QRgb to = Rgb(ShadeOf(mark.Color));
        for (int y = clip.top(); y <= clip.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(frame_.scanLine(y));
            std::replace(row + clip.left(), row + clip.right() + 1, from, to);
        }
    }
}
