// The window's rule methods on the shared board: FlipAll redraws after each direction it flips, and
// the cannot-move and game-over tests go by the user's and the computer's colors.
#include "tests/fixtures.h"

// Adds nothing to FormTest; the name of its own makes these tests a separate suite.
class WindowRulesTest : public FormTest {};

TEST_F(WindowRulesTest, FirstWhiteMoveFlipsOneDiscWithOneRedraw)
{
    SetPosition(StartingRows, White, 2);
    // The test puts the disc down itself before asking for the turning. Above d6 the black d5 lies
    // before the white d4, so one disc turns.
    Board[3][5] = White;
    // Started after the set-up, so that only FlipAll's redraws are counted.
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
    EXPECT_TRUE(form->FlipAll(0, 0, White));
    // Down first, then down and right, then right.
    ASSERT_EQ(redraws.count(), 3u);
    // The first picture shows a2 turned while b1 and b2 are still black; the second adds b2.
    EXPECT_EQ(RowsOf(redraws.boards()[0])[0], "WBW.....");
    EXPECT_EQ(RowsOf(redraws.boards()[0])[1], "WB......");
    EXPECT_EQ(RowsOf(redraws.boards()[1])[1], "WW......");
    EXPECT_EQ(RowsOf(redraws.boards()[1])[0], "WBW.....");
    // The last redraw follows the last turning, so no turned disc is left unshown.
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
    // From d4 two discs turn in seven directions and three to the right: 17 discs, yet 8 redraws.
    // The black a8 lies on none of these lines and has to stay.
    Board[3][3] = White;
    RedrawLog redraws(*form);
    EXPECT_TRUE(form->FlipAll(3, 3, White));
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
    // Copied after the disc is put down, so the comparison is about FlipAll alone.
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
    // One square is empty, but with no black disc on the board White has nothing to turn and Black
    // nothing to close a line with.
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
    // White can take c1 and turn b1. Black cannot move: a1 is in the corner, so no line has
    // squares on both sides of it.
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
    const Case cases[] = {
        {"full board", fullBoard, White, true, true, true},
        {"starting position", StartingRows, Black, false, false, false},
        {"empty squares, nobody can move", onlyWhite, White, true, true, true},
        {"only the computer can move", whiteCornered, Black, true, false, false},
        {"only the user can move", whiteCornered, White, false, true, false},
    };
    for (const Case& c : cases) {
        // The turn is 2 in each case, so the answers differ by board and color alone. The computer
        // plays the other color, which is how one board serves both one-sided cases.
        SetPosition(c.rows, c.userColor, 2);
        EXPECT_EQ(form->UserCannotMove(), c.userCannotMove) << c.name;
        EXPECT_EQ(form->PCCannotMove(), c.pcCannotMove) << c.name;
        EXPECT_EQ(form->IsGameOver(), c.gameOver) << c.name;
    }
}
