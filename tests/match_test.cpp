// The match controller: new matches, taps, passes, the turn, the score line and the end of a match.
#include "tests/fixtures.h"

#include "platform/system.h"

#include <string>
#include <vector>

// Drives the form the way a match does, by start clicks, taps, passes and timer ticks, and after
// each step checks the board, the turn, the labels, the status line and the timer. Turn is 2 for
// the user, 1 for the computer and 0 once the match is over. An enabled PCTimer means that a
// computer move is still to come, and its tick is given by hand. Board is one global shared by
// every form and test, so a test first sets it with StartMatch or SetPosition. Squares are
// (column, row), while the rows of text list the board from the top down.
class MatchTest : public FormTest {};

TEST_F(MatchTest, EveryLotStartsAFreshMatch)
{
    struct Case {
        bool userOpens;
        std::int32_t userColor;
        const char* order;
        const char* color;
    };
    const Case cases[] = {
        {true, White, "ユーザーの番", "あなたの色：白"},
        {true, Black, "ユーザーの番", "あなたの色：黒"},
        {false, White, "PCの番", "あなたの色：白"},
        {false, Black, "PCの番", "あなたの色：黒"},
    };
    for (const Case& c : cases) {
        Board[0][0] = Black;  // left over from an earlier match
        // A new match does not stop a timer that is already running. Without this line, a tick
        // left by the form's own first match or the case before could make the check of Enabled()
        // below fail when the user opens.
        form->PCTimer->SetEnabled(false);
        StartMatch(c.userOpens, c.userColor);
        EXPECT_EQ(RowsOf(Board), RowsOf(BoardFrom(StartingRows)));
        EXPECT_EQ(form->Turn, c.userOpens ? 2 : 1);
        EXPECT_EQ(form->UserColor, c.userColor);
        EXPECT_EQ(form->PCColor, Opponent(c.userColor));
        EXPECT_EQ(TextOf(*form->L_Order), c.order);
        EXPECT_EQ(TextOf(*form->L_User_iro), c.color);
        EXPECT_EQ(Status(), "あなた：2　　ＰＣ：2");
        EXPECT_EQ(form->PCTimer->Enabled(), !c.userOpens);
    }
}

TEST(MatchOpeningTest, WindowOpensOnAMatchInProgress)
{
    // Made as the program makes it, with lots of its own, on a board left from an earlier match.
    Board[0][0] = Black;
    TForm1 window;
    EXPECT_EQ(RowsOf(Board), RowsOf(BoardFrom(StartingRows)));
    EXPECT_TRUE(window.Turn == 1 || window.Turn == 2);
    // The window draws its own lots, so either side may open. The checks tie the timer to the turn
    // instead of expecting one outcome.
    EXPECT_EQ(window.PCTimer->Enabled(), window.Turn == 1);
    EXPECT_NE(TextOf(*window.L_Order), "順");
    EXPECT_NE(TextOf(*window.L_User_iro), "L_User_iro");
    EXPECT_EQ(TextOf(*window.StatusBar1), ScoreLine(2, 2));
}

TEST_F(MatchTest, LotsOfLaterMatchesContinueTheSameSequence)
{
    RandSeed(12345);
    Random(2);
    Random(2);
    // Each match takes two draws: the first decides who opens, with 0 for the user, and the second
    // gives the user's color as the draw plus 1. The second match therefore uses draws three and
    // four, and this holds only while nothing else draws in between and a new match does not seed
    // again.
    const std::int32_t thirdDraw = Random(2);
    const std::int32_t fourthDraw = Random(2);
    RandSeed(12345);
    form->B_StartClick(nullptr);
    form->B_StartClick(nullptr);
    EXPECT_EQ(form->Turn, thirdDraw == 0 ? 2 : 1);
    EXPECT_EQ(form->UserColor, fourthDraw + 1);
}

TEST_F(MatchTest, AcceptedTapPlacesFlipsAndHandsOver)
{
    StartMatch(true, White);
    // Switched off so that the check at the end shows the tap itself starting the timer.
    form->PCTimer->SetEnabled(false);
    TapSquare(3, 5);
    // White on (3,5) closes the black disc on (3,4) against the white one on (3,3). That makes 2 +
    // 1 + 1 = 4 white discs and leaves 1 black.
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
    EXPECT_EQ(Status(), ScoreLine(4, 1));
    EXPECT_EQ(form->Turn, 1);
    EXPECT_EQ(TextOf(*form->L_Order), "PCの番");
    EXPECT_TRUE(form->PCTimer->Enabled());
}

