// The marks over the board, never in its picture: the last disc placed marked with a red spot, the
// discs it turned seen turning, a legal square under the pointer or the framed cursor shaded, and
// the cursor framed for keyboard players.
#pragma once

#include "game/board.h"
#include "match/match_record.h"
#include "match/match_state.h"
#include "platform/form.h"
#include "platform/image.h"
#include "ui/board_cursor.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class TBoardMarks {
public:
    TBoardMarks(const TMatchState& Match, const TBoardCursor& Cursor, TImage& Image)
        : match_(Match), cursor_(Cursor), image_(Image)
    {
    }

    // A new match clears the marks; a placement is marked, and its discs start turning.
    void Follow(const TRecordedMove& Move);
    // Draws the marks as the match, the cursor and the pointer now have them; only the squares
    // whose marks changed are shown again.
    void Show();
    bool DiscsTurning() const { return turning_; }

    // What the window's and the board's events do to the marks.
    void Frame();
    void Input(TInputKind Kind);
    void PointerMoved(std::int32_t X, std::int32_t Y);
    void PointerLeft();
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
    TImage& image_;
    bool keyboardCue_ = false;
    // The disc placed last in this match, and the square under the pointer.
    std::optional<TSquare> lastMove_;
    std::optional<TSquare> pointerSquare_;
    // The lines of discs the last placement turned, in the order they turned, each from the placed
    // disc outwards. While turning, they are seen turning from the color turningFrom_, from the tick
    // count turningSince_ on.
    std::vector<std::vector<TSquare>> turnedLines_;
    bool turning_ = false;
    std::int32_t turningFrom_ = 0;
    std::uint32_t turningSince_ = 0;
    // What each square showed when the marks were last drawn.
    std::array<TSquareLook, 64> shown_{};
};
