// Drawing: colors, pen and brush, the canvas of a bitmap, and the picture an image control shows.
#pragma once

#include "platform/classes.h"

#include <cstdint>
#include <memory>

// Blue in the high byte, red in the low byte.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWhite = 0xFFFFFF;

// Brushes fill and pens draw solid.
enum TBrushStyle { bsSolid };
enum TPenStyle { psSolid };

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;

    bool operator==(const TBrush&) const = default;
};

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;

    bool operator==(const TPen&) const = default;
};

// Right and bottom edges are exclusive.
struct TRect {
    int Left, Top, Right, Bottom;

    bool operator==(const TRect&) const = default;
};

class TBitmap;
struct DrawOperation;

// Pen and brush settings persist between calls; every operation fires OnChange once it has drawn.
class TCanvas : public TObject {
public:
    TBrush Brush;
    TPen Pen;
    TNotifyEvent OnChange;

    void FillRect(const TRect& Rect);
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    // Filled with the brush and outlined with the pen, inside the box X1..X2-1, Y1..Y2-1.
    void Ellipse(int X1, int Y1, int X2, int Y2);
    TColor Pixels(int X, int Y) const;

private:
    friend class TBitmap;
    explicit TCanvas(TBitmap& owner) : owner_(owner) {}
    void DrawAndRecord(const DrawOperation& operation);
    void Changed();

    TBitmap& owner_;
    int penX_ = 0;
    int penY_ = 0;
};

class TBitmap : public TObject {
public:
    TBitmap();
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const;
    int Height() const;
    void SetWidth(int Width);
    void SetHeight(int Height);
    TCanvas& Canvas() { return canvas_; }

    struct Pixels;  // the pixel store behind the bitmap, private to the platform
    Pixels& pixels() const { return *pixels_; }

private:
    std::unique_ptr<Pixels> pixels_;
    TCanvas canvas_;
};

// Holds a bitmap of its own: Assign copies, so later drawing on the source does not show.
class TPicture {
public:
    void Assign(const TBitmap& Source);
    TBitmap& Bitmap() { return bitmap_; }
    const TBitmap& Bitmap() const { return bitmap_; }

private:
    TBitmap bitmap_;
};
