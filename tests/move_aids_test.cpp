// Following the match over the board, as the shown window has it: the last move's mark, the
// turning discs, the legal square shaded under the pointer or the cursor, and the state of パス.
#include "tests/fixtures.h"

#include "tests/support/testing.h"
#include "tests/kept_surface.h"
#include "ui/board_squares.h"
#include "ui/spoken.h"

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace {

// The board's green a quarter of the way to white.
constexpr TColor shadedGreen = 0x3F9F3F;

std::optional<TSquare> PlacedBetween(const TBoard& before, const TBoard& after)
{
    for (std::int32_t x = 0; x < 8; ++x)
        for (std::int32_t y = 0; y < 8; ++y)
            if (before[x][y] == 0 && after[x][y] != 0)
                return TSquare{x, y};
    return std::nullopt;
}

}  // namespace

class MoveAidsTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ShowForm(*form);
    }

    int Side() { return std::min(form->Image1->Width(), form->Image1->Height()); }
    struct Size {
        int width, height;
    };
    // Each kind of event on the shown window, its one resize to this size.
    void ShowSteps(Size resized);
    // The screen pixel that shows picture pixel (px, py).
    TColor Shown(int px, int py) { return ScreenPixel(*form->Image1, px * Side() / 640, py * Side() / 640); }

    std::vector<std::pair<int, int>> SquaresWhere(const std::function<bool(int, int)>& shows)
    {
        std::vector<std::pair<int, int>> squares;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (shows(x, y))
                    squares.push_back({x, y});
        return squares;
    }

    // Squares with the red spot at their disc's centre.
    std::vector<std::pair<int, int>> Marked()
    {
        return SquaresWhere([this](int x, int y) { return Shown(80 * x + 35, 80 * y + 35) == clRed; });
    }

    // Squares whose green shows lightened, at the corner that no disc covers.
    std::vector<std::pair<int, int>> Shaded()
    {
        return SquaresWhere([this](int x, int y) { return Shown(80 * x + 70, 80 * y + 70) == shadedGreen; });
    }

    void Hover(int x, int y) { MoveMouse(*form->Image1, (2 * x + 1) * Side() / 16, (2 * y + 1) * Side() / 16); }
    void Tap(int x, int y) { PressMouse(*form->Image1, (2 * x + 1) * Side() / 16, (2 * y + 1) * Side() / 16); }
    // The cursor moved onto (x, y) by a key, the last input, from the square above.
    void CursorDownOnto(int x, int y)
    {
        MoveCursorTo(x, y - 1);
        PressKey(*form, VK_DOWN);
    }
};

TEST_F(MoveAidsTest, TheLastDiscPlacedIsMarkedUntilTheNextOrANewMatch)
{
    enum Expected { AtThePlacedDisc, Unchanged, Nowhere };
    struct Case {
        const char* name;
        std::function<void()> act;
        Expected mark;
    };
    const Case cases[] = {
        {"the user's placement", [&] { Tap(3, 5); }, AtThePlacedDisc},
        {"the computer's answer", [&] { FireTimer(*form->PCTimer); }, AtThePlacedDisc},
        {"a refused tap", [&] { Tap(0, 0); }, Unchanged},
        {"the user's pass",
         [&] {
             SetPosition(WhiteMustPassRows, White, 2);
             ClickButton(*form->B_Pass);
         },
         Unchanged},
        {"the computer's pass",
         [&] {
             SetPosition(BlackMustPassRows, White, 1);
             FireTimer(*form->PCTimer);
         },
         Unchanged},
        {"the user's placement after the passes", [&] { Tap(2, 0); }, AtThePlacedDisc},
        {"開始", [&] { DrawLotsFor(true, White); ClickButton(*form->B_Start); }, Nowhere},
    };
    HeldClock clock;
    StartMatch(true, White);
    form->PCTimer->SetEnabled(false);
    std::vector<std::pair<int, int>> expected;
    for (const Case& c : cases) {
        const TBoard before = Board;
        c.act();
        if (c.mark == Nowhere) {
            expected.clear();
        } else if (c.mark == AtThePlacedDisc) {
            const auto placed = PlacedBetween(before, Board);
            ASSERT_TRUE(placed) << c.name;
            expected = {{placed->X, placed->Y}};
        }
        clock.Advance(300);  // the turning discs have settled
        EXPECT_EQ(Marked(), expected) << c.name;
    }
}

