// Playing with a game controller: SDL's virtual pad plugged into the shown window, each button and
// direction doing what its key does, held directions repeating, and a whole match by pad alone.
#include "tests/fixtures.h"

#include "tests/kept_surface.h"
#include "tests/support/testing.h"
#include "ui/speech_words.h"
#include "ui/spoken.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <memory>

// Plays the window through a virtual controller and checks the cursor, the board, the turn and
// what was said. SetUp shows the window, gives it a speech object that writes to a kept surface,
// and plugs the pad in. The clock is held, so the tests advance it after each press, release or
// lean to have the pad read, and the computer's timer and the repeating of held directions run on
// that same clock. The cases for single buttons share one window and set the position afresh each
// time, while the last test plays a match to its end.
class PadTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ShowForm(*form);
        // Replaces the window's speech with one that tells the kept surface, so the tests can read
        // what was said in surface.told. It refers to the window's cursor and to surface, and both
        // must outlive it.
        form->Speech = std::make_unique<TBoardSpeech>(form->Record.Followed(), *form->Cursor, surface);
        form->Speech->Activated();
        pad = std::make_unique<VirtualPad>();
        // Gives the program a chance to notice the new pad before the first press.
        clock.Advance(10);
    }
    void TearDown() override
    {
        // The pad is unplugged first, then the base class destroys the window and its speech while
        // surface still exists. Left to the destructors, surface would go before the window, which
        // belongs to the base class.
        pad.reset();
        FormTest::TearDown();
    }
    // A button pressed and let go, each as the program reads the pad.
    void Tap(int button, VirtualPad& on)
    {
        // The clock moves between press and release, so the program reads the button as down
        // before it is let go. 10 ms is far below the half second after which a held direction
        // repeats.
        on.Press(button);
        clock.Advance(10);
        on.Release(button);
        clock.Advance(10);
    }
    void Tap(int button) { Tap(button, *pad); }
    TSquare Cursor() const { return form->Cursor->Square(); }

    // A member, so the clock is already held when SetUp makes the window.
    HeldClock clock;
    KeptSurface surface;
    std::unique_ptr<VirtualPad> pad;
};

