// The rules on a bare board, with no window: legality, the lines a disc brackets, flipping, who can
// move, and a count of move sequences.
#include "tests/board_rows.h"

#include "game/move_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using Square = std::pair<int, int>;

// Collects the squares where color may move. The test for an empty square has to stand beside
// CanPlace, which judges a square by its lines alone and also accepts a taken one. Returning a set
// lets the tests compare results whatever the scan order.
std::set<Square> LegalSquares(const TBoard& board, std::int32_t color)
{
    std::set<Square> squares;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (board[x][y] == 0 && CanPlace(board, x, y, color))
                squares.insert({x, y});
    return squares;
}

}  // namespace

// Each colour's discs lie side by side in the starting position, so its legal squares form a row
// beyond the opponent's pair. White on (3,5), for example, looks up over black (3,4) to its own
// disc on (3,3).
TEST(MoveRulesTest, LegalSquaresOfTheStartingPosition)
{
    const TBoard board = BoardFrom(StartingRows);
    EXPECT_EQ(LegalSquares(board, White), (std::set<Square>{{2, 5}, {3, 5}, {4, 5}, {5, 5}}));
    EXPECT_EQ(LegalSquares(board, Black), (std::set<Square>{{2, 2}, {3, 2}, {4, 2}, {5, 2}}));
}

TEST(MoveRulesTest, WhatALineNeedsToBeBracketed)
{
    struct Case {
        const char* row3;  // row 3 of an otherwise empty board
        std::int32_t x, color, dx;
        int run;
    };
    // The last two rows repeat the first one's discs, which give White a run of 2, so their 0 can
    // only come from the colour argument.
    const Case cases[] = {
        {".BBW....", 0, White, 1, 2},   // opponent run closed by the mover's disc
        {".WBW....", 0, White, 1, 0},   // own neighbour stops the walk, whatever lies beyond
        {".BBBBBBB", 0, White, 1, 0},   // run reaching the edge
        {".BB.W...", 0, White, 1, 0},   // run ending at an empty square
        {".W......", 0, White, 1, 0},   // nothing of the opponent's at all
        {"....WBB.", 7, White, -1, 2},  // the same walking left
        {"WBB.....", 3, White, -1, 2},
        {"..WWB...", 1, Black, 1, 2},  // black closing a white run
        {".BBW....", 0, 0, 1, 0},      // not a color
        {".BBW....", 0, 3, 1, 0},
    };
    for (const Case& c : cases) {
        const TBoard board =
            BoardFrom({"........", "........", "........", c.row3, "........", "........", "........", "........"});
        EXPECT_EQ(BracketedRun(board, c.x, 3, c.color, c.dx, 0), c.run) << c.row3 << " from x=" << c.x;
    }
}

TEST(MoveRulesTest, LinesStopAtTheBoardEdgeInEveryDirection)
{
    // White discs everywhere but the corner (0,0); black to place there has nothing to close any line with.
    TBoard board;
    for (int x = 0; x < 8; ++x)
        board[x].fill(White);
    board[0][0] = 0;
    // Three lines from the corner run over white discs to the edge and the other five leave the
    // board at once, so the walk must end at index 7 without counting a run that nothing closes.
    EXPECT_FALSE(CanPlace(board, 0, 0, Black));
    board[7][7] = Black;
    EXPECT_TRUE(CanPlace(board, 0, 0, Black));
    // The black disc on (7,7) closes the diagonal alone, which turns (1,1) to (6,6), six discs.
    EXPECT_EQ(DiscsTurned(board, 0, 0, Black), 6);
}

TEST(MoveRulesTest, CanPlaceJudgesAnOccupiedSquareByItsLines)
{
    const TBoard board = BoardFrom({
        "........",
        "........",
        "........",
        "...W....",
        "...B....",
        "...W....",
        "........",
        "........",
    });
    // Going down from the white disc on (3,3), black (3,4) is closed by white (3,5), so the answer
    // is true although the square is taken. Callers have to check for an empty square themselves.
    EXPECT_TRUE(CanPlace(board, 3, 3, White));
}

