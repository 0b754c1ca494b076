// What the platform's own sources share about the Qt objects behind the component classes.
#pragma once

#include "platform/controls.h"
#include "platform/graphics.h"

#include <QBrush>
#include <QImage>
#include <QPen>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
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
    // image is exactly these operations, and they can draw it afresh at any size.
    std::vector<DrawOperation> history;
    bool replayable = false;
    std::function<void()> changed;  // set by the image control that shows this bitmap
};

// The bitmap's pixels, made white first if it has none yet.
QImage& Raster(TBitmap::Pixels& pixels);

QBrush ToQBrush(const TBrush& brush);
QPen ToQPen(const TPen& pen);
// Draws one operation as the canvas defines it: fast, and pixel for pixel as Qt's painter draws it.
void Draw(QImage& image, const DrawOperation& operation);
// The same with a painter of its own for the one operation: slow, and the reference for Draw.
void DrawWithPainter(QImage& image, const DrawOperation& operation);

// The bitmap's content drawn square into 'shown', 'side' pixels a side: its operations drawn again
// at that size where they are known, else its pixels scaled. 'shown' keeps its memory when it
// already has that size.
void RenderAt(const TBitmap::Pixels& pixels, int side, QImage& shown);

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
