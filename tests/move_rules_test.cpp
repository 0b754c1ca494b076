// Legality, flipping with its redraws, the cannot-move and game-over tests, and a move-count check.
#include "tests/fixtures.h"

#include <set>
#include <utility>

using Square = std::pair<int, int>;

class MoveRulesTest : public FormTest {
protected:
    std::set<Square> LegalSquares(std::int32_t color)
    {
        std::set<Square> squares;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (Board[x][y] == 0 && form->CanPlace(x, y, color))
                    squares.insert({x, y});
        return squares;
    }
};

TEST_F(MoveRulesTest, LegalSquaresOfTheStartingPosition)
{
    Board = BoardFrom(StartingRows);
    EXPECT_EQ(LegalSquares(White), (std::set<Square>{{2, 5}, {3, 5}, {4, 5}, {5, 5}}));
    EXPECT_EQ(LegalSquares(Black), (std::set<Square>{{2, 2}, {3, 2}, {4, 2}, {5, 2}}));
}

TEST_F(MoveRulesTest, WhatALineNeedsToBeBracketed)
{
    struct Case {
        const char* row3;  // row 3 of an otherwise empty board
        std::int32_t x, color, dx;
        bool bracketed;
    };
    const Case cases[] = {
        {".BBW....", 0, White, 1, true},   // opponent run closed by the mover's disc
        {".WBW....", 0, White, 1, false},  // own neighbour stops the walk, whatever lies beyond
        {".BBBBBBB", 0, White, 1, false},  // run reaching the edge
        {".BB.W...", 0, White, 1, false},  // run ending at an empty square
        {".W......", 0, White, 1, false},  // nothing of the opponent's at all
        {"....WBB.", 7, White, -1, true},  // the same walking left
        {"WBB.....", 3, White, -1, true},
        {"..WWB...", 1, Black, 1, true},  // black closing a white run
        {".BBW....", 0, 0, 1, false},  // not a colour
        {".BBW....", 0, 3, 1, false},
    };
    for (const Case& c : cases) {
        Board = BoardFrom({"........", "........", "........", c.row3, "........", "........", "........", "........"});
        EXPECT_EQ(form->CheckLine(c.x, 3, c.color, c.dx, 0), c.bracketed) << c.row3 << " from x=" << c.x;
    }
}

TEST_F(MoveRulesTest, LinesStopAtTheBoardEdgeInEveryDirection)
{
    // White discs everywhere but the corner (0,0); black to place there has nothing to close any line with.
    for (int x = 0; x < 8; ++x)
        Board[x].fill(White);
    Board[0][0] = 0;
    EXPECT_FALSE(form->CanPlace(0, 0, Black));
    Board[7][7] = Black;
    EXPECT_TRUE(form->CanPlace(0, 0, Black));
}

TEST_F(MoveRulesTest, CanPlaceJudgesAnOccupiedSquareByItsLines)
{
    Board = BoardFrom({"........", "........", "........", "...W....", "...B....", "...W....", "........", "........"});
    EXPECT_TRUE(form->CanPlace(3, 3, White));
}

TEST_F(MoveRulesTest, FirstWhiteMoveFlipsOneDiscWithOneRedraw)
{
    SetPosition(StartingRows, White, 2);
    Board[3][5] = White;
    RedrawLog redraws(*form);
    EXPECT_TRUE(form->FlipAll(3, 5, White));
    EXPECT_EQ(RowsOf(Board), RowsOf(BoardFrom({"........", "........", "........", "...WW...", "...WB...",
                                                "...W....", "........", "........"})));
    EXPECT_EQ(redraws.count(), 1u);
}