TEST_F(MatchTest, UserMoveRedrawsOncePerDirectionAndOnceMore)
{
    SetPosition({
        ".BW.....",
        "BB......",
        "B.W.....",
        "W.......",
        "........",
        "........",
        "........",
        "B.......",
    },
                White, 2);
    // Made after the set-up, so that only the redraws of the tap are counted.
    RedrawLog redraws(*form);
    TapSquare(0, 0);
    // White on (0,0) turns (1,0) to the right, (1,1) on the diagonal and (0,1) with (0,2)
    // downwards. That is three directions and one final redraw, 3 + 1 = 4; the downward line turns
    // two discs but still counts once.
    EXPECT_EQ(redraws.count(), 4u);
}

TEST_F(MatchTest, RefusedTapsChangeNothingButTheStatusLine)
{
    StartMatch(true, Black);
    const TBoard before = Board;
    for (auto [x, y] : {std::pair{3, 3}, {4, 4}, {0, 0}, {2, 5}}) {  // taken, taken, empty, legal only for white
        TapSquare(x, y);
        EXPECT_EQ(Status(), "指定した場所には置けません") << x << "," << y;
        EXPECT_EQ(Board, before);
        EXPECT_EQ(form->Turn, 2);
        EXPECT_EQ(TextOf(*form->L_Order), "ユーザーの番");
        EXPECT_EQ(TextOf(*form->L_User_iro), "あなたの色：黒");
    }
    // The refusals left the turn with the user, so a legal tap still works: black on (2,2) turns
    // (3,3) against (4,4). The score line gives the user's discs first, here 4 black to 1 white.
    TapSquare(2, 2);
    EXPECT_EQ(Status(), ScoreLine(4, 1));
}

// What the views are handed of each event: the match's record, read before a set-up ends the event.
TEST_F(MatchTest, EachEventIsRecordedForTheViews)
{
    // Writes the recorded moves as text and then clears them. A placement or refusal shows its
    // square, a placement or pass its color, and each turned line follows after a bar, as in
    // "placed 2,0 black | 1,0".
    auto recorded = [this] {
        std::vector<std::string> moves;
        for (const TRecordedMove& move : form->Record.Recorded()) {
            std::string text = move.Kind == TRecordedMove::NewMatch ? "new match"
                               : move.Kind == TRecordedMove::Placed ? "placed"
                               : move.Kind == TRecordedMove::Passed ? "passed"
                                                                    : "refused";
            if (move.Kind == TRecordedMove::Placed || move.Kind == TRecordedMove::Refused)
                text += " " + std::to_string(move.Square.X) + "," + std::to_string(move.Square.Y);
            if (move.Kind == TRecordedMove::Placed || move.Kind == TRecordedMove::Passed)
                text += move.Color == White ? " white" : " black";
            for (const auto& line : move.Lines) {
                text += " |";
                for (const TSquare& square : line)
                    text += " " + std::to_string(square.X) + "," + std::to_string(square.Y);
            }
            moves.push_back(text);
        }
        // Setting up the very same position ends the event, so the next call returns only what
        // happened after this one. Without it the expected lists below would pile up.
        form->SetPosition(Board, form->UserColor, form->Turn);
        return moves;
    };
    SetPosition(CornerThreeLinesRows, White, 2);
    // Called only for its clearing, so that nothing recorded earlier reaches the first check.
    recorded();
    form->TapSquare(3, 3);
    EXPECT_EQ(recorded(), std::vector<std::string>{"refused 3,3"});
    form->TapSquare(0, 0);
    EXPECT_EQ(recorded(), std::vector<std::string>{"placed 0,0 white | 0,1 0,2 | 1,1 | 1,0"})
        << "the lines down, down and right, then right, each from the placed disc outwards";
    ASSERT_TRUE(form->Record.Followed().LastPlacement);
    EXPECT_EQ(form->Record.Followed().LastPlacement->Square, (TSquare{0, 0}));
    // The placement handed the turn over and started the timer. It is stopped because the test
    // makes the computer's moves itself, through PCMove.
    form->PCTimer->SetEnabled(false);
    SetPosition(BlackMustPassRows, White, 1);
    form->PCMove();
    EXPECT_EQ(recorded(), std::vector<std::string>{"passed black"});
    EXPECT_EQ(form->Record.Followed().LastPlacement->Square, (TSquare{0, 0})) << "a set-up keeps the last move";
    SetPosition(WhiteMustPassRows, White, 2);
    ClickButton(*form->B_Pass);
    EXPECT_EQ(recorded(), std::vector<std::string>{}) << "the click's own follow-up took the pass";
    form->PCMove();
    EXPECT_EQ(recorded(), std::vector<std::string>{"placed 2,0 black | 1,0"});
    DrawLotsFor(true, White);
    form->NewGame();
    EXPECT_EQ(recorded(), std::vector<std::string>{"new match"});
    EXPECT_FALSE(form->Record.Followed().LastPlacement);
}

