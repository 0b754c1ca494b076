// What the board's views need of the shown board, and nothing of how it is shown: the window
// gives them its image control and its notices, a test one that keeps what it was given.
#pragma once

#include "platform/graphics.h"

#include <string>
#include <vector>

class TBoardSurface {
public:
    virtual ~TBoardSurface() = default;
    // What is drawn over the board, in picture pixels, never into its picture; a rectangle of it
    // shown again once the current event is handled.
    virtual TDrawing& Overlay() = 0;
    virtual void Repaint(const TRect& PictureRect) = 0;
    // Whether the board has the keyboard focus.
    virtual bool Focused() const = 0;
    // While on, the marks' frames come about sixty times a second.
    virtual void SetFrameTicks(bool On) = 0;
    // The 64 squares' names as a screen reader reads them, row by row, and the one with the focus;
    // answers whether a screen reader, told the focused square's new name, says it of its own accord.
    virtual bool NameSquares(const std::vector<std::string>& Names, int Focused) = 0;
    // News told to a screen reader.
    virtual void Announce(const std::string& Text) = 0;
};
