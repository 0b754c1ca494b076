// The main window: its controls and their stored settings, resizing, real clicks and destruction.
#include "tests/fixtures.h"

#include "game/computer_player.h"
#include "tests/support/testing.h"
#include "tests/espeak.h"

#include <optional>
#include <set>
#include <string>

TEST_F(FormTest, StoredLayoutAndCaptions)
{
    EXPECT_EQ(TextOf(*form), "Form1");
    struct Bounds {
        const char* name;
        TControl& control;
        int left, top, width, height;
    };
    // The three strips fill the window from top to bottom: 42 for the panel, 255 for the board
    // image and 24 for the status bar make the height of 321. A change to one height moves the
    // tops of the strips below it.
    const Bounds bounds[] = {
        {"Panel1", *form->Panel1, 0, 0, 237, 42},     {"B_Start", *form->B_Start, 8, 8, 40, 25},
        {"B_Pass", *form->B_Pass, 56, 8, 43, 25},     {"Image1", *form->Image1, 0, 42, 237, 255},
        {"StatusBar1", *form->StatusBar1, 0, 297, 237, 24},
    };
    EXPECT_EQ(form->Width(), 237);
    EXPECT_EQ(form->Height(), 321);
    for (const Bounds& b : bounds) {
        EXPECT_EQ(LeftOf(b.control), b.left) << b.name;
        EXPECT_EQ(TopOf(b.control), b.top) << b.name;
        EXPECT_EQ(b.control.Width(), b.width) << b.name;
        EXPECT_EQ(b.control.Height(), b.height) << b.name;
    }
    EXPECT_EQ(TextOf(*form->B_Start), "開始");
    EXPECT_EQ(TextOf(*form->B_Pass), "パス");
    EXPECT_EQ(LeftOf(*form->L_Order), 112);
    EXPECT_EQ(TopOf(*form->L_Order), 8);
    EXPECT_EQ(LeftOf(*form->L_User_iro), 112);
    EXPECT_EQ(TopOf(*form->L_User_iro), 24);
    EXPECT_EQ(form->PCTimer->Interval(), 1000);
}

TEST_F(FormTest, LabelsGrowToTheirTexts)
{
    StartMatch(true, White);
    // This is the width with ユーザーの番, the longer text, so the second match must make the same label
    // narrower: it has to shrink as well as grow.
    const int shortWidth = form->L_Order->Width();
    StartMatch(false, White);  // "PCの番" is shorter than "ユーザーの番"
    EXPECT_LT(form->L_Order->Width(), shortWidth);
    EXPECT_GT(form->L_User_iro->Width(), 47);
}

TEST_F(FormTest, ResizingKeepsTheStripsAndGivesTheRestToTheBoard)
{
    // With a height of 600 the fixed strips keep 42 and 24, which leaves 534 for the image and
    // puts the status bar at 600 - 24 = 576.
    form->SetBounds(10, 10, 400, 600);
    EXPECT_EQ(form->Panel1->Height(), 42);
    EXPECT_EQ(form->Panel1->Width(), 400);
    EXPECT_EQ(form->StatusBar1->Height(), 24);
    EXPECT_EQ(TopOf(*form->StatusBar1), 576);
    EXPECT_EQ(TopOf(*form->Image1), 42);
    EXPECT_EQ(form->Image1->Width(), 400);
    EXPECT_EQ(form->Image1->Height(), 534);
}

TEST_F(FormTest, RealClicksReachTheHandlers)
{
    ShowForm(*form);
    StartMatch(true, White);
    // The timer plays the computer's turn. With it off, the board and Turn stay as the click left
    // them until they are checked.
    form->PCTimer->SetEnabled(false);
    // The square (3,5) at the stored size; then the strip below the board, which is no square.
    PressMouse(*form->Image1, 3 * 237 / 8 + 10, 5 * 237 / 8 + 10);
    EXPECT_EQ(Board[3][5], White);
    EXPECT_EQ(form->Turn, 1);

    DrawLotsFor(true, White);
    ClickButton(*form->B_Start);
    // Count(0) counts the empty squares: 64 less the four starting discs. The disc from the first
    // click must be gone.
    EXPECT_EQ(Board.Count(0), 60);
    ASSERT_EQ(form->Turn, 2);
    // The text is a marker: if it is still there after a click, the click was not treated as a
    // move, not even as a refused one.
    form->StatusBar1->SetSimpleText("before");
    // The image is 255 high but the squares end by 237, so y = 246 is inside the control and below
    // the last row.
    PressMouse(*form->Image1, 100, 246);
    EXPECT_EQ(Status(), "before");
    PressMouse(*form->Image1, 5, 5);
    EXPECT_EQ(Status(), "指定した場所には置けません");
}

TEST_F(FormTest, OnlyThePrimaryButtonTaps)
{
    ShowForm(*form);
    StartMatch(true, White);
    form->PCTimer->SetEnabled(false);
    form->StatusBar1->SetSimpleText("before");
    const TBoard before = Board;
    // Both squares are needed: a tap taken on the legal one would show in the board and Turn, and
    // one taken on the illegal one would show in the status line.
    for (TMouseButton button : {mbRight, mbMiddle}) {
        PressMouse(*form->Image1, 3 * 237 / 8 + 10, 5 * 237 / 8 + 10, button);  // the legal square (3,5)
        PressMouse(*form->Image1, 5, 5, button);                                // an illegal one
    }
    EXPECT_EQ(Board, before);
    EXPECT_EQ(Status(), "before");
    EXPECT_EQ(form->Turn, 2);
}