TEST_F(MoveRulesTest, FlipAllRedrawsAfterEachDirectionInOrder)
{
    SetPosition({".BW.....", "BB......", "B.W.....", "W.......", "........", "........", "........", "........"},
                White, 2);
    Board[0][0] = White;
    RedrawLog redraws(*form);
    EXPECT_TRUE(form->FlipAll(0, 0, White));
    // Down first, then down and right, then right.
    ASSERT_EQ(redraws.count(), 3u);
    EXPECT_EQ(RowsOf(redraws.boards()[0])[0], "WBW.....");
    EXPECT_EQ(RowsOf(redraws.boards()[0])[1], "WB......");
    EXPECT_EQ(RowsOf(redraws.boards()[1])[1], "WW......");
    EXPECT_EQ(RowsOf(redraws.boards()[1])[0], "WBW.....");
    EXPECT_EQ(RowsOf(redraws.boards()[2]), RowsOf(Board));
    EXPECT_EQ(RowsOf(Board), RowsOf(BoardFrom({"WWW.....", "WW......", "W.W.....", "W.......", "........",
                                                "........", "........", "........"})));
}

TEST_F(MoveRulesTest, FlipsAllEightDirectionsAndNothingElse)
{
    SetPosition({"W..W..W.", ".B.B.B..", "..BBB...", "WBB.BBBW", "..BBB...", ".B.B.B..", "W..W..W.", "B......."},
                White, 2);
    Board[3][3] = White;
    RedrawLog redraws(*form);
    EXPECT_TRUE(form->FlipAll(3, 3, White));
    EXPECT_EQ(redraws.count(), 8u);
    EXPECT_EQ(RowsOf(Board), RowsOf(BoardFrom({"W..W..W.", ".W.W.W..", "..WWW...", "WWWWWWWW", "..WWW...",
                                                ".W.W.W..", "W..W..W.", "B......."})));
}

TEST_F(MoveRulesTest, FlipAllOnASquareThatBracketsNothingChangesNothing)
{
    SetPosition(StartingRows, White, 2);
    Board[0][0] = White;
    const TBoard before = Board;
    RedrawLog redraws(*form);
    EXPECT_FALSE(form->FlipAll(0, 0, White));
    EXPECT_EQ(Board, before);
    EXPECT_EQ(redraws.count(), 0u);
}

TEST_F(MoveRulesTest, CannotMoveAndGameOver)
{
    struct Case {
        const char* name;
        BoardRows rows;
        std::int32_t userColor;
        bool userCannotMove, pcCannotMove, gameOver;
    };
    const BoardRows fullBoard{"WWWWWWWW", "BBBBBBBB", "WWWWWWWW", "BBBBBBBB",
                              "WWWWWWWW", "BBBBBBBB", "WWWWWWWW", "BBBBBBBB"};
    const BoardRows onlyWhite{".WWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW",
                              "WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW"};
    const BoardRows whiteCornered{"WB......", "........", "........", "........",
                                  "........", "........", "........", "........"};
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

namespace {

// Sequences of legal moves of the given length from the shared board, black and white alternating.
long CountSequences(TForm1& form, std::int32_t mover, int depth)
{
    static constexpr int steps[8][2] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}};
    long count = 0;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            if (Board[x][y] != 0 || !form.CanPlace(x, y, mover))
                continue;
            if (depth == 1) {
                ++count;
                continue;
            }
            const TBoard saved = Board;
            Board[x][y] = mover;
            for (const auto& step : steps)
                form.FlipLine(x, y, mover, step[0], step[1]);
            count += CountSequences(form, Opponent(mover), depth - 1);
            Board = saved;
        }
    }
    return count;
}

}  // namespace

TEST_F(MoveRulesTest, MoveSequenceCountsFromTheCrossedPosition)
{
    const BoardRows crossed{"........", "........", "........", "...WB...", "...BW...", "........", "........", "........"};
    const long published[] = {4, 12, 56, 244, 1396, 8200, 55092, 390216};
    for (int depth = 1; depth <= 8; ++depth) {
        Board = BoardFrom(crossed);
        EXPECT_EQ(CountSequences(*form, Black, depth), published[depth - 1]) << "depth " << depth;
        EXPECT_EQ(RowsOf(Board), RowsOf(BoardFrom(crossed)));
    }
}
