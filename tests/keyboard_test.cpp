// Playing without a mouse: the tab chain, the cursor square, Return and Space, and what a screen reader hears.
#include "tests/fixtures.h"

#include "tests/support/testing.h"
#include "tests/kept_surface.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class KeyboardTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ShowForm(*form);
    }

    void Press(const std::vector<std::uint16_t>& keys)
    {
        for (std::uint16_t key : keys)
            PressKey(*form, key);
    }

    // The square a screen reader is told the cursor is on, as it would read it.
    std::string CursorSquare()
    {
        ProcessMessagesFor(0);  // names follow a changed board once the event is handled
        return AccessibleFocusedPart(*form->Image1);
    }
};

TEST_F(KeyboardTest, TabGoesRoundTheButtonsAndTheBoard)
{
    ASSERT_TRUE(HasFocus(*form->B_Start));
    struct Case {
        const char* name;
        BoardRows rows;
        std::vector<TControl*> chain;  // from 開始 on, back to 開始
    };
    TControl* start = form->B_Start.get();
    TControl* pass = form->B_Pass.get();
    TControl* board = form->Image1.get();
    const Case cases[] = {
        {"the user can move: パス is left out", StartingRows, {board, start}},
        {"the user must pass", WhiteMustPassRows, {pass, board, start}},
    };
    for (const Case& c : cases) {
        SetPosition(c.rows, White, 2);
        for (TControl* next : c.chain) {
            PressKey(*form, VK_TAB);
            EXPECT_TRUE(HasFocus(*next)) << c.name;
        }
    }
    StartMatch(false, White);  // the computer's turn: a click only takes the focus
    PressMouse(*form->Image1, 5, 5);
    EXPECT_TRUE(HasFocus(*form->Image1));
    PressKey(*form, VK_TAB);
    TouchDown(*form->Image1, 5, 5);
    TouchUp(*form->Image1, 5, 5);
    EXPECT_TRUE(HasFocus(*form->Image1));
}

TEST_F(KeyboardTest, KeysMoveTheCursorAndStopAtTheEdges)
{
    FocusBoard();
    EXPECT_EQ(CursorSquare(), "a1：あき　F1：キーのせつめい") << "the match's first focus by a key";
    PressKey(*form, VK_RIGHT);
    PressKey(*form, VK_LEFT);
    EXPECT_EQ(CursorSquare(), "a1：あき") << "once the cursor has left it";
    struct Case {
        const char* name;
        std::vector<std::uint16_t> keys;
        const char* square;
    };
    const std::vector<std::uint16_t> nineRight(9, VK_RIGHT), nineDown(9, VK_DOWN);
    const Case cases[] = {
        {"left and up at the corner", {VK_LEFT, VK_UP}, "a1"},
        {"three right, two down", {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_DOWN}, "d3"},
        {"nine right", nineRight, "h1"},
        {"nine down", nineDown, "a8"},
        {"End", {VK_DOWN, VK_END}, "h2"},
        {"Home after moving right", {VK_DOWN, VK_RIGHT, VK_RIGHT, VK_HOME}, "a2"},
        {"End, then one left", {VK_DOWN, VK_DOWN, VK_END, VK_LEFT}, "g3"},
    };
    // With no screen reader running, the keypad's arrows, Home and End (NumLock off) act as the main ones.
    for (bool keypad : {false, true})
        for (const Case& c : cases) {
            MoveCursorTo(0, 0);
            for (std::uint16_t key : c.keys)
                keypad ? PressKeypadKey(*form, key) : PressKey(*form, key);
            EXPECT_EQ(CursorSquare(), std::string(c.square) + "：あき") << c.name << (keypad ? " on the keypad" : "");
        }
}

TEST_F(KeyboardTest, ReturnAndSpaceTapTheCursorSquare)
{
    FocusBoard();
    struct Case {
        const char* name;
        bool userOpens;
        std::uint16_t key;
        std::int32_t x, y;
        const char* status;  // nullptr: the disc is placed
        const char* square;  // as the cursor square reads then
    };
    const Case cases[] = {
        {"a legal square", true, VK_RETURN, 3, 5, nullptr, "d6：しろ"},
        {"a taken square", true, VK_SPACE, 3, 3, "指定した場所には置けません", "d4：しろ"},
        {"an empty square that brackets nothing", true, VK_RETURN, 0, 0, "指定した場所には置けません", "a1：あき"},
        {"the computer's turn", false, VK_SPACE, 3, 5, "before", "d6：あき"},
    };
    for (const Case& c : cases) {
        StartMatch(c.userOpens, White);
        form->PCTimer->SetEnabled(false);
        form->StatusBar1->SetSimpleText("before");
        MoveCursorTo(c.x, c.y);
        const TBoard before = Board;
        PressKey(*form, c.key);
        if (c.status) {
            EXPECT_EQ(Status(), c.status) << c.name;
            EXPECT_EQ(Board, before) << c.name;
        } else {
            EXPECT_EQ(Board[3][4], White) << c.name << ": the bracketed disc is turned";
            EXPECT_EQ(form->Turn, 1) << c.name;
        }
        EXPECT_EQ(CursorSquare(), c.square) << c.name;
    }
}

// The keypad's Enter is a screen reader's key: a press that reaches the board must not place.
TEST_F(KeyboardTest, KeypadEnterPlacesNothing)
{
    FocusBoard();
    MoveCursorTo(3, 5);
    const TBoard before = Board;
    PressKeypadEnter(*form);
    EXPECT_EQ(Board, before);
    EXPECT_EQ(form->Turn, 2);
    EXPECT_EQ(Status(), ScoreLine(2, 2));
    PressKey(*form, VK_RETURN);
    EXPECT_EQ(form->Turn, 1) << "Return places on the same square";
}

