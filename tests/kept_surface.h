// A surface for the board's views that keeps what they show, in place of the shown board.
#pragma once

#include "ui/board_surface.h"

#include <string>
#include <vector>

// Keeps what the views show: the overlay, the rectangles repainted, the squares' names and the news.
class KeptSurface : public TBoardSurface {
public:
    TDrawing& Overlay() override { return overlay; }
    void Repaint(const TRect& PictureRect) override { repainted.push_back(PictureRect); }
    bool Focused() const override { return focused; }
    void SetFrameTicks(bool On) override { frameTicks = On; }
    // A screen reader that says a new name of its own accord says the focused square's, where the
    // focus stayed on it.
    bool NameSquares(const std::vector<std::string>& Names, int Focused) override
    {
        const bool renamed = Focused == focusedSquare && names.size() == Names.size() &&
                             Names[std::size_t(Focused)] != names[std::size_t(Focused)];
        names = Names;
        focusedSquare = Focused;
        return focused && renameSpoken && renamed;
    }
    void Announce(const std::string& Text) override { told.push_back(Text); }

    TDrawing overlay;
    std::vector<TRect> repainted;
    bool focused = false;
    bool renameSpoken = false;
    bool frameTicks = false;
    std::vector<std::string> names;
    int focusedSquare = -1;
    std::vector<std::string> told;
};