// A handler that places a disc and calls nothing else: whichever kind of event runs it, the spot
// marks the disc and the screen reader hears the move and the square's new name.
TEST_F(MoveAidsTest, TheViewsFollowEveryKindOfEventWhateverItsHandlerDoes)
{
    struct Case {
        const char* name;
        std::function<void(const TNotifyEvent&)> runAs;
    };
    const Case cases[] = {
        {"a key",
         [&](const TNotifyEvent& handler) {
             form->Image1->OnKeyDown = [handler](TObject* sender, std::uint16_t, TShiftState) { handler(sender); };
             FocusBoard();
             PressKey(*form, 'Q');
         }},
        {"a mouse press",
         [&](const TNotifyEvent& handler) {
             form->Image1->OnMouseDown = [handler](TObject* sender, TMouseButton, TShiftState, std::int32_t,
                                                   std::int32_t) { handler(sender); };
             PressMouse(*form->Image1, 1, 1);
         }},
        {"a touch",
         [&](const TNotifyEvent& handler) {
             form->Image1->OnMouseDown = [handler](TObject* sender, TMouseButton, TShiftState, std::int32_t,
                                                   std::int32_t) { handler(sender); };
             TouchDown(*form->Image1, 1, 1);
             TouchUp(*form->Image1, 1, 1);
         }},
        {"a click",
         [&](const TNotifyEvent& handler) {
             form->B_Start->OnClick = handler;
             ClickButton(*form->B_Start);
         }},
        {"a tick",
         [&](const TNotifyEvent& handler) {
             form->PCTimer->OnTimer = handler;
             form->PCTimer->SetEnabled(true);
             FireTimer(*form->PCTimer);
         }},
    };
    HeldClock clock;
    KeptSurface surface;
    for (const Case& c : cases) {
        form.reset();
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        ShowForm(*form);
        form->Speech = std::make_unique<TBoardSpeech>(form->Record.Followed(), *form->Cursor, surface);
        form->Speech->Activated();
        SetPosition(StartingRows, White, 2);
        form->PCTimer->SetEnabled(false);
        const TSquare square = form->Record.Followed().LegalSquares().front();
        surface.told.clear();
        c.runAs([&](TObject*) {
            Board[square.X][square.Y] = White;
            form->Record.Placed(square, White);
        });
        clock.Advance(300);
        EXPECT_EQ(Marked(), (std::vector<std::pair<int, int>>{{square.X, square.Y}})) << c.name;
        EXPECT_EQ(surface.names[IndexOf(square)], Spoken(NameOf(square) + "：白")) << c.name;
        ASSERT_FALSE(surface.told.empty()) << c.name;
        EXPECT_EQ(surface.told.back().rfind(Spoken("最後の手：" + NameOf(square)), 0), 0u) << c.name;
    }
    form.reset();  // before the surface its speech tells
}

TEST_F(MoveAidsTest, OnlyALegalSquareUnderThePointerOrTheFramedCursorIsShadedOnTheUsersTurn)
{
    struct Case {
        const char* name;
        std::int32_t turn;
        std::function<void()> point;
        std::vector<std::pair<int, int>> shaded;
        bool places = false;
    };
    const Case cases[] = {
        {"a legal square", 2, [&] { Hover(3, 5); }, {{3, 5}}},
        {"a taken square", 2, [&] { Hover(3, 3); }, {}},
        {"an empty square that brackets nothing", 2, [&] { Hover(0, 0); }, {}},
        {"a legal square on the computer's turn", 1, [&] { Hover(3, 5); }, {}},
        {"the strip below the board", 2, [&] { MoveMouse(*form->Image1, 100, 246); }, {}},
        {"a legal square, then away from the board", 2,
         [&] {
             Hover(3, 5);
             LeaveWithMouse(*form->Image1);
         },
         {}},
        {"a legal square, then a tap on it", 2,
         [&] {
             Hover(3, 5);
             Tap(3, 5);
         },
         {}, true},
        {"the cursor on a legal square", 2, [&] { CursorDownOnto(3, 5); }, {{3, 5}}},
        {"the cursor on an empty square that brackets nothing", 2, [&] { CursorDownOnto(3, 6); }, {}},
        {"the cursor on a legal square on the computer's turn", 1, [&] { CursorDownOnto(3, 5); }, {}},
        {"the cursor on one legal square, the pointer on another", 2,
         [&] {
             CursorDownOnto(3, 5);
             Hover(2, 5);
         },
         {{2, 5}, {3, 5}}},
        {"the cursor on a legal square, its frame hidden by a click beside the board", 2,
         [&] {
             CursorDownOnto(3, 5);
             PressMouse(*form->Image1, 100, 246);
         },
         {}},
    };
    HeldClock clock;
    FocusBoard();
    for (const Case& c : cases) {
        StartMatch(true, White);
        form->PCTimer->SetEnabled(false);
        form->SetPosition(Board, White, c.turn);
        c.point();
        clock.Advance(300);
        EXPECT_EQ(Shaded(), c.shaded) << c.name;
        EXPECT_EQ(Board[3][5] == White, c.places) << c.name;
        LeaveWithMouse(*form->Image1);
    }
}

