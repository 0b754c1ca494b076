// What an image control shows: its picture rendered at the screen's resolution, and over a copy of
// that rendering the control's overlay, drawn again only where it changed.
#pragma once

#include "platform/pixels.h"

#include <QImage>
#include <QRect>

#include <vector>

class ShownPicture {
public:
    // Draws the picture afresh 'deviceSide' pixels a side or, where memory runs short, at a lower
    // resolution, down to an eighth of 'side'. What was shown goes first: the new rendering may
    // need its memory.
    void Render(const TBitmap::Pixels& picture, int deviceSide, int side);
    bool rendered() const { return !rendering_.isNull(); }
    // The rendering with the overlay over it, or the rendering bare where there was no memory for
    // the copy.
    const QImage& shown() const { return composed_.isNull() ? rendering_ : composed_; }
    // Brings the copy up to date with the overlay's operations, in picture pixels of a picture
    // 'pictureWidth' wide; answers the device pixels it changed. Without a copy it tries to make one.
    QRect Compose(const std::vector<DrawOperation>& overlay, int pictureWidth);
    // Lets go of the rendering and the copy.
    void Release();

private:
    QRect Bounds(const DrawOperation& operation) const;
    // Draws the area afresh: the rendering, then every operation that reaches into it.
    QRect Redraw(const QRect& area, const std::vector<DrawOperation>& overlay, const std::vector<QRect>& bounds);
    void DrawOver(const DrawOperation& operation);

    QImage rendering_;
    QImage composed_;
    std::vector<DrawOperation> composedOverlay_;  // as drawn on the copy, in device pixels
    std::vector<DrawOperation> wanted_;           // the overlay in device pixels, kept for its memory
    double scale_ = 0;
};