// This test does without the fixture's form, because it has to own the window and destroy it
// halfway to see BaseBitmap become empty.
TEST(FormLifetimeTest, DestroyingTheWindowReleasesTheTemplateBitmap)
{
    auto form = std::make_unique<TForm1>();
    EXPECT_TRUE(BaseBitmap);
    form.reset();
    EXPECT_FALSE(BaseBitmap);
}

TEST_F(FormTest, ATouchIsOneTapWhereTheFingerComesDown)
{
    ShowForm(*form);
    int taps = 0;
    // The form's own handler is copied before it is replaced. The new one counts the press and
    // passes it on, so the game still reacts; calling through OnMouseDown instead would make it
    // call itself.
    const TMouseEvent tap = form->Image1->OnMouseDown;
    form->Image1->OnMouseDown = [&](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        ++taps;
        tap(sender, button, shift, x, y);
    };
    struct Case {
        const char* name;
        int x, y;
        bool places;
        const char* status;
    };
    const int square = 237 / 8;
    // A null status means that the text is not checked, as for the legal square. The last case
    // still counts as one tap, since the press reaches the handler, but it must change nothing.
    const Case cases[] = {
        {"a legal square", 3 * square + 10, 5 * square + 10, true, nullptr},
        {"a refused square", 10, 10, false, "指定した場所には置けません"},
        {"below the board square", 100, 246, false, "before"},
    };
    for (const Case& c : cases) {
        StartMatch(true, White);
        form->PCTimer->SetEnabled(false);
        form->StatusBar1->SetSimpleText("before");
        taps = 0;
        TouchDown(*form->Image1, c.x, c.y);
        // The count is checked before the finger is lifted, so a tap that came only on release
        // would fail here.
        EXPECT_EQ(taps, 1) << c.name;
        EXPECT_EQ(Board[3][5] == White, c.places) << c.name;
        // Turning discs leaves the number of empty squares alone, so 59 means exactly one disc was
        // placed.
        EXPECT_EQ(Board.Count(0), c.places ? 59 : 60) << c.name;
        if (c.status) {
            EXPECT_EQ(Status(), c.status) << c.name;
        }
        TouchUp(*form->Image1, c.x, c.y);
        // Messages are handled for a short while, so that a mouse press made from the touch has
        // time to arrive and be counted.
        ProcessMessagesFor(20);
        EXPECT_EQ(taps, 1) << c.name << ": lifting the finger or a mouse press made from the touch tapped again";
    }
}

TEST_F(FormTest, EveryTextReadsOnItsBackgroundUnderAnyDesktopPalette)
{
    ShowForm(*form);
    StartMatch(true, White);  // パス disabled, greyed
    form->PCTimer->SetEnabled(false);
    // Without this, the パス row could measure the colors of an enabled button and miss the greyed
    // text.
    ASSERT_FALSE(IsEnabled(*form->B_Pass));
    struct Text {
        const char* name;
        TControl& control;
    };
    const Text texts[] = {{"開始", *form->B_Start}, {"パス, disabled", *form->B_Pass}, {"L_Order", *form->L_Order},
                          {"L_User_iro", *form->L_User_iro}, {"the status line", *form->StatusBar1}};
    // The window active, then behind another that has become so.
    TForm other;
    for (const bool active : {true, false}) {
        if (!active)
            ShowForm(other);
        for (const bool dark : {false, true}) {
            // The palette object lasts for one pass of this loop. It is destroyed before the
            // inactive window is measured on the light desktop, which comes right after a dark
            // pass.
            std::optional<DarkDesktopPalette> palette;
            if (dark)
                palette.emplace();
            for (const Text& text : texts)
                EXPECT_GE(TextContrast(text.control), 4.5)
                    << text.name << (dark ? " on a dark desktop" : "") << (active ? "" : ", the window inactive");
        }
    }
}

// What the window names for a screen reader, its buttons, labels, status line, board and squares,
// is said in words by espeak-ng's Japanese voice, Debian's own, through a whole match with a refusal
// and a pass on either side.
TEST_F(FormTest, EverythingNamedIsSaidInWordsByEspeakNg)
{
    // Most names come back after every move; the set keeps one of each, so each text is spoken and
    // reported once.
    std::set<std::string> names;
    // Waiting messages are handled first, so that the names are read after any updates still
    // queued.
    auto keep = [&] {
        ProcessMessagesFor(0);
        for (const std::string& name : AccessibleNames(*form))
            names.insert(name);
    };
    // The user is White and it is the computer's turn, so firing the timer makes the computer, as
    // Black, pass. The next position has the user pass with the button.
    SetPosition(BlackMustPassRows, White, 1);
    FireTimer(*form->PCTimer);
    keep();
    SetPosition(WhiteMustPassRows, White, 2);
    ClickButton(*form->B_Pass);
    keep();
    StartMatch(true, White);
    // The corner brackets nothing in the starting position, so this tap brings up the refusal
    // text.
    TapSquare(0, 0);
    keep();
    // The match runs until Turn becomes 0. The timer is fired by hand instead of waited for, and
    // the user's squares are picked by ComputerSquare with the user's color; when it finds none,
    // the user passes.
    while (form->Turn != 0) {
        if (form->Turn == 1) {
            FireTimer(*form->PCTimer);
        } else if (const auto square = ComputerSquare(Board, form->UserColor)) {
            TapSquare(square->X, square->Y);
        } else {
            ClickButton(*form->B_Pass);
        }
        keep();
    }
    for (const std::string& name : names)
        if (const std::string unsaid = Unsaid(name); !unsaid.empty())
            ADD_FAILURE() << "espeak-ng says " << unsaid << " in: " << name;
}