TEST_F(MoveAidsTest, PassIsEnabledOnlyWhenTheUserHasNoLegalSquare)
{
    struct Case {
        const char* name;
        BoardRows rows;
        std::int32_t turn;
        bool enabled;
    };
    const Case cases[] = {
        {"the user's turn with a legal square", StartingRows, 2, false},
        {"the user's turn with none", WhiteMustPassRows, 2, true},
        {"the computer's turn", WhiteMustPassRows, 1, false},
        {"a finished match", FullRows, 0, false},
    };
    for (const Case& c : cases) {
        SetPosition(c.rows, White, c.turn);
        EXPECT_EQ(IsEnabled(*form->B_Pass), c.enabled) << c.name;
        ClickButton(*form->B_Pass);
        EXPECT_EQ(form->Turn, c.enabled ? 1 : c.turn) << c.name << ": a click passes only when enabled";
        EXPECT_FALSE(IsEnabled(*form->B_Pass)) << c.name << ": after the click";
    }
    form->PCTimer->SetEnabled(false);
}

TEST_F(MoveAidsTest, TheTurnedDiscsTurnLineByLineWhileTheGameIsAlreadyDone)
{
    HeldClock clock;
    SetPosition(EightDirectionsRows, Black, 1);  // the computer plays white
    form->PCTimer->SetEnabled(true);
    FireTimer(*form->PCTimer);
    // The game is done at once; only the screen catches up.
    EXPECT_EQ(RowsOf(Board), RowsOf(BoardFrom({
        "W.W.W...",
        ".WWW....",
        "WWWWW...",
        ".WWW....",
        "W.W.W...",
        "........",
        "........",
        "BW......",
    })));
    EXPECT_EQ(form->Turn, 2);
    EXPECT_EQ(Status(), ScoreLine(1, 18));
    ASSERT_TRUE(form->Marks->DiscsTurning());
    // (2,1) is turned first, straight up; (3,1) last, up and to the right. Their middles show the old
    // black until they have turned.
    ProcessMessagesFor(20);
    EXPECT_EQ(Shown(2 * 80 + 35, 80 + 35), clBlack);
    EXPECT_EQ(Shown(3 * 80 + 35, 80 + 35), clBlack);
    clock.Advance(150);
    EXPECT_EQ(Shown(2 * 80 + 35, 80 + 35), clWhite) << "the first line has turned past its edge";
    EXPECT_EQ(Shown(3 * 80 + 35, 80 + 35), clBlack) << "the last line has not";
    clock.Advance(150);
    EXPECT_FALSE(form->Marks->DiscsTurning()) << "settled within 300 ms";
    EXPECT_EQ(Shown(3 * 80 + 35, 80 + 35), clWhite);
}

TEST_F(MoveAidsTest, ATurningDiscNarrowsToItsEdgeAndWidensInItsNewColor)
{
    HeldClock clock;
    // Black, the computer, on (2,2) turns the white disc on (3,3).
    SetPosition(StartingRows, White, 1);
    form->PCTimer->SetEnabled(true);
    FireTimer(*form->PCTimer);
    ASSERT_EQ(Board[3][3], Black);
    // The turning disc's screen square, and the colors other than the green it shows.
    auto colorsShown = [this] {
        std::set<TColor> colors;
        for (int py = 250; py < 300; py += 2)
            for (int px = 250; px < 300; px += 2)
                if (Shown(px, py) != clGreen)
                    colors.insert(Shown(px, py));
        return colors;
    };
    struct Step {
        int at;                 // milliseconds into the turning
        TColor centre, left;    // the disc's middle, and 20 picture pixels left of it
        std::set<TColor> shown;
    };
    const Step steps[] = {
        {0, clWhite, clWhite, {clWhite, clBlack}},  // as it was, its rim black
        {50, clWhite, clGreen, {clWhite, clBlack}},  // narrowed in its old colors
        {77, clBlack, clGreen, {clBlack}},           // edge-on: a line of the white disc's outline
        {93, clWhite, clGreen, {clWhite}},           // edge-on: a line of the black disc's outline
        {120, clBlack, clGreen, {clWhite, clBlack}},  // widening in its new colors
        {180, clBlack, clBlack, {clWhite, clBlack}},  // turned: the picture as it is
    };
    int now = 0;
    for (const Step& step : steps) {
        clock.Advance(step.at - now);
        now = step.at;
        EXPECT_EQ(Shown(275, 275), step.centre) << step.at << " ms";
        EXPECT_EQ(Shown(255, 275), step.left) << step.at << " ms";
        EXPECT_EQ(colorsShown(), step.shown) << step.at << " ms";
    }
    EXPECT_FALSE(form->Marks->DiscsTurning());
    EXPECT_EQ(PicturePixel(form->Image1->Picture().Bitmap(), 255, 275), clBlack) << "the picture never turned";
}

