// The board: starting position, counting and the full test.
#include "tests/board_rows.h"

#include <gtest/gtest.h>

// Compares whole positions as rows of text, so that a failure prints a readable board.
TEST(BoardTest, StartingPositionIsTheParallelOne)
{
    TBoard board;
    board.SetUp();
    EXPECT_EQ(RowsOf(board), RowsOf(BoardFrom(StartingRows)));
    EXPECT_EQ(board.Count(White), 2);
    EXPECT_EQ(board.Count(Black), 2);
    EXPECT_EQ(board.Count(0), 60);
    EXPECT_FALSE(board.Full());
}

TEST(BoardTest, SetUpClearsAnEarlierMatch)
{
    TBoard board;
    // With every cell black beforehand, a square that SetUp left untouched would show in the rows.
    for (int x = 0; x < 8; ++x)
        board[x].fill(Black);
    board.SetUp();
    EXPECT_EQ(RowsOf(board), RowsOf(BoardFrom(StartingRows)));
}

TEST(BoardTest, FullOnlyWithoutAnyEmptyCell)
{
    TBoard board;
    // The formula gives 1 or 2 but never 0, so the board is full of both colors: (0,0) gives 1 and
    // (1,0) gives 7 % 2 + 1 = 2.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            board[x][y] = (x * 7 + y * 3) % 2 + 1;
    EXPECT_TRUE(board.Full());
    EXPECT_EQ(board.Count(White) + board.Count(Black), 64);
    for (auto [x, y] : {std::pair{0, 0}, {7, 7}, {0, 7}, {3, 5}}) {
        TBoard holed = board;
        holed[x][y] = 0;
        EXPECT_FALSE(holed.Full()) << x << "," << y;
        EXPECT_EQ(holed.Count(White) + holed.Count(Black), 63);
    }
}
