// The computer's turn in the window: its move through the tick, its pass, its redraws, and whole matches.
#include "tests/fixtures.h"

#include "platform/system.h"
#include "tests/support/testing.h"

#include <cstdio>
#include <utility>

// Tests the computer's turn mostly by calling the form's timer handler directly, with no waiting;
// turn 1 is the computer's, 2 the user's and 0 a finished match. The single-turn tests set up a
// position, run one tick and compare the board, texts and redraws with what they were before. The
// whole matches repeat that tick and the user's taps until the turn is 0, checking counts and
// texts after each turn. The last test instead lets a held clock bring the tick.
class ComputerTest : public FormTest {
protected:
    // The computer moves on the given board; answers the square it filled, or (-1, -1).
    std::pair<int, int> ComputerMoveOn(const BoardRows& rows, std::int32_t pcColor)
    {
        SetPosition(rows, Opponent(pcColor), 1);
        const TBoard before = Board;
        form->PCTimerTimer(form->PCTimer.get());
        // Only a square that was empty before counts, so flipped discs are not mistaken for the
        // move.
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (before[x][y] == 0 && Board[x][y] != 0)
                    return {x, y};
        return {-1, -1};
    }
};

TEST_F(ComputerTest, TheTickPlacesTheChosenDiscAndFlipsWhatItBrackets)
{
    // White can turn six discs on (7,6) but only one, (3,3), on (2,2); the computer must still
    // take (2,2), and row 6 must stay as it was.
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
    EXPECT_EQ(ComputerMoveOn(rows, White), std::pair(2, 2));
    EXPECT_EQ(RowsOf(Board)[2], "..W.....");
    EXPECT_EQ(RowsOf(Board)[3], "...W....");
    EXPECT_EQ(RowsOf(Board)[6], "WBBBBBB.");
}

TEST_F(ComputerTest, PassLeavesBoardAndPictureAndHandsTheTurnBack)
{
    // Black has no line to close against the cornered white disc.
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
                White, 1);
    // Brings the picture up to date first, so that any drawing counted below comes from the tick.
    form->DrawBoard();
    const TBoard before = Board;
    int drawn = 0;
    TCanvas& canvas = form->Image1->Picture().Bitmap().Canvas();
    // The lambda holds 'shown' by reference and runs only on a later change, when the exchange has
    // already put the former handler there.
    const TNotifyEvent shown = std::exchange(canvas.OnChange, [&](TObject* sender) {
        ++drawn;
        shown(sender);
    });
    form->PCTimerTimer(form->PCTimer.get());
    // The counting handler refers to locals of this test, so it must be gone before they are.
    canvas.OnChange = shown;
    EXPECT_EQ(Board, before);
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(Status(), "コンピューター：パス");
    EXPECT_EQ(form->Turn, 2);
    EXPECT_EQ(TextOf(*form->L_Order), "ユーザーの番");
    EXPECT_FALSE(form->PCTimer->Enabled());

    form->B_PassClick(nullptr);  // the user can move, so this does nothing
    EXPECT_EQ(Status(), "コンピューター：パス");
    // White closes the line over (1,0): three white discs, no black one, and so the end of the
    // match.
    TapSquare(2, 0);
    EXPECT_EQ(Status(), ScoreLine(3, 0) + "　終了");
}

TEST_F(ComputerTest, TickOnTheUsersTurnOnlySwitchesTheTimerOff)
{
    StartMatch(true, White);
    // Switched on by hand, to bring about a tick while the turn is the user's.
    form->PCTimer->SetEnabled(true);
    const TBoard before = Board;
    form->PCTimerTimer(form->PCTimer.get());
    EXPECT_FALSE(form->PCTimer->Enabled());
    EXPECT_EQ(Board, before);
    EXPECT_EQ(form->Turn, 2);
    EXPECT_EQ(TextOf(*form->L_Order), "ユーザーの番");
    EXPECT_EQ(TextOf(*form->L_User_iro), "あなたの色：白");
    EXPECT_EQ(Status(), ScoreLine(2, 2));
}