TEST_F(MoveAidsTest, InputOrANewMatchEndsTheAnimationFirst)
{
    HeldClock clock;
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a tap, handled as ever",
         [&] {
             Tap(0, 0);
             EXPECT_EQ(Status(), "指定した場所には置けません");
         }},
        {"a key", [&] { PressKey(*form, VK_TAB); }},
        {"開始", [&] { DrawLotsFor(true, White); ClickButton(*form->B_Start); }},
        {"a resize", [&] { form->SetBounds(281, 153, 300, 400); }},
    };
    for (const Case& c : cases) {
        SetPosition(EightDirectionsRows, Black, 1);
        form->PCTimer->SetEnabled(true);
        FireTimer(*form->PCTimer);
        ASSERT_TRUE(form->Marks->DiscsTurning()) << c.name;
        c.act();
        EXPECT_FALSE(form->Marks->DiscsTurning()) << c.name;
    }
}

// The suite runs this at several scale factors too.
TEST_F(MoveAidsTest, WhatTheScreenShowsAfterEachEventIsTheStateDrawnAfresh)
{
    // Each event repaints only where the marks or the picture changed; the screen must then be what
    // a drawing of the whole control shows, at the stored size and at others, each resized once,
    // down to a board of 44 pixels.
    for (const auto& [start, resized] : {std::pair{Size{237, 321}, Size{400, 480}}, {Size{301, 333}, Size{333, 301}},
                                        {Size{419, 401}, Size{256, 298}}, {Size{560, 138}, Size{237, 110}}}) {
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->SetBounds(200, 153, start.width, start.height);
        ShowForm(*form);
        StartMatch(true, White);
        ShowSteps(resized);
    }
}

void MoveAidsTest::ShowSteps(Size resized)
{
    HeldClock clock;
    SetPosition(EightDirectionsRows, White, 2);
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"focus in by Tab", [&] { FocusBoard(); }},
        {"a cursor move", [&] { PressKey(*form, VK_RIGHT); }},
        {"the cursor onto a legal square", [&] { MoveCursorTo(2, 2); }},
        {"the pointer over a legal square", [&] { MoveMouse(*form->Image1, 5, 5); }},
        {"the pointer onto another square", [&] { MoveMouse(*form->Image1, Side() / 2, Side() / 2); }},
        {"the pointer away", [&] { LeaveWithMouse(*form->Image1); }},
        {"a move by key", [&] { PressKey(*form, VK_RETURN); }},
        {"a frame of turning discs", [&] { clock.Advance(60); }},
        {"a later frame", [&] { clock.Advance(100); }},
        {"the turning's end", [&] { clock.Advance(300); }},
        {"focus out by Tab", [&] { PressKey(*form, VK_TAB); }},
        {"a resize", [&] { form->SetBounds(200, 153, resized.width, resized.height); }},
        {"focus in again", [&] { FocusBoard(); }},
        {"the computer's move", [&] {
             form->PCTimer->SetEnabled(true);
             FireTimer(*form->PCTimer);
         }},
        {"a frame at the new size", [&] { clock.Advance(80); }},
        {"a cursor move at the new size", [&] { PressKey(*form, VK_DOWN); }},
        {"開始", [&] { ClickButton(*form->B_Start); }},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(ShownPixelsUnlikeAFreshDrawing(*form->Image1), 0)
            << "after " << step.name << " at " << form->Width() << "x" << form->Height();
    }
}
