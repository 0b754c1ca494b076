// Bitmap, canvas and picture on a QImage, drawn without anti-aliasing.
#include "platform/graphics.h"
#include "platform/pixels.h"

QColor ToQColor(TColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor FromQRgb(QRgb rgb) { return TColor(qRed(rgb)) | TColor(qGreen(rgb)) << 8 | TColor(qBlue(rgb)) << 16; }

TBitmap::TBitmap() : pixels_(std::make_unique<Pixels>()), canvas_(*this) {}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const { return pixels_->width; }

int TBitmap::Height() const { return pixels_->height; }

namespace {

void Resize(TBitmap::Pixels& pixels, int width, int height)
{
    pixels.width = width;
    pixels.height = height;
    pixels.image = QImage();
    pixels.history.clear();
    pixels.replayable = false;
    pixels.drawn = 0;
}

// A redraw of a picture is some eighty operations; a history far longer than any redraw is
// dropped, and the bitmap is shown scaled until its next full fill.
constexpr std::size_t historyLimit = 4096;

}  // namespace

QImage& Raster(TBitmap::Pixels& pixels)
{
    if (pixels.width <= 0 || pixels.height <= 0)
        return pixels.image;
    if (pixels.replayable && pixels.drawn < pixels.history.size()) {
        // The history starts with a fill of the whole bitmap: no pixel of an image made for it
        // need be set first. Without memory for one, the bitmap is drawn when next read.
        if (pixels.drawn == 0) {
            pixels.image = QImage();
            pixels.image = NewImage(pixels.width, pixels.height, QImage::Format_RGB32);
            if (pixels.image.isNull())
                return pixels.image;
        }
        for (; pixels.drawn < pixels.history.size(); ++pixels.drawn)
            Draw(pixels.image, pixels.history[pixels.drawn]);
    } else if (pixels.image.isNull()) {
        pixels.image = NewImage(pixels.width, pixels.height, QImage::Format_RGB32);
        pixels.image.fill(Qt::white);
    }
    return pixels.image;
}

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
    if (whole && !pixels.overlay) {
        pixels.history.clear();
        pixels.replayable = true;
        pixels.drawn = 0;
    }
    DrawAndRecord({DrawOperation::Fill, rect.Left, rect.Top, rect.Right, rect.Bottom, Pen, Brush});
}

void TCanvas::MoveTo(int x, int y)
{
    penX_ = x;
    penY_ = y;
}

void TCanvas::LineTo(int x, int y)
{
    DrawAndRecord({DrawOperation::Line, penX_, penY_, x, y, Pen, Brush});
    penX_ = x;
    penY_ = y;
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    DrawAndRecord({DrawOperation::Ellipse, x1, y1, x2, y2, Pen, Brush});
}

void TCanvas::DrawAndRecord(const DrawOperation& operation)
{
    TBitmap::Pixels& pixels = owner_.pixels();
    if (pixels.overlay) {
        pixels.history.push_back(operation);
        Changed();
        return;
    }
    if (pixels.replayable && pixels.history.size() == historyLimit) {
        Raster(pixels);
        pixels.history.clear();
        pixels.replayable = false;
        pixels.drawn = 0;
    }
    if (pixels.replayable)
        pixels.history.push_back(operation);
    else
        Draw(Raster(pixels), operation);
    Changed();
}

TColor TCanvas::Pixels(int x, int y) const
{
    const QImage& image = Raster(owner_.pixels());
    return image.isNull() ? clWhite : FromQRgb(image.pixel(x, y));
}

void TPicture::Assign(const TBitmap& source)
{
    TBitmap::Pixels& own = bitmap_.pixels();
    own.width = source.Width();
    own.height = source.Height();
    // Shared until either is drawn on, when Qt gives the one drawn on pixels of its own.
    own.image = source.pixels().image;
    own.history = source.pixels().history;
    own.replayable = source.pixels().replayable;
    own.drawn = source.pixels().drawn;
    if (own.changed)
        own.changed();
}