TEST(MoveRulesTest, FlipLineTurnsTheBracketedRunAndNothingElse)
{
    TBoard board = BoardFrom({
        "W..W..W.",
        ".B.B.B..",
        "..BBB...",
        "WBB.BBBW",
        "..BBB...",
        ".B.B.B..",
        "W..W..W.",
        "B.......",
    });
    EXPECT_EQ(DiscsTurned(board, 3, 3, White), 17);
    // Each line's discs, from the placed one outwards, 17 in all.
    std::size_t turned = 0;
    for (const TStep& step : DirectionOrder) {
        const std::vector<TSquare> line = FlipLine(board, 3, 3, White, step.dx, step.dy);
        ASSERT_FALSE(line.empty()) << step.dx << "," << step.dy;
        EXPECT_EQ(line.front(), (TSquare{3 + step.dx, 3 + step.dy})) << step.dx << "," << step.dy;
        turned += line.size();
    }
    EXPECT_EQ(turned, 17u);
    EXPECT_EQ(RowsOf(board), RowsOf(BoardFrom({
        "W..W..W.",
        ".W.W.W..",
        "..WWW...",
        "WWWWWWWW",
        "..WWW...",
        ".W.W.W..",
        "W..W..W.",
        "B.......",
    })));
    const TBoard before = board;
    EXPECT_TRUE(FlipLine(board, 7, 7, White, -1, -1).empty()) << "a line of the mover's own discs";
    EXPECT_EQ(board, before);
}

TEST(MoveRulesTest, CannotMove)
{
    struct Case {
        const char* name;
        BoardRows rows;
        bool whiteCannotMove, blackCannotMove;
    };
    // In the full board white (0,0) has black below it and white below that, a bracketed line.
    // CannotMove is true there only if it passes over taken squares before asking about lines.
    const Case cases[] = {
        {"full board",
         {
             "WWWWWWWW",
             "BBBBBBBB",
             "WWWWWWWW",
             "BBBBBBBB",
             "WWWWWWWW",
             "BBBBBBBB",
             "WWWWWWWW",
             "BBBBBBBB",
         },
         true,
         true},
        {"starting position", StartingRows, false, false},
        {"empty squares, nobody can move",
         {
             ".WWWWWWW",
             "WWWWWWWW",
             "WWWWWWWW",
             "WWWWWWWW",
             "WWWWWWWW",
             "WWWWWWWW",
             "WWWWWWWW",
             "WWWWWWWW",
         },
         true,
         true},
        {"only black can move", WhiteMustPassRows, true, false},
        {"only white can move", BlackMustPassRows, false, true},
    };
    for (const Case& c : cases) {
        const TBoard board = BoardFrom(c.rows);
        EXPECT_EQ(CannotMove(board, White), c.whiteCannotMove) << c.name;
        EXPECT_EQ(CannotMove(board, Black), c.blackCannotMove) << c.name;
    }
}

namespace {

// Sequences of legal moves of the given length from the board, black and white alternating.
long CountSequences(TBoard& board, std::int32_t mover, int depth)
{
    // The depth must be at least 1, as the recursion stops at exactly 1. Passes are not played: a
    // mover without a legal square adds nothing to the count.
    long count = 0;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            if (board[x][y] != 0 || !CanPlace(board, x, y, mover))
                continue;
            if (depth == 1) {
                ++count;
                continue;
            }
            // A move changes discs along up to eight lines, so the whole board is copied before
            // the move and put back after it, rather than undone disc by disc.
            const TBoard saved = board;
            board[x][y] = mover;
            for (const TStep& step : DirectionOrder)
                FlipLine(board, x, y, mover, step.dx, step.dy);
            count += CountSequences(board, Opponent(mover), depth - 1);
            board = saved;
        }
    }
    return count;
}

}  // namespace

TEST(MoveRulesTest, MoveSequenceCountsFromTheCrossedPosition)
{
    // Here the colours lie diagonally, unlike in StartingRows, and the expected counts hold for
    // this arrangement with black to move first.
    const BoardRows crossed{
        "........",
        "........",
        "........",
        "...WB...",
        "...BW...",
        "........",
        "........",
        "........",
    };
    const long published[] = {4, 12, 56, 244, 1396, 8200, 55092, 390216};
    for (int depth = 1; depth <= 8; ++depth) {
        TBoard board = BoardFrom(crossed);
        EXPECT_EQ(CountSequences(board, Black, depth), published[depth - 1]) << "depth " << depth;
        // The count plays its moves on this very board, so a difference here means that some move
        // was not taken back.
        EXPECT_EQ(RowsOf(board), RowsOf(BoardFrom(crossed)));
    }
}