TEST_F(ComputerTest, RedrawsOnceAfterPlacingOncePerFlippedDirectionAndOnceMore)
{
    struct Case {
        BoardRows rows;
        std::size_t redraws;
    };
    // The opening move turns one line: 1 + 1 + 1 = 3 redraws. White on a1 turns three, down,
    // diagonally and right: 1 + 3 + 1 = 5, and the disc on a8 is then the only black one left.
    const Case cases[] = {
        {StartingRows, 3},
        {{
            ".BW.....",
            "BB......",
            "B.W.....",
            "W.......",
            "........",
            "........",
            "........",
            "B.......",
        }, 5},
    };
    for (const Case& c : cases) {
        SetPosition(c.rows, Black, 1);
        // The log starts after the position is set, so setting up adds nothing to the count.
        RedrawLog redraws(*form);
        form->PCTimerTimer(form->PCTimer.get());
        EXPECT_EQ(redraws.count(), c.redraws);
        // The first redraw shows the disc placed and nothing flipped yet.
        ASSERT_FALSE(redraws.boards().empty());
        // Rebuilds the moment after placing from the starting rows plus the one square filled
        // since; flipped squares were not empty and so keep their old color here.
        TBoard placedOnly = BoardFrom(c.rows);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (placedOnly[x][y] == 0 && Board[x][y] != 0)
                    placedOnly[x][y] = White;
        EXPECT_EQ(redraws.boards()[0], placedOnly);
    }
}

namespace {

struct MatchResult {
    std::string status;
    // Turns taken by both sides, passes included.
    int moves = 0;
};

}  // namespace

class WholeMatchTest : public FormTest {
protected:
    // Two numbers of a score line, or none for the refusal and pass texts.
    static bool ScoreOf(const std::string& line, int& user, int& pc)
    {
        return std::sscanf(line.c_str(), "あなた：%d　　ＰＣ：%d", &user, &pc) == 2;
    }

    void CheckInvariants(int placed)
    {
        const int discs = Board.Count(White) + Board.Count(Black);
        // A match opens with four discs and each placement adds one; flipping changes colors,
        // never the total.
        ASSERT_EQ(discs, 4 + placed);
        ASSERT_EQ(Board.Count(0), 64 - discs);
        int user = 0;
        int pc = 0;
        if (ScoreOf(Status(), user, pc)) {
            ASSERT_EQ(user + pc, discs) << Status();
        }
        // What the views read of the match is what the window shows.
        ASSERT_EQ(form->Texts.Turn, TextOf(*form->L_Order));
        ASSERT_EQ(form->Texts.Color, TextOf(*form->L_User_iro));
        ASSERT_EQ(form->Texts.Status, Status());
        const bool over = Board.Full() || (form->UserCannotMove() && form->PCCannotMove());
        // Checked both ways: the turn must be 0 when nobody can move, and must not be 0 before
        // that.
        ASSERT_EQ(form->Turn == 0, over);
        if (over) {
            ASSERT_EQ(TextOf(*form->L_Order), "終了");
            ASSERT_TRUE(Status().ends_with("　終了")) << Status();
        }
    }