TEST_F(KeyboardTest, TheCursorSquareFollowsTheComputersMove)
{
    // The computer answers only on the tick this test gives.
    HeldClock clock;
    FocusBoard();
    StartMatch(false, White);  // the computer opens as black on (2,2)
    MoveCursorTo(2, 2);
    EXPECT_EQ(CursorSquare(), "c3：あき");
    FireTimer(*form->PCTimer);
    EXPECT_EQ(CursorSquare(), "c3：くろ");
}

TEST_F(KeyboardTest, TheCursorFrameShowsOnlyWhileTheBoardHasTheFocus)
{
    StartMatch(true, White);
    form->PCTimer->SetEnabled(false);
    TBitmap& picture = form->Image1->Picture().Bitmap();
    auto pixels = [&picture] { return PicturePixels(picture); };
    const std::vector<TColor> unfocused = pixels();
    const TColor yellow = 0x00FFFF;
    // The left edge of square (1,1) at the stored size, where a white grid line shows without the frame.
    const int edge = 237 / 8;
    const int middle = 237 * 3 / 16;
    FocusBoard();
    MoveCursorTo(1, 1);
    ProcessMessagesFor(20);
    EXPECT_EQ(ScreenPixel(*form->Image1, edge, middle), yellow);
    EXPECT_EQ(ScreenPixel(*form->Image1, middle, edge), yellow);
    EXPECT_EQ(pixels(), unfocused) << "the frame must never reach the picture";
    PressKey(*form, VK_TAB);
    ProcessMessagesFor(20);
    EXPECT_EQ(ScreenPixel(*form->Image1, edge, middle), clWhite);
    EXPECT_NE(ScreenPixel(*form->Image1, middle, edge), yellow);
}

TEST_F(KeyboardTest, TheFrameShowsAfterKeysAndHidesAfterAClickOrTouch)
{
    StartMatch(false, White);  // the computer's turn: taps and Return change nothing on the board
    form->PCTimer->SetEnabled(false);
    const int side = 237;
    auto middleOf = [side](int square) { return (2 * square + 1) * side / 16; };
    // The left edge of the cursor square, where the frame lies over a grid line.
    auto framed = [&] {
        ProcessMessagesFor(20);
        return ScreenPixel(*form->Image1, form->Cursor->Square().X * side / 8, middleOf(form->Cursor->Square().Y)) == 0x00FFFF;
    };
    struct Case {
        const char* name;
        std::function<void()> input;
        bool framed;
        const char* square;
    };
    const Case cases[] = {
        {"Tab into the board", [&] { FocusBoard(); }, true, "a1"},
        {"a click on b2", [&] { PressMouse(*form->Image1, middleOf(1), middleOf(1)); }, false, "b2"},
        {"then an arrow", [&] { PressKey(*form, VK_RIGHT); }, true, "c2"},
        {"a touch on d4", [&] {
             TouchDown(*form->Image1, middleOf(3), middleOf(3));
             TouchUp(*form->Image1, middleOf(3), middleOf(3));
         },
         false, "d4"},
        {"then Return", [&] { PressKey(*form, VK_RETURN); }, true, "d4"},
        {"a click below the board", [&] { PressMouse(*form->Image1, 100, 246); }, false, "d4"},
        {"then Tab away and back", [&] {
             PressKey(*form, VK_TAB);
             FocusBoard();
         },
         true, "d4"},
        {"a click on パス, which then hands the focus on", [&] {
             SetPosition(WhiteMustPassRows, White, 2);
             ClickButton(*form->B_Pass);
             EXPECT_TRUE(HasFocus(*form->Image1));
         },
         false, "d4"},
    };
    for (const Case& c : cases) {
        c.input();
        EXPECT_EQ(framed(), c.framed) << c.name;
        EXPECT_TRUE(CursorSquare().starts_with(std::string(c.square) + "：")) << c.name << ": " << CursorSquare();
    }
}

// The board's letter and digit keys, through the window, with each modifier: alone each does what
// it does; with Shift only N and R do anything; with Ctrl or Alt none does, being other programs'
// shortcuts. What the keys have said is kept by a speech of the test's own.
TEST_F(KeyboardTest, LettersAndDigitsWithEachModifier)
{
    struct Case {
        const char* name;
        TShiftState shift;
        const char* acting;  // the keys that do anything with it
    };
    const char* const keys = "ABCDEFGHLNRTVWXY12345678";
    const Case cases[] = {
        {"alone", 0, keys},
        {"with Shift", ssShift, "NR"},
        {"with Ctrl", ssCtrl, ""},
        {"with Alt", ssAlt, ""},
        {"with Ctrl and Shift", ssCtrl | ssShift, ""},
    };
    KeptSurface surface;
    form->Speech = std::make_unique<TBoardSpeech>(form->Record.Followed(), *form->Cursor, surface);
    form->Speech->Activated();
    StartMatch(true, White);
    FocusBoard();
    for (const Case& c : cases)
        for (const char* key = keys; *key; ++key) {
            MoveCursorTo(7, 7);
            const TSquare before = form->Cursor->Square();
            surface.told.clear();
            PressKey(*form, std::uint16_t(*key), c.shift);
            const bool acted = !surface.told.empty() || form->Cursor->Square() != before;
            EXPECT_EQ(acted, std::string(c.acting).find(*key) != std::string::npos) << *key << " " << c.name;
            if (*key == 'V' && acted)
                PressKey(*form, 'V');
        }
    // The window goes before the surface its speech tells.
    form.reset();
}