TEST_F(PadTest, EachButtonAndDirectionDoesWhatItsKeyDoes)
{
    // Searched row by row from a1, the order in which Y and the right shoulder are expected to
    // step through the legal squares from there.
    const TSquare firstLegal = [] {
        TBoard board = BoardFrom(StartingRows);
        for (std::int32_t y = 0; y < 8; ++y)
            for (std::int32_t x = 0; x < 8; ++x)
                if (board[x][y] == 0 && CanPlace(board, x, y, White))
                    return TSquare{x, y};
        return TSquare{0, 0};
    }();
    // act and done run only in the loop below, once the case's position and cursor are set; done
    // is asked right after act.
    struct Case {
        const char* name;
        BoardRows rows;
        TSquare cursor;
        std::function<void()> act;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {"the d-pad left", StartingRows, {3, 3}, [&] { Tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT); },
         [&] { return Cursor() == TSquare{2, 3}; }},
        {"the d-pad right", StartingRows, {3, 3}, [&] { Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); },
         [&] { return Cursor() == TSquare{4, 3}; }},
        {"the d-pad up", StartingRows, {3, 3}, [&] { Tap(SDL_CONTROLLER_BUTTON_DPAD_UP); },
         [&] { return Cursor() == TSquare{3, 2}; }},
        {"the d-pad down", StartingRows, {3, 3}, [&] { Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN); },
         [&] { return Cursor() == TSquare{3, 4}; }},
        {"the left stick leaning left",
         StartingRows,
         {3, 3},
         [&] {
             // The stick must go back to 0 as well, or the direction would still be held when
             // later cases advance the clock.
             pad->Lean(SDL_CONTROLLER_AXIS_LEFTX, -30000);
             clock.Advance(10);
             pad->Lean(SDL_CONTROLLER_AXIS_LEFTX, 0);
             clock.Advance(10);
         },
         [&] { return Cursor() == TSquare{2, 3}; }},
        {"the left stick leaning down",
         StartingRows,
         {3, 3},
         [&] {
             pad->Lean(SDL_CONTROLLER_AXIS_LEFTY, 30000);
             clock.Advance(10);
             pad->Lean(SDL_CONTROLLER_AXIS_LEFTY, 0);
             clock.Advance(10);
         },
         [&] { return Cursor() == TSquare{3, 4}; }},
        {"the left stick within its dead zone",
         StartingRows,
         {3, 3},
         [&] {
             // 12000 of a full lean of about 32767 must not count as a direction, whereas the
             // 30000 of the cases above must.
             pad->Lean(SDL_CONTROLLER_AXIS_LEFTX, 12000);
             clock.Advance(10);
             pad->Lean(SDL_CONTROLLER_AXIS_LEFTX, 0);
             clock.Advance(10);
         },
         [&] { return Cursor() == TSquare{3, 3}; }},
        {"A, on a legal square", StartingRows, firstLegal, [&] { Tap(SDL_CONTROLLER_BUTTON_A); },
         [&] { return Board[firstLegal.X][firstLegal.Y] == White; }},
        {"B", StartingRows, {0, 0}, [&] { Tap(SDL_CONTROLLER_BUTTON_B); },
         [&] { return !surface.told.empty() && surface.told.back().find(Spoken("あなたの色：白")) != std::string::npos; }},
        {"X, with a pass due", WhiteMustPassRows, {0, 0}, [&] { Tap(SDL_CONTROLLER_BUTTON_X); },
         [&] { return form->Turn == 1; }},
        {"X, with a legal square", StartingRows, {0, 0}, [&] { Tap(SDL_CONTROLLER_BUTTON_X); },
         [&] { return form->Turn == 2; }},
        {"Y", StartingRows, {0, 0}, [&] { Tap(SDL_CONTROLLER_BUTTON_Y); }, [&] { return Cursor() == firstLegal; }},
        {"the right shoulder", StartingRows, {0, 0}, [&] { Tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER); },
         [&] { return Cursor() == firstLegal; }},
        {"the left shoulder", StartingRows, firstLegal, [&] { Tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER); },
         [&] {
             // Going back from the first legal square wraps round to the last one.
             const auto legal = form->Record.Followed().LegalSquares();
             return Cursor() == legal.back();
         }},
        {"Back", StartingRows, {0, 0}, [&] { Tap(SDL_CONTROLLER_BUTTON_BACK); },
         [&] { return !surface.told.empty() && surface.told.back() == Spoken(keysHelp); }},
        {"Start",
         MidGameRows,
         {0, 0},
         [&] {
             // The start button draws lots, so they are seeded for the user to open; otherwise the
             // turn expected below would be left to chance.
             DrawLotsFor(true, White);
             Tap(SDL_CONTROLLER_BUTTON_START);
         },
         [&] { return Board == BoardFrom(StartingRows) && form->Turn == 2; }},
    };
    for (const Case& c : cases) {
        SetPosition(c.rows, White, 2);
        form->Cursor->MoveTo(c.cursor);
        // Cleared after the position and cursor are set, so that done sees only what this case's
        // own act has said.
        surface.told.clear();
        c.act();
        EXPECT_TRUE(c.done()) << c.name;
        // A move or a pass hands the turn to the computer, whose timer could otherwise ring while
        // a later case advances the clock.
        form->PCTimer->SetEnabled(false);
    }
}

