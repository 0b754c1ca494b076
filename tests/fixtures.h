// Shared window fixtures: a window per test in a match the user opens with the computer's timer
// off, lots fixed by seed, and a recorder of every redraw of the board picture.
#pragma once

#include "tests/support/testing.h"
#include "tests/board_rows.h"
#include "ui/Unit1.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Records the board as each redraw begins: every redraw starts by filling the whole picture green,
// which leaves the picture's drawing that fill alone.
class RedrawLog {
public:
    explicit RedrawLog(TForm1& form);
    ~RedrawLog();
    const std::vector<TBoard>& boards() const { return boards_; }
    std::size_t count() const { return boards_.size(); }

private:
    TBitmap& bitmap_;
    TNotifyEvent shown_;
    std::vector<TBoard> boards_;
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Seeds the lots of the next match so that the given side opens and the user plays 'userColor'.
    void DrawLotsFor(bool userOpens, std::int32_t userColor);
    // A new match with the lots so drawn.
    void StartMatch(bool userOpens, std::int32_t userColor);
    // Puts the window in the middle of a match: this board, these colors, this side to move.
    void SetPosition(const BoardRows& rows, std::int32_t userColor, std::int32_t turn);
    // A tap in the middle of square (x, y) at the window's stored size.
    void TapSquare(std::int32_t x, std::int32_t y);
    // Tab until the board has the focus; the window must be shown.
    void FocusBoard();
    // The cursor moved from wherever it is to (x, y) with the arrow keys.
    void MoveCursorTo(std::int32_t x, std::int32_t y);
    std::string Status() const { return TextOf(*form->StatusBar1); }

    std::unique_ptr<TForm1> form;
};

std::string ScoreLine(int user, int pc);