TEST_F(MatchTest, TapsAndPassesOutOfTurnAreIgnoredSilently)
{
    for (std::int32_t turn : {0, 1}) {
        SetPosition({
            "........",
            "........",
            "........",
            "...WW...",
            "...BB...",
            "........",
            "........",
            "WB......",
        },
                    White, turn);
        form->StatusBar1->SetSimpleText("before");
        form->PCTimer->SetEnabled(false);
        const TBoard before = Board;
        RedrawLog redraws(*form);
        // On the user's turn both taps would leave a trace: (3,5) is legal for white, and (0,0)
        // would be refused with a message. The untouched status line thus shows that the turn is
        // checked before the square.
        TapSquare(3, 5);
        TapSquare(0, 0);
        form->B_PassClick(nullptr);
        EXPECT_EQ(Board, before);
        EXPECT_EQ(form->Turn, turn);
        EXPECT_EQ(Status(), "before");
        EXPECT_FALSE(form->PCTimer->Enabled());
        EXPECT_EQ(redraws.count(), 0u);
    }
}

TEST_F(MatchTest, PassOnlyWhenTheUserHasNoLegalSquare)
{
    SetPosition(StartingRows, White, 2);
    form->StatusBar1->SetSimpleText("before");
    form->PCTimer->SetEnabled(false);
    // White can still move, for example to (3,5). Calling the handler directly tests its own
    // check, whatever state the button is in.
    form->B_PassClick(nullptr);
    EXPECT_EQ(form->Turn, 2);
    EXPECT_EQ(Status(), "before");
    EXPECT_FALSE(form->PCTimer->Enabled());

    // Black has no line to close against a cornered white disc; white has.
    SetPosition({
        "WB......",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
    },
                Black, 2);
    // White could take (2,0) and turn (1,0), so the match is not over and the pass hands the turn
    // to the computer. The status line keeps its text, as a user's pass writes nothing there.
    form->B_PassClick(nullptr);
    EXPECT_EQ(form->Turn, 1);
    EXPECT_EQ(TextOf(*form->L_Order), "PCの番");
    EXPECT_TRUE(form->PCTimer->Enabled());
    EXPECT_EQ(Status(), "before");
}

TEST_F(MatchTest, TapsAreMappedThroughTheShownSquare)
{
    struct Case {
        int width, height, x, y;
        int column, row;  // -1: no square
    };
    // The board is a square in the top left corner whose side is the shorter of width and height,
    // and a square's index is the coordinate times 8 divided by that side. At 237x255 the point
    // (118,150) gives 944 / 237 = 3 and 1200 / 237 = 5. The extreme coordinates would overflow 32
    // bits if multiplied by 8 before the range check.
    const Case cases[] = {
        {237, 255, 0, 0, 0, 0},
        {237, 255, 236, 236, 7, 7},
        {237, 255, 118, 150, 3, 5},
        {237, 255, 100, 240, -1, -1},  // the strip below the board
        {237, 255, 100, 254, -1, -1},
        {400, 160, 20, 100, 1, 5},
        {400, 160, 140, 100, 7, 5},
        {400, 160, 200, 100, -1, -1},  // the strip right of the board
        {160, 400, 100, 159, 5, 7},
        {160, 400, 100, 160, -1, -1},
        {160, 160, 60, 100, 3, 5},  // exactly on a boundary: the square to its right and below
        {160, 160, -30, 100, -1, -1},
        {160, 160, 100, -2147483647, -1, -1},
        {160, 160, 2147483647, 100, -1, -1},
        {0, 255, 10, 10, -1, -1},  // no area at all
        {237, 0, 10, 10, -1, -1},
    };
    const TBoard start = BoardFrom(StartingRows);
    for (const Case& c : cases) {
        SetPosition(StartingRows, White, 2);
        form->Image1->SetBounds(0, 42, c.width, c.height);
        form->StatusBar1->SetSimpleText("before");
        // The handler is called directly, so points outside the control and sizes without area can
        // be tried as well.
        form->Image1MouseDown(form->Image1.get(), mbLeft, 0, c.x, c.y);
        const std::string where =
            std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.x) + "," + std::to_string(c.y);
        if (c.column < 0) {
            // A tap beside the board is ignored, unlike a refused one, which would replace this
            // text.
            EXPECT_EQ(Status(), "before") << where;
            EXPECT_EQ(Board, start) << where;
        } else if (c.column == 3 && c.row == 5) {
            EXPECT_EQ(Board[3][5], White) << where;
        } else {
            // The refusal shows that the tap reached a square. This branch suits only squares
            // white cannot take, so a new case for (2,5), (4,5) or (5,5), which are legal here,
            // would fail in it.
            EXPECT_EQ(Status(), "指定した場所には置けません") << where;
            EXPECT_EQ(Board, start) << where;
        }
    }
}

