// Drawing operations into RGB32 images, fast: lines and ellipses are copied from cached
// renderings of the same shape, pen and brush instead of being drawn each time.
#include "platform/pixels.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <new>
#include <tuple>
#include <vector>

QImage NewImage(int width, int height, QImage::Format format)
{
    return PixelBufferAllowed(qsizetype(width) * height) ? QImage(width, height, format) : QImage();
}

QImage CopyOf(const QImage& image)
{
    return PixelBufferAllowed(qsizetype(image.width()) * image.height()) ? image.copy() : QImage();
}

QImage ScaledOf(const QImage& image, int side)
{
    return PixelBufferAllowed(qsizetype(side) * side)
               ? image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
               : QImage();
}

namespace {

QBrush ToQBrush(const TBrush& brush) { return QBrush(ToQColor(brush.Color)); }

QPen ToQPen(const TPen& pen)
{
    return QPen(QBrush(ToQColor(pen.Color)), pen.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace

void DrawWithPainter(QImage& image, const DrawOperation& operation)
{
    QPainter painter(&image);
    switch (operation.kind) {
    case DrawOperation::Fill:
        painter.fillRect(QRect(operation.x1, operation.y1, operation.x2 - operation.x1, operation.y2 - operation.y1),
                         ToQBrush(operation.brush));
        break;
    case DrawOperation::Line:
        painter.setPen(ToQPen(operation.pen));
        painter.drawLine(operation.x1, operation.y1, operation.x2, operation.y2);
        break;
    case DrawOperation::Ellipse:
        painter.setPen(ToQPen(operation.pen));
        painter.setBrush(ToQBrush(operation.brush));
        // An aliased outline covers one pixel beyond the rectangle's width, hence the - 1.
        painter.drawEllipse(
            QRect(operation.x1, operation.y1, operation.x2 - operation.x1 - 1, operation.y2 - operation.y1 - 1));
        break;
    }
}

namespace {

void FillSolid(QImage& image, const QRect& rect, const QColor& color)
{
    if (rect.contains(image.rect()))
        image.fill(color);
    else
        QPainter(&image).fillRect(rect, color);
}

// A line or an ellipse drawn once with Qt's painter on a transparent image. Aliased drawing at
// whole-pixel positions is the same shape wherever it is drawn, so copying its opaque runs to
// another place gives exactly the pixels the painter would have drawn there.
struct Sprite {
    struct Run {
        int y, x, length;
        std::size_t first;  // the run's first pixel in 'pixels'
    };
    int originX = 0;  // where the operation's reference point lies in the sprite
    int originY = 0;
    std::vector<Run> runs;
    std::vector<QRgb> pixels;
};

Sprite MakeSprite(const DrawOperation& shape)
{
    const int margin = std::max(shape.pen.Width, 1) + 2;
    const int dx = shape.x2 - shape.x1;
    const int dy = shape.y2 - shape.y1;
    Sprite sprite;
    sprite.originX = margin + (shape.kind == DrawOperation::Line ? std::max(0, -dx) : 0);
    sprite.originY = margin + (shape.kind == DrawOperation::Line ? std::max(0, -dy) : 0);
    QImage image = NewImage(std::abs(dx) + 2 * margin + 1, std::abs(dy) + 2 * margin + 1, QImage::Format_ARGB32);
    if (image.isNull())
        throw std::bad_alloc();
    image.fill(Qt::transparent);
    DrawOperation placed = shape;
    placed.x1 = sprite.originX;
    placed.y1 = sprite.originY;
    placed.x2 = sprite.originX + dx;
    placed.y2 = sprite.originY + dy;
    DrawWithPainter(image, placed);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            if (qAlpha(row[x]) == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && qAlpha(row[x]) != 0)
                ++x;
            sprite.runs.push_back({y, start, x - start, sprite.pixels.size()});
            sprite.pixels.insert(sprite.pixels.end(), row + start, row + x);
        }
    }
    return sprite;
}

void Stamp(QImage& image, const Sprite& sprite, int x, int y)
{
    const int width = image.width();
    const int height = image.height();
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    // Null when the image was shared and there is no memory for a copy of its own.
    QRgb* const bits = reinterpret_cast<QRgb*>(image.bits());
    if (!bits)
        return;
    for (const Sprite::Run& run : sprite.runs) {
        const int ty = y - sprite.originY + run.y;
        if (ty < 0 || ty >= height)
            continue;
        const int left = x - sprite.originX + run.x;
        const int from = std::max(left, 0);
        const int to = std::min(left + run.length, width);
        if (from >= to)
            continue;
        std::memcpy(bits + ty * stride + from, sprite.pixels.data() + run.first + (from - left),
                    std::size_t(to - from) * sizeof(QRgb));
    }
}

using SpriteKey = std::tuple<int, int, int, TColor, int, TColor>;

// A picture needs a handful of sprites; the cache is emptied should it ever hold many more.
constexpr std::size_t spriteLimit = 64;
// Larger shapes are drawn with the painter each time.
constexpr int spriteSideLimit = 2048;

// The sprite for a shape drawn before, or null the first time: making a sprite costs more than
// drawing the shape once, and a shape drawn only once, as at start-up, never needs one. Null too
// when there is no memory for it: the shape is then drawn with the painter.
const Sprite* CachedSprite(const DrawOperation& shape)
{
    static std::map<SpriteKey, std::optional<Sprite>> sprites;
    const SpriteKey key{shape.kind, shape.x2 - shape.x1, shape.y2 - shape.y1,
                        shape.pen.Color, shape.pen.Width, shape.brush.Color};
    try {
        auto found = sprites.find(key);
        if (found == sprites.end()) {
            if (sprites.size() == spriteLimit)
                sprites.clear();
            sprites.emplace(key, std::nullopt);
            return nullptr;
        }
        if (!found->second)
            found->second = MakeSprite(shape);
        return &*found->second;
    } catch (const std::bad_alloc&) {
        sprites.clear();
        return nullptr;
    }
}

}  // namespace

void Draw(QImage& image, const DrawOperation& operation)
{
    if (image.isNull())
        return;
    if (operation.kind == DrawOperation::Fill) {
        FillSolid(image, QRect(QPoint(operation.x1, operation.y1), QPoint(operation.x2 - 1, operation.y2 - 1)),
                  ToQColor(operation.brush.Color));
        return;
    }
    // Empty ellipses and very large shapes are not kept.
    const bool keepable = (operation.kind == DrawOperation::Line ||
                           (operation.x2 > operation.x1 && operation.y2 > operation.y1)) &&
                          std::abs(operation.x2 - operation.x1) <= spriteSideLimit &&
                          std::abs(operation.y2 - operation.y1) <= spriteSideLimit &&
                          operation.pen.Width <= spriteSideLimit;
    if (const Sprite* sprite = keepable ? CachedSprite(operation) : nullptr)
        Stamp(image, *sprite, operation.x1, operation.y1);
    else
        DrawWithPainter(image, operation);
}

DrawOperation Scaled(const DrawOperation& operation, double sx, double sy)
{
    DrawOperation scaled = operation;
    // A pen scaled down to less than a pixel would vanish.
    scaled.pen.Width = std::max(1, int(std::lround(operation.pen.Width * std::min(sx, sy))));
    scaled.x1 = int(std::lround(operation.x1 * sx));
    scaled.y1 = int(std::lround(operation.y1 * sy));
    scaled.x2 = int(std::lround(operation.x2 * sx));
    scaled.y2 = int(std::lround(operation.y2 * sy));
    return scaled;
}

void RenderAt(const TBitmap::Pixels& pixels, int side, QImage& shown)
{
    if (!pixels.replayable || pixels.width <= 0 || pixels.height <= 0) {
        shown = QImage();
        if (pixels.image.isNull()) {
            shown = NewImage(side, side, QImage::Format_RGB32);
            shown.fill(Qt::white);
        } else {
            shown = ScaledOf(pixels.image, side);
        }
        return;
    }
    if (shown.size() != QSize(side, side) || shown.format() != QImage::Format_RGB32 || !shown.isDetached()) {
        shown = QImage();
        shown = NewImage(side, side, QImage::Format_RGB32);
        if (shown.isNull())
            return;
    }
    // Drawn in device pixels: a painter on an image with a pixel ratio would scale once more.
    shown.setDevicePixelRatio(1);
    const double sx = double(side) / pixels.width;
    const double sy = double(side) / pixels.height;
    // Every operation moves to whole device pixels and is drawn without anti-aliasing, so every
    // pixel shown has one of the picture's own colors.
    for (const DrawOperation& operation : pixels.history)
        Draw(shown, Scaled(operation, sx, sy));
}