// The board takes the focus for the pad, and shows its frame, as for a key.
TEST_F(PadTest, ThePadGivesTheBoardTheFocus)
{
    // Without this the check after the tap would prove nothing, as the board might have had the
    // focus all along.
    ASSERT_FALSE(HasFocus(*form->Image1));
    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_TRUE(HasFocus(*form->Image1));
    // The frame's yellow on the top edge of the cursor's square, b1.
    const int side = std::min(form->Image1->Width(), form->Image1->Height());
    // The picture is 640 units wide, 80 to a square, scaled to the window. x = 120 is the middle
    // of column b, which spans 80 to 159, and y = 1 lies on its top edge.
    EXPECT_EQ(ScreenPixel(*form->Image1, 120 * side / 640, 1 * side / 640), TColor(0x00FFFF));
}

TEST_F(PadTest, AHeldDirectionRepeatsAsAKeyDoesUntilLetGoOrPulledOut)
{
    form->Cursor->MoveTo({0, 0});
    pad->Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    clock.Advance(10);
    EXPECT_EQ(Cursor(), (TSquare{1, 0})) << "at the press";
    // With the 10 ms before, this makes 490 since the press, just short of half a second. The next
    // 20 make 510 and bring the first repeat, and 33 more leave room for one more at 30 a second.
    clock.Advance(480);
    EXPECT_EQ(Cursor(), (TSquare{1, 0})) << "not yet repeating";
    clock.Advance(20);
    EXPECT_EQ(Cursor(), (TSquare{2, 0})) << "repeating after half a second";
    clock.Advance(33);
    EXPECT_EQ(Cursor(), (TSquare{3, 0})) << "and 30 times a second";
    pad->Release(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    clock.Advance(10);
    // A whole second would bring many repeats, and the cursor on d1 still has squares to its
    // right, so standing still shows that the repeating stopped.
    clock.Advance(1000);
    EXPECT_EQ(Cursor(), (TSquare{3, 0})) << "let go";

    pad->Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    clock.Advance(10);
    EXPECT_EQ(Cursor(), (TSquare{3, 1}));
    pad->PullOut();
    // The release never comes here: the pad's removal alone must end the held direction.
    clock.Advance(1000);
    EXPECT_EQ(Cursor(), (TSquare{3, 1})) << "pulled out while held";
}

TEST_F(PadTest, APadIsIgnoredWhileTheWindowIsNotActiveAndAnyPadPlays)
{
    form->Cursor->MoveTo({3, 3});
    {
        // The other window lasts until the end of this block, after which the game's window must
        // take the pad again.
        AnotherWindowActive other;
        Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        Tap(SDL_CONTROLLER_BUTTON_A);
    }
    EXPECT_EQ(Cursor(), (TSquare{3, 3}));
    EXPECT_EQ(Board, BoardFrom(StartingRows));
    VirtualPad second;
    clock.Advance(10);
    // The second pad goes right and the first goes down, so d4 becomes e5 only if both are read.
    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, second);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Cursor(), (TSquare{4, 4})) << "both pads";
}

// Start, then the next legal square and A on each turn, X when a pass is due: the computer's turns
// come as its timer rings.
TEST_F(PadTest, AWholeMatchIsPlayedByPadAlone)
{
    Tap(SDL_CONTROLLER_BUTTON_START);
    int moves = 0;
    // The bound keeps a stuck match from looping for ever. At most 60 discs can be added and a
    // pass is followed by a move, so a match that goes on normally ends well before 200 turns.
    for (; form->Turn != 0 && moves < 200; ++moves) {
        if (form->Turn == 1) {
            // Lets the computer's timer ring; if it hasn't moved by then, the loop waits another
            // second.
            clock.Advance(1000);
        } else if (form->Record.Followed().LegalSquares().empty()) {
            Tap(SDL_CONTROLLER_BUTTON_X);
        } else {
            // Y has to come first: it puts the cursor on a legal square, where A then places the
            // disc.
            Tap(SDL_CONTROLLER_BUTTON_Y);
            Tap(SDL_CONTROLLER_BUTTON_A);
        }
    }
    EXPECT_EQ(form->Turn, 0) << "after " << moves << " turns";
    EXPECT_NE(Status().find("終了"), std::string::npos);
}
