// What the platform's own sources share about the Qt objects behind the component classes.
#pragma once

#include "platform/controls.h"
#include "platform/graphics.h"

#include <QBrush>
#include <QIcon>
#include <QImage>
#include <QPen>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One drawing operation as the canvas was given it, kept to be drawn again at another resolution.
struct DrawOperation {
    enum Kind { Fill, Line, Ellipse } kind;
    int x1, y1, x2, y2;  // the rectangle, the line's two ends, or the ellipse's bounding box
    TPen pen;
    TBrush brush;
};

struct TBitmap::Pixels {
    // Kept apart from the image, which cannot hold a size with one side still 0.
    int width = 0;
    int height = 0;
    // Null while the bitmap is still all white, as a new one is: a bitmap never drawn on, like the
    // template the picture is copied from, then holds no pixels at all.
    QImage image;
    // Everything drawn since the whole bitmap was last filled, while 'replayable' holds: then the
    // bitmap is exactly these operations, and they can draw it afresh at any size. Its pixels are
    // drawn only when they are read, from the first operation not yet 'drawn' into the image.
    std::vector<DrawOperation> history;
    bool replayable = false;
    std::size_t drawn = 0;
    std::function<void()> changed;  // set by the image control that shows this bitmap
};

// Every pixel buffer the platform draws into comes from here, and is null where there is no memory
// for it: whoever asks checks before touching a pixel.
QImage NewImage(int width, int height, QImage::Format format);
QImage CopyOf(const QImage& image);
QImage ScaledOf(const QImage& image, int side);
// For tests: buffers of more than 'largest' pixels fail, as when memory runs short, and so does
// every one after the next 'count'.
struct PixelBufferLimit {
    qsizetype largest;
    int count;
};
void LimitPixelBuffers(std::optional<PixelBufferLimit> limit);

// The bitmap's pixels, with everything drawn on it: made white first if it has none yet, and
// brought up to date with its history.
QImage& Raster(TBitmap::Pixels& pixels);

QBrush ToQBrush(const TBrush& brush);
QPen ToQPen(const TPen& pen);
// Draws one operation as the canvas defines it: fast, and pixel for pixel as Qt's painter draws it.
void Draw(QImage& image, const DrawOperation& operation);
// The same with a painter of its own for the one operation: slow, and the reference for Draw.
void DrawWithPainter(QImage& image, const DrawOperation& operation);

// The bitmap's content drawn square into 'shown', 'side' pixels a side: its operations drawn again
// at that size where they are known, else its pixels scaled. 'shown' keeps its memory when it
// already has that size and is its only user, and lets it go before asking for another; it is null
// where there is no memory for it.
void RenderAt(const TBitmap::Pixels& pixels, int side, QImage& shown);

// A rectangle of the picture on its rendering at 'scale' device pixels a picture pixel, rounded as
// the rendering rounds every coordinate.
QRect DeviceRect(const TRect& rect, double scale);

// Milliseconds on the clock that animations follow: the tick count, unless a test holds it.
std::uint32_t AnimationTime();
void HoldAnimationTime(std::optional<std::uint32_t> time);

// What an image control shows: the picture's rendering with its marks and turning discs drawn over
// it. Each change answers a rectangle of device pixels around all it changed.
class Overlay {
public:
    // Draws everything over a copy of the rendering; where there is no memory for the copy, the
    // rendering shows bare until Compose is called again.
    void Compose(const QImage& shown, double scale, std::uint32_t now);
    bool composed() const { return !frame_.isNull(); }
    const QImage& frame() const { return composed() ? frame_ : shown_; }
    // Lets go of the rendering and the copy, so that a new rendering can have their memory.
    void Release();
    QRect SetMarks(const std::vector<TOverlayMark>& marks);
    QRect Start(const std::vector<TDiscTurn>& turns, std::uint32_t now);
    // The animation ends by itself once every disc has turned.
    QRect Advance(std::uint32_t now);
    QRect End();
    bool animating() const { return !turns_.empty(); }

private:
    struct Turning {
        TDiscTurn turn;
        bool done;
    };
    // The area as the rendering shows it, with whatever is over it there drawn again.
    void Redraw(const QRect& area);
    void DrawTurn(const TDiscTurn& turn);
    void DrawMarks(const QRect& area);

    QImage shown_;
    QImage frame_;
    double scale_ = 0;
    std::vector<TOverlayMark> marks_;
    std::vector<Turning> turns_;
    std::uint32_t started_ = 0;
    std::uint32_t elapsed_ = 0;  // since the animation started, as last drawn
};

// The frame due now, as the image control's frame timer delivers it.
void DeliverAnimationFrame(TImage& image);

// What a widget shows screen readers as its parts: cells in rows of 'columns', each with a name,
// one of them the cursor (-1: none).
struct AccessibleCells {
    int columns = 0;
    std::vector<QString> names;
    int cursor = -1;
};

class CellGrid {
public:
    virtual ~CellGrid() = default;
    virtual const AccessibleCells& Cells() const = 0;
    // The cell's area in the widget's own coordinates.
    virtual QRect CellRect(int index) const = 0;
    // What the widget reads as its state. Qt's own descriptions are not used: Qt 6.4 tells each
    // change of one to screen readers without its text, and Orca fails on that.
    virtual QString Description() const = 0;
};

// Makes screen readers see our widgets as what they are: the window as the frame that is active
// while it has the focus, panels as panels, and a CellGrid widget's cells as its parts.
void ExposeAccessibly();
// Tells a screen reader that this cell of a CellGrid widget has the focus, while the widget has it.
void FocusCell(QWidget& owner, int index);
// Tells a screen reader 'text' as a notice from the window, while it is the active window.
void Notify(QWidget& window, const QString& text);

// An icon of 'small' and the image files under the resource folder, each read when its size is
// first asked for.
QIcon IconWithResources(const QPixmap& small, const QString& folder);

struct TControl::Widget {
    QPointer<QWidget> widget;
};

std::unique_ptr<TControl::Widget> Wrap(QWidget* widget);
QWidget* WidgetOf(TControl& control);

QString ToQString(const std::string& text);
std::string ToStdString(const QString& text);

// The keys controls report, with their codes; Enter reports as Return.
inline constexpr std::pair<Qt::Key, std::uint16_t> KeyCodes[] = {
    {Qt::Key_Tab, VK_TAB},       {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_End, VK_END},       {Qt::Key_Home, VK_HOME},     {Qt::Key_Left, VK_LEFT},    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},
};

QColor ToQColor(TColor color);
TColor FromQRgb(QRgb rgb);