    // The user takes the first legal square in reading order, or passes when there is none.
    MatchResult Play(bool userOpens, std::int32_t userColor)
    {
        StartMatch(userOpens, userColor);
        MatchResult result;
        int placed = 0;
        // At most 60 squares can be filled, so the limit is reached only by a match that does not
        // end; the check of the turn after the loop then fails.
        while (form->Turn != 0 && result.moves < 200) {
            ++result.moves;
            if (form->Turn == 1) {
                EXPECT_TRUE(form->PCTimer->Enabled());
                const int before = Board.Count(0);
                form->PCTimerTimer(form->PCTimer.get());
                EXPECT_FALSE(form->PCTimer->Enabled());
                // Adds 1 for a disc placed and 0 for a pass, which leaves the number of empty
                // squares as it was.
                placed += before - Board.Count(0);
                if (before == Board.Count(0)) {
                    EXPECT_EQ(Status(), "コンピューター：パス");
                }
            } else {
                bool moved = false;
                for (int y = 0; y < 8 && !moved; ++y) {
                    for (int x = 0; x < 8 && !moved; ++x) {
                        // The square must be checked for being empty as well: a line that could be
                        // closed from it does not make an occupied square legal.
                        if (Board[x][y] == 0 && form->CanPlace(x, y, form->UserColor)) {
                            TapSquare(x, y);
                            moved = true;
                            ++placed;
                        }
                    }
                }
                if (!moved)
                    form->B_PassClick(nullptr);
                EXPECT_NE(form->Turn, 2) << "the turn did not leave the user";
            }
            CheckInvariants(placed);
            // A failed ASSERT leaves only CheckInvariants, so the loop has to stop by itself.
            if (HasFatalFailure())
                return result;
        }
        EXPECT_EQ(form->Turn, 0);
        result.status = Status();

        // Only a new match changes anything now.
        const TBoard finished = Board;
        TapSquare(0, 0);
        form->B_PassClick(nullptr);
        EXPECT_FALSE(form->PCTimer->Enabled());
        EXPECT_EQ(Board, finished);
        EXPECT_EQ(Status(), result.status);
        return result;
    }
};

TEST_F(WholeMatchTest, EveryLotPlaysToTheEnd)
{
    struct Case {
        bool userOpens;
        std::int32_t userColor;
        const char* finalScore;
    };
    // Both sides choose by fixed rules, so each combination of opener and color ends in one score.
    // Each pair adds up to 64, a full board: 30 + 34, for example.
    const Case cases[] = {
        {true, White, "あなた：30　　ＰＣ：34　終了"},
        {true, Black, "あなた：17　　ＰＣ：47　終了"},
        {false, White, "あなた：35　　ＰＣ：29　終了"},
        {false, Black, "あなた：24　　ＰＣ：40　終了"},
    };
    for (const Case& c : cases) {
        const MatchResult result = Play(c.userOpens, c.userColor);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(result.status, c.finalScore) << "user opens " << c.userOpens << ", color " << c.userColor;
    }
}

TEST_F(FormTest, ComputerAnswersAboutASecondAfterTheTurnReachesIt)
{
    ShowForm(*form);
    StartMatch(true, White);
    // Switched off so that the user's tap arms it afresh, under the held clock.
    form->PCTimer->SetEnabled(false);
    HeldClock clock;
    const int side = std::min(form->Image1->Width(), form->Image1->Height());
    // The middle of square (3,5): with a side of 320, x is 120 + 20 = 140 and y is 200 + 20 = 220.
    PressMouse(*form->Image1, 3 * side / 8 + side / 16, 5 * side / 8 + side / 16);
    ASSERT_EQ(form->Turn, 1);
    const int discsAfterTap = Board.Count(White) + Board.Count(Black);
    clock.Advance(400);
    // Real time passes here for the event loop, while the held clock stays at 400.
    ProcessMessagesFor(20);
    // Switching an armed timer on again must not restart its interval.
    form->PCTimer->SetEnabled(true);
    // 400 + 599 = 999, one short of the interval of 1000. Had the timer restarted at 400, its tick
    // would come at 1400 and the next step would bring no disc.
    clock.Advance(599);
    EXPECT_EQ(Board.Count(White) + Board.Count(Black), discsAfterTap) << "answered before a second had passed";
    clock.Advance(1);
    EXPECT_EQ(Board.Count(White) + Board.Count(Black), discsAfterTap + 1) << "the interval was restarted";
    EXPECT_EQ(form->Turn, 2);
    EXPECT_FALSE(form->PCTimer->Enabled());
}
