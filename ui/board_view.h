// The board view: what is shown over the board and what a screen reader hears of it, and how both
// follow the game.
#pragma once

#include "game/board.h"
#include "game/move_rules.h"
#include "platform/controls.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TForm1;

// What the window tells of the match in words, in the order a notice tells it: a screen reader
// hears each change. Move is the last move with the discs it turned, Turn whose turn it is with,
// on the user's, how many squares are legal.
struct TMatchNews {
    std::string Move, Color, Turn, Status;
};

class TBoardView {
public:
    explicit TBoardView(TForm1& Form) : form_(Form) {}

    // The square shown at a pixel of the board's control, none beside or below the board; and
    // where a square lies in the board's picture.
    std::optional<TSquare> SquareAt(std::int32_t X, std::int32_t Y) const;
    static TRect SquareRect(std::int32_t X, std::int32_t Y);

    // The square that Return or Space on the board taps, framed while the board has the focus and
    // the last input was a key.
    TSquare Cursor() const { return cursor_; }
    void MoveCursorTo(TSquare Square);

    // Marks the disc placed and shows the discs it turned turning, when the event placed one, then
    // brings everything over the board up to date; answers whether it placed one.
    bool FollowMove(const TBoard& Before);
    void FollowNewMatch();
    // Brings everything over the board up to date with the match.
    void ShowMoveAids();
    bool DiscsTurning() const { return turning_; }

    // What the window's and the board's events do to the view.
    void Frame();
    void Input(TInputKind Kind);
    void FocusChanged();
    void Resized();
    void PointerMoved(std::int32_t X, std::int32_t Y);
    void PointerLeft();
    // The cursor keys and the keys that speak; answers nothing for the keys that tap.
    void KeyDown(std::uint16_t Key, TShiftState Shift);
    void Activated();

    TMatchNews News() const;
    // Tells a screen reader what the event changed of the news. A refused tap is told again, though
    // the status line already says so.
    void TellNews(const TMatchNews& Before, bool Refused);
    // Whether the user may place a disc on (x, y) now: on the user's turn, an empty square that
    // brackets a line; and all such squares, in reading order.
    bool UserMayPlace(std::int32_t X, std::int32_t Y) const;
    std::vector<TSquare> LegalSquares() const;

private:
    // What one square shows over the board, to know which squares changed.
    struct TSquareLook {
        bool Shaded = false;
        bool Framed = false;
        bool Spot = false;
        double Turn = 1;  // how far its disc has turned; 1 when it shows none turning
        bool operator==(const TSquareLook&) const = default;
    };

    // What N and L say where the user has nowhere to place now.
    static constexpr const char* noLegalSquare = "置ける場所がありません";

    void EndTurning();
    void DrawOverBoard();
    std::array<TSquareLook, 64> Looks() const;
    // The news as it stands, whole.
    void RepeatNews();
    // The square and what is on it, as in "d3：白", with the discs it would turn where it is legal,
    // as in "d3：空き　2枚返せる"; the last move, as in "最後の手：e6", or nothing; the discs it turned,
    // as in "返した石：d5、c4".
    std::string SquareText(std::int32_t X, std::int32_t Y) const;
    std::string LastMoveText() const;
    std::string TurnedText() const;
    // The legal squares with the discs each would turn, as in "置ける場所：c4で2枚、d3で1枚"; a row, as in
    // "3行目：空き4つ、白、空き3つ"; a column, as in "e列：空き2つ、白2つ、黒、空き3つ"; the cursor's
    // diagonals of more than one square, as in "斜め c1からh6：空き2つ、白、黒2つ、空き"; and the whole
    // board, row by row.
    std::string LegalText() const;
    std::string RowText(std::int32_t Y) const;
    std::string ColumnText(std::int32_t X) const;
    std::string DiagonalsText() const;
    std::string BoardText() const;
    void DescribeBoard();
    void Announce(const std::string& Text);

    TForm1& form_;
    TSquare cursor_{0, 0};
    bool keyboardCue_ = false;
    // The disc placed last in this match, marked on the board, and the square under the pointer.
    std::optional<TSquare> lastMove_;
    std::optional<TSquare> pointerSquare_;
    // The lines of discs the last placement turned, in the order they turned, each from the placed
    // disc outwards. While turning, they are seen turning from the color turningFrom_, from the tick
    // count turningSince_ on.
    std::vector<std::vector<TSquare>> turnedLines_;
    bool turning_ = false;
    std::int32_t turningFrom_ = 0;
    std::uint32_t turningSince_ = 0;
    // What each square showed when the view was last drawn.
    std::array<TSquareLook, 64> shown_{};
    // The match is told once, when the window first becomes the active one.
    bool startTold_ = false;
};
