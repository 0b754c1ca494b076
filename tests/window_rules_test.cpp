// The window's rule methods on the shared board: FlipAll redraws after each direction it flips, and
// the cannot-move and game-over tests go by the user's and the computer's colors.
#include "tests/fixtures.h"

#include <functional>

// Each test lays out the shared Board with SetPosition, calls a rule method of the form straight,
// without a click or a timer, and compares the whole board afterwards. Board is indexed by column
// and then row, while the texts list rows from the top, so Board[3][5] is the fourth character of
// the sixth row. A RedrawLog is made after the set-up, so its count covers only the redraws of the
// call under test.
class WindowRulesTest : public FormTest {};

TEST_F(WindowRulesTest, FirstWhiteMoveFlipsOneDiscWithOneRedraw)
{
    SetPosition(StartingRows, White, 2);
    // The test puts the new disc down itself before FlipAll turns the others. Going up from (3,5),
    // the disc at (3,4) lies between the new one and the white disc at (3,3), so one direction
    // turns and one redraw follows.
    Board[3][5] = White;
    RedrawLog redraws(*form);
    EXPECT_TRUE(form->FlipAll(3, 5, White));
    EXPECT_EQ(RowsOf(Board), RowsOf(BoardFrom({
        "........",
        "........",
        "........",
        "...WW...",
        "...WB...",
        "...W....",
        "........",
        "........",
    })));
    EXPECT_EQ(redraws.count(), 1u);
}

TEST_F(WindowRulesTest, FlipAllRedrawsAfterEachDirectionInOrder)
{
    SetPosition(CornerThreeLinesRows, White, 2);
    Board[0][0] = White;
    RedrawLog redraws(*form);
    // Each entry in boards() is the board at one redraw, so the entries show which lines had
    // turned by then. After the first, (0,1) is white while (1,1) and (1,0) are still black.
    EXPECT_TRUE(form->FlipAll(0, 0, White));
    // Down first, then down and right, then right.
    ASSERT_EQ(redraws.count(), 3u);
    EXPECT_EQ(RowsOf(redraws.boards()[0])[0], "WBW.....");
    EXPECT_EQ(RowsOf(redraws.boards()[0])[1], "WB......");
    EXPECT_EQ(RowsOf(redraws.boards()[1])[1], "WW......");
    // Row 0 must still read WBW at the second redraw, which shows that the line to the right has
    // not been turned early.
    EXPECT_EQ(RowsOf(redraws.boards()[1])[0], "WBW.....");
    EXPECT_EQ(RowsOf(redraws.boards()[2]), RowsOf(Board));
    EXPECT_EQ(RowsOf(Board), RowsOf(BoardFrom({
        "WWW.....",
        "WW......",
        "W.W.....",
        "W.......",
        "........",
        "........",
        "........",
        "........",
    })));
}

// From (3,3) seven lines hold two black discs each and the one to the right holds three, all
// ending in white. The black disc at (0,7) lies on none of the eight lines and must stay black.
TEST_F(WindowRulesTest, FlipsAllEightDirectionsAndNothingElse)
{
    SetPosition({
        "W..W..W.",
        ".B.B.B..",
        "..BBB...",
        "WBB.BBBW",
        "..BBB...",
        ".B.B.B..",
        "W..W..W.",
        "B.......",
    },
                White, 2);
    Board[3][3] = White;
    RedrawLog redraws(*form);
    EXPECT_TRUE(form->FlipAll(3, 3, White));
    // Redraws go by direction and not by disc: 17 discs turn here, but only eight redraws are
    // expected.
    EXPECT_EQ(redraws.count(), 8u);
    EXPECT_EQ(RowsOf(Board), RowsOf(BoardFrom({
        "W..W..W.",
        ".W.W.W..",
        "..WWW...",
        "WWWWWWWW",
        "..WWW...",
        ".W.W.W..",
        "W..W..W.",
        "B.......",
    })));
}

TEST_F(WindowRulesTest, FlipAllOnASquareThatBracketsNothingChangesNothing)
{
    SetPosition(StartingRows, White, 2);
    Board[0][0] = White;
    // The copy is taken after the disc is put down, so the test also expects FlipAll to leave that
    // disc in place when it answers false.
    const TBoard before = Board;
    RedrawLog redraws(*form);
    EXPECT_FALSE(form->FlipAll(0, 0, White));
    EXPECT_EQ(Board, before);
    EXPECT_EQ(redraws.count(), 0u);
}

