// The keyboard's cursor on the board: the square that Return and Space tap, moved by keys and taps.
#pragma once

#include "game/board.h"
#include "match/match_state.h"
#include "platform/input.h"

#include <cstdint>

class TBoardCursor {
public:
    explicit TBoardCursor(const TMatchState& Match) : match_(Match) {}

    TSquare Square() const { return square_; }
    void MoveTo(TSquare Square) { square_ = Square; }

    // What a key did to the cursor.
    enum TAnswer { NotACursorKey, Moved, Stayed, NoLegalSquare };
    // The arrow keys, Home and End move the cursor; a to h to a column and 1 to 8 to a row; N and
    // Shift+N to the next and the previous legal square, round the board's end.
    TAnswer KeyDown(std::uint16_t Key, TShiftState Shift);

private:
    const TMatchState& match_;
    TSquare square_{0, 0};
};
