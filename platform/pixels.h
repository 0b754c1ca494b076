// What the platform's drawing sources share: the pixel store behind a bitmap, its recorded drawing
// operations, where pixel buffers come from, and drawing an operation at any resolution.
#pragma once

#include "platform/graphics.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPen>
#include <QRect>

#include <cstddef>
#include <functional>
#include <vector>

// One drawing operation as the canvas was given it, kept to be drawn again at another resolution.
struct DrawOperation {
    enum Kind { Fill, Line, Ellipse } kind;
    int x1, y1, x2, y2;  // the rectangle, the line's two ends, or the ellipse's bounding box
    TPen pen;
    TBrush brush;

    bool operator==(const DrawOperation&) const = default;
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
    // An overlay's bitmap has no pixels of its own: its history is all of it, drawn over another.
    bool overlay = false;
    std::function<void()> changed;  // set by the image control that shows this bitmap
};

// Whether a pixel buffer of this many pixels may be had: the program's answer is always yes, and
// the test build's may be no, as when memory runs short.
bool PixelBufferAllowed(qsizetype pixels);
// Every pixel buffer the platform draws into comes from here, and is null where there is no memory
// for it: whoever asks checks before touching a pixel.
QImage NewImage(int width, int height, QImage::Format format);
QImage CopyOf(const QImage& image);
QImage ScaledOf(const QImage& image, int side);

// The bitmap's pixels, with everything drawn on it: made white first if it has none yet, and
// brought up to date with its history.
QImage& Raster(TBitmap::Pixels& pixels);

QColor ToQColor(TColor color);
TColor FromQRgb(QRgb rgb);
// Draws one operation as the canvas defines it: fast, and pixel for pixel as Qt's painter draws it.
void Draw(QImage& image, const DrawOperation& operation);
// The same with a painter of its own for the one operation: slow, and the reference for Draw.
void DrawWithPainter(QImage& image, const DrawOperation& operation);

// The operation moved to a rendering 'sx' and 'sy' device pixels a picture pixel, every coordinate
// rounded to a whole device pixel; a pen keeps one pixel at least.
DrawOperation Scaled(const DrawOperation& operation, double sx, double sy);
// The bitmap's content drawn square into 'shown', 'side' pixels a side: its operations drawn again
// at that size where they are known, else its pixels scaled. 'shown' keeps its memory when it
// already has that size and is its only user, and lets it go before asking for another; it is null
// where there is no memory for it.
void RenderAt(const TBitmap::Pixels& pixels, int side, QImage& shown);