TEST_F(WindowRulesTest, CannotMoveAndGameOver)
{
    struct Case {
        const char* name;
        BoardRows rows;
        std::int32_t userColor;
        bool userCannotMove, pcCannotMove, gameOver;
    };
    const BoardRows fullBoard{
        "WWWWWWWW",
        "BBBBBBBB",
        "WWWWWWWW",
        "BBBBBBBB",
        "WWWWWWWW",
        "BBBBBBBB",
        "WWWWWWWW",
        "BBBBBBBB",
    };
    // One square is empty, but nobody can use it: White has no black disc to bracket, and Black
    // has no disc to close a line with. The game must end here although the board is not full.
    const BoardRows onlyWhite{
        ".WWWWWWW",
        "WWWWWWWW",
        "WWWWWWWW",
        "WWWWWWWW",
        "WWWWWWWW",
        "WWWWWWWW",
        "WWWWWWWW",
        "WWWWWWWW",
    };
    // White can play (2,0) and bracket the black disc at (1,0) against the corner. Black has no
    // move, since nothing lies beyond the white corner disc to bracket it.
    const BoardRows whiteCornered{
        "WB......",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
    };
    // The last two rows use one position and swap the user's color, so the two cannot-move answers
    // must swap too. One side being stuck is a pass and does not end the game; that takes both.
    const Case cases[] = {
        {"full board", fullBoard, White, true, true, true},
        {"starting position", StartingRows, Black, false, false, false},
        {"empty squares, nobody can move", onlyWhite, White, true, true, true},
        {"only the computer can move", whiteCornered, Black, true, false, false},
        {"only the user can move", whiteCornered, White, false, true, false},
    };
    for (const Case& c : cases) {
        SetPosition(c.rows, c.userColor, 2);
        EXPECT_EQ(form->UserCannotMove(), c.userCannotMove) << c.name;
        EXPECT_EQ(form->PCCannotMove(), c.pcCannotMove) << c.name;
        EXPECT_EQ(form->IsGameOver(), c.gameOver) << c.name;
    }
}

// Each rule method called on its own, as a check of the rules calls it, with no placement recorded
// before: it answers and turns as the rules say, and records a line only for a placement. White
// on c1 brackets b1 leftwards, and nothing downwards.
TEST_F(WindowRulesTest, RuleMethodsCalledOnTheirOwn)
{
    struct Case {
        const char* name;
        std::function<bool()> call;
        // The answer is what the call returns, and turns says whether the board changes. They are
        // kept apart because CheckLine and CanPlace can answer true and must still leave the board
        // alone.
        bool answer, turns;
        std::size_t linesRecorded;
    };
    // The calls are stored as functions so that each runs in the loop, after its own SetPosition.
    // The arguments are column, row, color and, for a single line, the step in columns and rows:
    // -1, 0 goes left.
    const Case cases[] = {
        {"CheckLine, a bracketed line", [this] { return form->CheckLine(2, 0, White, -1, 0); }, true, false, 0},
        {"CheckLine, nothing bracketed", [this] { return form->CheckLine(2, 0, White, 0, 1); }, false, false, 0},
        {"CanPlace", [this] { return form->CanPlace(2, 0, White); }, true, false, 0},
        {"CanPlace off every line", [this] { return form->CanPlace(7, 7, White); }, false, false, 0},
        {"FlipLine", [this] { return form->FlipLine(2, 0, White, -1, 0); }, true, true, 0},
        {"FlipLine, nothing to turn", [this] { return form->FlipLine(2, 0, White, 0, 1); }, false, false, 0},
        {"FlipAll", [this] { return form->FlipAll(2, 0, White); }, true, true, 1},
    };
    for (const Case& c : cases) {
        // The position is laid out again for each case, because a call that turns b1 would leave
        // the next one nothing to bracket.
        SetPosition(BlackMustPassRows, White, 2);
        TBoard expected = BoardFrom(BlackMustPassRows);
        if (c.turns)
            expected[1][0] = expected[2][0] = White;  // a line turns from its square on, the square with it
        EXPECT_EQ(c.call(), c.answer) << c.name;
        EXPECT_EQ(RowsOf(Board), RowsOf(expected)) << c.name;
        // Lines are added up over all recorded moves. FlipLine turns discs yet must add none,
        // while FlipAll must add one for the single line it turns.
        std::size_t lines = 0;
        for (const TRecordedMove& move : form->Record.Recorded())
            lines += move.Lines.size();
        EXPECT_EQ(lines, c.linesRecorded) << c.name;
    }
}
