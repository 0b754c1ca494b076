// The cursor's keys.
#include "ui/board_cursor.h"

#include <algorithm>
#include <vector>

// Moves the cursor by one key and answers what came of it, keeping both coordinates within 0 to 7
// and leaving the square alone when it answers NoLegalSquare or NotACursorKey.
TBoardCursor::TAnswer TBoardCursor::KeyDown(std::uint16_t Key, TShiftState Shift)
{
    const TSquare before = square_;
    if (Key >= 'A' && Key <= 'H') {
        square_.X = Key - 'A';
    } else if (Key >= '1' && Key <= '8') {
        square_.Y = Key - '1';
    } else {
        switch (Key) {
        case VK_LEFT:
            square_.X = std::max(square_.X - 1, 0);
            break;
        case VK_RIGHT:
            square_.X = std::min(square_.X + 1, 7);
            break;
        case VK_UP:
            square_.Y = std::max(square_.Y - 1, 0);
            break;
        case VK_DOWN:
            square_.Y = std::min(square_.Y + 1, 7);
            break;
        case VK_HOME:
            square_.X = 0;
            break;
        case VK_END:
            square_.X = 7;
            break;
        case 'N': {
            const std::vector<TSquare> legal = match_.LegalSquares();
            if (legal.empty())
                return NoLegalSquare;
            // The nearest legal square after the cursor in reading order, or before it with Shift,
            // counting on round the board's end; the cursor's own square comes last.
            const int at = 8 * square_.Y + square_.X;
            // Adding 63 keeps the sum from going negative and puts the cursor's own square at 63.
            // From index 2, index 10 counts 7; with Shift, index 1 counts 0 and index 63 counts 2.
            auto stepsAway = [&](const TSquare& square) {
                const int index = 8 * square.Y + square.X;
                return ((Shift & ssShift ? at - index : index - at) + 63) % 64;
            };
            square_ = *std::ranges::min_element(legal, {}, stepsAway);
            break;
        }
        default:
            return NotACursorKey;
        }
    }
    // Positions are compared, not keys: an arrow at the edge, or N when the cursor's square is the
    // only legal one, gives Stayed.
    return square_ == before ? Stayed : Moved;
}
