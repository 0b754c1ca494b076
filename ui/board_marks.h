// The marks over the board, never in its picture: the last disc placed marked with a red spot, the
// discs it turned seen turning, a legal square under the pointer or the framed cursor shaded, and
// the cursor framed for keyboard players.
#pragma once

#include "game/board.h"
#include "match/match_state.h"
#include "ui/board_cursor.h"
#include "ui/board_surface.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class TBoardMarks {
public:
    TBoardMarks(const TMatchState& Match, const TBoardCursor& Cursor, TBoardSurface& Surface)
        : match_(Match), cursor_(Cursor), surface_(Surface)
    {
    }

    // Follows what an event did: a new match ends the turning; a placement starts its discs
    // turning. The marks are then shown as the match has them after it.
    void Follow(const TMatchChange& Change);
    // Draws the marks as the match, the cursor and the pointer now have them; only the squares
    // whose marks changed are shown again.
    void Show();
    bool DiscsTurning() const { return turning_; }

    // What the window's and the board's events do to the marks: a frame; any input, a key or
    // not, before it is handled; the pointer over a square, or over none; a new size.
    void Frame();
    void Input(bool Key);
    void PointerOver(std::optional<TSquare> Square);
    void Resized();

private:
    // What one square shows over the board, to know which squares changed.
    struct TSquareLook {
        bool Shaded = false;
        bool Framed = false;
        bool Spot = false;
        double Turn = 1;  // how far its disc has turned; 1 when it shows none turning
        bool operator==(const TSquareLook&) const = default;
    };

    void EndTurning();
    std::array<TSquareLook, 64> Looks() const;

    const TMatchState& match_;
    const TBoardCursor& cursor_;
    TBoardSurface& surface_;
    bool keyboardCue_ = false;
    std::optional<TSquare> pointerSquare_;
    // While turning, the lines the last placement turned are seen turning, from the tick count
    // turningSince_ on.
    bool turning_ = false;
    std::uint32_t turningSince_ = 0;
    // What each square showed when the marks were last drawn.
    std::array<TSquareLook, 64> shown_{};
};
