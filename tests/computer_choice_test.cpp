// The computer's choice on a bare board, with no window: its priority list and the square it takes.
#include "tests/board_rows.h"

#include "game/computer_player.h"
#include "game/move_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// The square the computer playing 'pcColor' takes on the board, or (-1, -1) for a pass.
std::pair<int, int> ChoiceOn(const BoardRows& rows, std::int32_t pcColor)
{
    const auto square = ComputerSquare(BoardFrom(rows), pcColor);
    return square ? std::pair(square->X, square->Y) : std::pair(-1, -1);
}

}  // namespace

TEST(ComputerChoiceTest, PriorityListCoversEverySquareOnceInItsPublishedOrder)
{
    // Entry number of each square, rows top to bottom.
    const int entries[8][8] = {
        {0, 48, 8, 24, 31, 15, 55, 3},    {49, 56, 40, 16, 23, 47, 59, 54}, {9, 41, 4, 32, 39, 7, 46, 14},
        {25, 17, 33, 60, 63, 38, 22, 30}, {26, 18, 34, 61, 62, 37, 21, 29}, {10, 42, 5, 35, 36, 6, 45, 13},
        {50, 57, 43, 19, 20, 44, 58, 53}, {1, 51, 11, 27, 28, 12, 52, 2},
    };
    std::set<std::pair<int, int>> seen;
    for (int entry = 0; entry < 64; ++entry) {
        const int x = PCMoveOrder.X[entry];
        const int y = PCMoveOrder.Y[entry];
        ASSERT_TRUE(0 <= x && x < 8 && 0 <= y && y < 8) << entry;
        EXPECT_EQ(entries[y][x], entry) << "square " << x << "," << y;
        seen.insert({x, y});
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(ComputerChoiceTest, OpeningChoices)
{
    EXPECT_EQ(ChoiceOn(StartingRows, White), std::pair(2, 5));
    EXPECT_EQ(ChoiceOn(StartingRows, Black), std::pair(2, 2));
}

TEST(ComputerChoiceTest, AnEarlierSquareWinsHoweverLittleItFlips)
{
    const BoardRows rows{
        "........",
        "........",
        "........",
        "...B....",
        "....W...",
        "........",
        "WBBBBBB.",
        "........",
    };
    ASSERT_EQ(DiscsTurned(BoardFrom(rows), 7, 6, White), 6);
    EXPECT_EQ(ChoiceOn(rows, White), std::pair(2, 2));
}

TEST(ComputerChoiceTest, CornersInTheirOrder)
{
    // Each corner is legal for white through a black disc on its diagonal; the squares two in are white.
    struct Case {
        bool open00, open07, open77, open70;
        std::pair<int, int> chosen;
    };
    const Case cases[] = {
        {true, true, true, true, {0, 0}},
        {false, true, true, true, {0, 7}},
        {false, false, true, true, {7, 7}},
        {false, false, false, true, {7, 0}},
    };
    for (const Case& c : cases) {
        char rows[8][9] = {
            "........",
            "........",
            "..W..W..",
            "........",
            "........",
            "..W..W..",
            "........",
            "........",
        };
        if (c.open00)
            rows[1][1] = 'B';
        if (c.open07)
            rows[6][1] = 'B';
        if (c.open77)
            rows[6][6] = 'B';
        if (c.open70)
            rows[1][6] = 'B';
        const BoardRows board{rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6], rows[7]};
        EXPECT_EQ(ChoiceOn(board, White), c.chosen);
    }
}

TEST(ComputerChoiceTest, SquaresNextToTheCornersComeLast)
{
    // (1,1) is legal through (2,2); (6,0), the last entry before it, through (5,0).
    EXPECT_EQ(ChoiceOn({
        "....WB..",
        "........",
        "..B.....",
        "...W....",
        "........",
        "........",
        "........",
        "........",
    },
                             White),
              std::pair(6, 0));
    // (1,1) turns two and comes first as one reads, column by column or row by row; (7,6), on
    // the edge, turns one.
    EXPECT_EQ(ChoiceOn({
        "........",
        "........",
        "..B.....",
        "...B....",
        "....W..W",
        ".......B",
        "........",
        "........",
    },
                             White),
              std::pair(7, 6));
}

TEST(ComputerChoiceTest, NoLegalSquareIsAPass)
{
    EXPECT_EQ(ChoiceOn(WhiteMustPassRows, White), std::pair(-1, -1));
    EXPECT_EQ(ChoiceOn(WhiteMustPassRows, Black), std::pair(2, 0));
}

TEST(ComputerChoiceTest, AnOccupiedSquareIsPassedOverHoweverItWouldBracket)
{
    // The corner a1, first in the list, holds a disc, white's or black's, from which a black run to
    // white runs right; the first empty square where white may place is c3, through d4.
    for (const char* corner : {"WBW.....", "BBW....."}) {
        const BoardRows rows{
            corner,
            "........",
            "........",
            "...B....",
            "....W...",
            "........",
            "........",
            "........",
        };
        ASSERT_TRUE(CanPlace(BoardFrom(rows), 0, 0, White)) << corner;
        EXPECT_EQ(ChoiceOn(rows, White), std::pair(2, 2)) << corner;
    }
}
