// The image control: a picture shown with a drawing over it, its input, frame ticks and cells for screen readers.
#pragma once

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/graphics.h"

#include <optional>
#include <string>
#include <vector>

// A part of an image control that a screen reader sees: its name, and where it lies in picture pixels.
struct TAccessibleCell {
    std::string Name;
    TRect Bounds;
};

// Shows its picture scaled to the largest square that fits, at its top-left corner; drawing on the
// picture's canvas repaints, once the current event is handled, where what the picture draws now
// differs from what it drew when last shown. Over the picture it shows its overlay: what is drawn
// on the overlay, in picture pixels, drawn at the screen's resolution and never into the picture;
// whoever draws it says which rectangles changed. It takes
// the keyboard focus by Tab, click or tap, and then reports the arrow keys, Home, End, Return (or
// Enter), Space, letters and digits.
class TImage : public TControl {
public:
    explicit TImage(TControl& Parent);
    TPicture& Picture() { return picture_; }
    TDrawing& Overlay() { return overlay_; }
    const TDrawing& Overlay() const { return overlay_; }
    // Shows this rectangle of the picture, in picture pixels, afresh with the overlay over it, once
    // the current event is handled.
    void RepaintRect(const TRect& PictureRect);
    // The picture pixel shown at (X, Y) of the control; none beside or below the picture.
    std::optional<TPoint> PicturePoint(int X, int Y) const;
    bool Focused() const;
    // Whether the focus it has came by Tab or Shift+Tab.
    bool FocusedByKey() const;
    // While on, OnFrame comes about sixty times a second, through the event loop.
    void SetFrameTicks(bool On);
    bool FrameTicks() const;
    // What a screen reader sees as the control's parts, one of them the cursor. While the control
    // has the focus, each move of the cursor reaches the screen reader as that part getting the focus.
    // Answers whether a screen reader says the focused part's new name of its own accord, as it does
    // where it is told the name with the change.
    bool SetAccessibleCells(const std::vector<TAccessibleCell>& Cells, int Cursor);
    TMouseEvent OnMouseDown;
    // The pointer moving over the control; never a finger on a touch screen.
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseLeave;
    TKeyEvent OnKeyDown;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnResize;
    TNotifyEvent OnFrame;

private:
    TPicture picture_;
    TDrawing overlay_;
};
