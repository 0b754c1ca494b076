// Drawing: colors, pen and brush, a canvas and the drawing it records, the bitmap, and the picture
// an image control shows.
#pragma once

#include "platform/classes.h"

#include <cstdint>
#include <functional>
#include <vector>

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

struct TPoint {
    int X, Y;

    bool operator==(const TPoint&) const = default;
};

// Right and bottom edges are exclusive.
struct TRect {
    int Left, Top, Right, Bottom;

    bool operator==(const TRect&) const = default;
};

// One drawing operation as the canvas was given it, kept to be drawn at any resolution: a fill with
// the brush alone, a line with the pen alone, so that operations that draw alike are equal.
struct TDrawOperation {
    enum TKind { Fill, Line, Ellipse } Kind;
    int X1, Y1, X2, Y2;  // the rectangle, the line's two ends, or the ellipse's bounding box
    TPen Pen;
    TBrush Brush;

    bool operator==(const TDrawOperation&) const = default;
};

// A rectangle that holds every pixel the operation draws.
TRect Reach(const TDrawOperation& Operation);
// The areas outside which the two lists of operations draw the same pixels: those of each
// operation left out of the longest run of operations that both draw in the same order, with what
// its pen reaches.
std::vector<TRect> AreasThatDiffer(const std::vector<TDrawOperation>& Before, const std::vector<TDrawOperation>& After);

class TDrawing;

// Pen and brush settings persist between calls. OnChange fires after every change of what the
// canvas's drawing holds: each operation drawn, and the drawing cleared or copied.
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

private:
    friend class TDrawing;
    explicit TCanvas(TDrawing& owner) : owner_(owner) {}

    TDrawing& owner_;
    int penX_ = 0;
    int penY_ = 0;
};

// Drawing operations in the order its canvas was given them, kept so that whoever shows them draws
// them at the resolution it needs. A drawing with an area loses what a fill of all of it covers.
class TDrawing {
public:
    TDrawing() : canvas_(*this) {}
    TDrawing(const TDrawing&) = delete;
    TDrawing& operator=(const TDrawing&) = delete;

    TCanvas& Canvas() { return canvas_; }
    const std::vector<TDrawOperation>& Operations() const { return operations_; }
    // Drops every operation.
    void Clear() { Replace({}); }

private:
    friend class TCanvas;
    friend class TBitmap;
    void Add(const TDrawOperation& operation);
    void Replace(std::vector<TDrawOperation> operations);

    int width_ = 0;
    int height_ = 0;
    std::vector<TDrawOperation> operations_;
    TCanvas canvas_;
};

// A drawing of a size: white when new or resized, then what was drawn since it was last filled
// whole.
class TBitmap : public TObject {
public:
    TBitmap() = default;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return drawing_.width_; }
    int Height() const { return drawing_.height_; }
    // A new size leaves the bitmap white.
    void SetWidth(int Width);
    void SetHeight(int Height);
    TCanvas& Canvas() { return drawing_.Canvas(); }
    const std::vector<TDrawOperation>& Operations() const { return drawing_.Operations(); }
    // Copies the other's size and content.
    void Assign(const TBitmap& Source);
    // The bitmap white again; one with no area holds no operation.
    void Clear();

private:
    TDrawing drawing_;
};
// Holds a bitmap of its own: Assign copies, so later drawing on the source does not show.
class TPicture {
public:
    void Assign(const TBitmap& Source) { bitmap_.Assign(Source); }
    TBitmap& Bitmap() { return bitmap_; }
    const TBitmap& Bitmap() const { return bitmap_; }

private:
    TBitmap bitmap_;
};
