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

// A row of an RGB32 image, found without the checks that scanLine makes on every call.
QRgb* Row(uchar* bits, qsizetype bytesPerLine, int y) { return reinterpret_cast<QRgb*>(bits + y * bytesPerLine); }

// Rounding to whole pixels without a call into the maths library; coordinates here are far above
// -2^20.
int Floor(double value) { return int(value + 1048576.0) - 1048576; }
int Ceil(double value) { return -Floor(-value); }

// How far across an ellipse of semi-axis 'b' reaches at height 'dy' from its middle, as a share
// of its widest; negative above and below it.
double Reach(double dy, double b) { return std::abs(dy) < b ? std::sqrt(1 - (dy / b) * (dy / b)) : -1; }

// An ellipse inside 'box' narrowed about its upright axis to 'narrowing' of its width (1: not at
// all), aliased: a rim 'rimWidth' device pixels wide inside its edge, the rest in 'inside', and
// around it, where there is one, the background. Drawn row by row, each pixel once, so that a frame
// costs far less than a painter would.
void FillEllipse(QImage& image, const QRect& box, double narrowing, QRgb rim, int rimWidth, QRgb inside,
                 std::optional<QRgb> background = std::nullopt)
{
    const QRect clip = box & image.rect();
    const double cx = box.left() + box.width() / 2.0;
    const double cy = box.top() + box.height() / 2.0;
    const double a = std::max(box.width() * narrowing / 2, 0.5);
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
        if (background) {
            std::fill(row + left, row + outerFrom, *background);
            std::fill(row + outerTo, row + right, *background);
        }
        std::fill(row + outerFrom, row + innerFrom, rim);
        std::fill(row + innerFrom, row + innerTo, inside);
        std::fill(row + innerTo, row + outerTo, rim);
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
    frame_ = QImage();
    frame_ = CopyOf(shown);
    scale_ = scale;
    elapsed_ = now - started_;
    if (frame_.isNull())
        return;
    for (const Turning& turning : turns_)
        if (!turning.done)
            DrawTurn(turning.turn);
    DrawMarks(frame_.rect());
}

void Overlay::Release()
{
    frame_ = QImage();
    shown_ = QImage();
}

QRect Overlay::SetMarks(const std::vector<TOverlayMark>& marks)
{
    auto absent = [](const std::vector<TOverlayMark>& list, const TOverlayMark& mark) {
        return std::find(list.begin(), list.end(), mark) == list.end();
    };
    QRect changed;
    if (!frame_.isNull()) {
        for (const TOverlayMark& gone : marks_)
            if (absent(marks, gone))
                changed |= DeviceRect(gone.Bounds, scale_);
        for (const TOverlayMark& added : marks)
            if (absent(marks_, added))
                changed |= DeviceRect(added.Bounds, scale_);
    }
    marks_ = marks;
    Redraw(changed);
    return changed;
}

QRect Overlay::Start(const std::vector<TDiscTurn>& turns, std::uint32_t now)
{
    QRect changed = End();
    started_ = now;
    elapsed_ = 0;
    for (const TDiscTurn& turn : turns) {
        turns_.push_back({turn, false});
        if (!frame_.isNull()) {
            DrawTurn(turn);
            changed |= DeviceRect(turn.Bounds, scale_);
        }
    }
    return changed;
}

QRect Overlay::Advance(std::uint32_t now)
{
    QRect changed;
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
        changed |= box;
    }
    if (std::all_of(turns_.begin(), turns_.end(), [](const Turning& turning) { return turning.done; }))
        turns_.clear();
    return changed;
}

QRect Overlay::End()
{
    QRect changed;
    std::vector<Turning> ended;
    ended.swap(turns_);
    if (!frame_.isNull()) {
        for (const Turning& turning : ended) {
            if (!turning.done) {
                const QRect box = DeviceRect(turning.turn.Bounds, scale_);
                Redraw(box);
                changed |= box;
            }
        }
    }
    return changed;
}

void Overlay::Redraw(const QRect& area)
{
    const QRect clip = area & frame_.rect();
    uchar* const bits = frame_.bits();
    if (!bits)
        return;
    for (int y = clip.top(); y <= clip.bottom(); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(shown_.constScanLine(y)) + clip.left(), clip.width(),
                    Row(bits, frame_.bytesPerLine(), y) + clip.left());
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
    const int rimWidth = std::max(1, int(std::lround(turn.OutlineWidth * scale_)));
    const QRect box = DeviceRect(turn.Bounds, scale_);
    const double narrowing = std::abs(std::cos(std::numbers::pi * progress));
    const QRgb outline = Rgb(turned ? turn.ToOutline : turn.FromOutline);
    // Nearly edge-on, no face shows between the two sides of the rim: the disc is a line of its
    // outline colour, not bits of both colours.
    const bool edgeOn = box.width() * narrowing / 2 <= 2 * rimWidth;
    FillEllipse(frame_, box, narrowing, outline, rimWidth, edgeOn ? outline : Rgb(turned ? turn.ToFill : turn.FromFill),
                Rgb(turn.Background));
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
        uchar* const bits = frame_.bits();
        if (!bits)
            return;
        for (int y = clip.top(); y <= clip.bottom(); ++y) {
            QRgb* const row = Row(bits, frame_.bytesPerLine(), y);
            std::replace(row + clip.left(), row + clip.right() + 1, from, to);
        }
    }
}