TEST_F(MatchTest, FillingTheLastSquareEndsTheMatch)
{
    SetPosition({
        "WWWWWWWW",
        "WWWWWWWW",
        "WWWWWWWW",
        "WWWWWWWW",
        "WWWWWWWW",
        "WWWWWWWW",
        "BBBBBBBB",
        "BBBBBBB.",
    },
                White, 2);
    form->PCTimer->SetEnabled(false);
    // The disc turns (7,6) upwards and (6,6) on the diagonal; the bottom row is black to its far
    // edge and stays. White goes from 48 to 48 + 1 + 2 = 51, and black from 15 to 13.
    TapSquare(7, 7);
    EXPECT_EQ(Status(), ScoreLine(51, 13) + "　終了");
    EXPECT_EQ(form->Turn, 0);
    EXPECT_EQ(TextOf(*form->L_Order), "終了");
    EXPECT_FALSE(form->PCTimer->Enabled());

    const TBoard finished = Board;
    // With Turn at 0, neither a tap nor a pass may change the final board and score or start the
    // timer again.
    TapSquare(0, 0);
    form->B_PassClick(nullptr);
    EXPECT_EQ(Board, finished);
    EXPECT_FALSE(form->PCTimer->Enabled());
    EXPECT_EQ(Status(), ScoreLine(51, 13) + "　終了");
    EXPECT_EQ(TextOf(*form->L_Order), "終了");

    StartMatch(true, White);
    EXPECT_EQ(form->Turn, 2);
    EXPECT_EQ(Status(), ScoreLine(2, 2));
}

TEST_F(MatchTest, NobodyAbleToMoveEndsTheMatchBeforeTheBoardIsFull)
{
    // After white takes (0,0) no black disc is left, so neither side can move.
    SetPosition({
        ".BW.....",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
    },
                White, 2);
    TapSquare(0, 0);
    EXPECT_EQ(RowsOf(Board)[0], "WWW.....");
    EXPECT_EQ(Status(), ScoreLine(3, 0) + "　終了");
    EXPECT_EQ(TextOf(*form->L_Order), "終了");
}

// Half-way through this move neither side could move; once it is complete both can go on.
TEST_F(MatchTest, AHalfFlippedBoardDoesNotEndTheMatch)
{
    SetPosition({
        "BWWWWWWB",
        "BBBBWWWB",
        "BBBWBBBB",
        "BBBWWBBB",
        "BBBBBWBB",
        "B.BBBWWB",
        "BWBBBBWW",
        "B.BBBBBB",
    },
                White, 2);
    form->PCTimer->SetEnabled(false);
    RedrawLog redraws(*form);
    // White turns (1,4) to (1,1) upwards first, and later (2,5) to (4,5) and (2,4). The last empty
    // square, (1,7), becomes legal for white only once (3,5) is white and closes (2,6). The check
    // for the end must therefore wait until all directions are turned.
    TapSquare(1, 5);
    EXPECT_EQ(form->Turn, 1);
    EXPECT_EQ(TextOf(*form->L_Order), "PCの番");
    EXPECT_TRUE(form->PCTimer->Enabled());
    EXPECT_EQ(Status().find("終了"), std::string::npos);

    // Black cannot take (1,7), since the white discs above it run to the edge of the board. The
    // computer's tick therefore passes and gives the turn straight back.
    form->PCTimerTimer(form->PCTimer.get());
    EXPECT_EQ(Status(), "コンピューター：パス");
    EXPECT_EQ(form->Turn, 2);
    TapSquare(1, 7);
    EXPECT_TRUE(Board.Full());
    EXPECT_EQ(form->Turn, 0);
    EXPECT_EQ(TextOf(*form->L_Order), "終了");
    EXPECT_EQ(Status().substr(Status().size() - std::string("　終了").size()), "　終了");

    // The board as the first flipped direction left it would have ended the match.
    ASSERT_GE(redraws.count(), 2u);
    // IsGameOver judges the global Board, so the board kept at the first redraw is put back there
    // to show that this state alone would count as finished.
    Board = redraws.boards()[0];
    EXPECT_TRUE(form->IsGameOver());
}

TEST_F(MatchTest, StartDuringAPendingComputerMoveKeepsTheTick)
{
    StartMatch(false, White);
    ASSERT_TRUE(form->PCTimer->Enabled());
    // The user opens this match, so the timer found running below is the one the previous match
    // started.
    StartMatch(true, Black);
    EXPECT_EQ(form->Turn, 2);
    EXPECT_EQ(RowsOf(Board), RowsOf(BoardFrom(StartingRows)));
    EXPECT_TRUE(form->PCTimer->Enabled());
    // The left-over tick only switches the timer off.
    form->PCTimerTimer(form->PCTimer.get());
    EXPECT_FALSE(form->PCTimer->Enabled());
    EXPECT_EQ(RowsOf(Board), RowsOf(BoardFrom(StartingRows)));
    EXPECT_EQ(form->Turn, 2);
}
