// The component layer's own promises: the generator, the picture's copy, the timer's switch, and
// what the image control shows over its picture.
#include "platform/controls.h"
#include "platform/system.h"
#include "tests/support/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <set>

TEST(PlatformTest, RandomScalesTheTwistersOutputByItsHigh32Bits)
{
    // The first outputs of MT19937 seeded with 5489 are 3499211612, 581869302 and 3890346734.
    RandSeed(5489);
    EXPECT_EQ(Random(1000), 814);
    EXPECT_EQ(Random(2), 0);
    EXPECT_EQ(Random(2), 1);
}

namespace {

void Fill(TBitmap& bitmap, TColor color, const TRect& rect)
{
    bitmap.Canvas().Brush.Color = color;
    bitmap.Canvas().FillRect(rect);
}

}  // namespace

TEST(PlatformTest, PictureKeepsItsOwnCopy)
{
    TBitmap source;
    source.SetWidth(16);
    source.SetHeight(8);
    Fill(source, clGreen, {0, 0, 16, 8});
    TPicture picture;
    picture.Assign(source);
    Fill(source, clBlack, {0, 0, 16, 8});
    EXPECT_EQ(picture.Bitmap().Width(), 16);
    EXPECT_EQ(picture.Bitmap().Height(), 8);
    EXPECT_EQ(PicturePixel(picture.Bitmap(), 15, 7), clGreen);
    EXPECT_EQ(PicturePixel(source, 15, 7), clBlack);
}

TEST(PlatformTest, FillRectLeavesTheRightAndBottomEdgesOut)
{
    TBitmap bitmap;
    bitmap.SetWidth(10);
    bitmap.SetHeight(10);
    Fill(bitmap, clBlack, {2, 3, 6, 8});
    EXPECT_EQ(PicturePixel(bitmap, 2, 3), clBlack);
    EXPECT_EQ(PicturePixel(bitmap, 5, 7), clBlack);
    EXPECT_EQ(PicturePixel(bitmap, 6, 7), clWhite);
    EXPECT_EQ(PicturePixel(bitmap, 5, 8), clWhite);
    EXPECT_EQ(PicturePixel(bitmap, 1, 3), clWhite);
}

TEST(PlatformTest, TimerTicksOnlyWhileEnabledOnceItsIntervalHasPassed)
{
    TTimer timer;
    int ticks = 0;
    timer.OnTimer = [&](TObject* sender) {
        EXPECT_EQ(sender, &timer);
        ++ticks;
    };
    EXPECT_EQ(timer.Interval(), 1000);
    {
        HeldClock clock;
        EXPECT_FALSE(timer.Enabled());
        clock.Advance(5000);
        EXPECT_EQ(ticks, 0);
        timer.SetEnabled(true);
        clock.Advance(999);
        EXPECT_EQ(ticks, 0);
        clock.Advance(1);
        EXPECT_EQ(ticks, 1);
        // Switched on again while on, it keeps its time.
        clock.Advance(500);
        timer.SetEnabled(true);
        clock.Advance(500);
        EXPECT_EQ(ticks, 2);
        timer.SetEnabled(false);
        clock.Advance(5000);
        EXPECT_EQ(ticks, 2);
        ProcessMessagesFor(100);
        EXPECT_EQ(ticks, 2) << "the event loop ticks with the clock held";
    }
    // On the real clock the event loop delivers the ticks, however long a busy machine takes.
    timer.SetEnabled(true);
    for (int waited = 0; ticks < 4 && waited < 10000; waited += 10)
        ProcessMessagesFor(10);
    timer.SetEnabled(false);
    EXPECT_GE(ticks, 4);
}

// An image control 320 pixels a side showing a 640-pixel picture: green, a white line down x = 120,
// and black discs in the squares (0,0) and (2,0) of 80 pixels, so that the screen shows half of
// every picture pixel's coordinates.
class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.SetBounds(0, 0, 320, 320);
        image.SetBounds(0, 0, 320, 320);
        DrawPicture();
        ShowForm(form);
    }

    void DrawPicture()
    {
        image.Picture().Bitmap().SetWidth(640);
        image.Picture().Bitmap().SetHeight(640);
        Redraw(170);
    }

    // The picture drawn whole again, its second disc with its left edge here.
    void Redraw(int secondDiscLeft, TColor secondDisc = clBlack)
    {
        TCanvas& canvas = image.Picture().Bitmap().Canvas();
        canvas.Brush.Color = clGreen;
        canvas.FillRect({0, 0, 640, 640});
        canvas.Pen.Color = clWhite;
        canvas.Pen.Width = 6;
        canvas.MoveTo(120, 0);
        canvas.LineTo(120, 640);
        canvas.Pen.Width = 2;
        canvas.Brush.Color = clBlack;
        canvas.Ellipse(10, 10, 60, 60);
        canvas.Brush.Color = secondDisc;
        canvas.Ellipse(secondDiscLeft, 10, secondDiscLeft + 50, 60);
    }

    // A red spot in the first disc.
    void DrawSpot()
    {
        TCanvas& overlay = image.Overlay().Canvas();
        overlay.Brush.Color = clRed;
        overlay.Pen.Color = clRed;
        overlay.Pen.Width = 1;
        overlay.Ellipse(27, 27, 43, 43);
    }

    TColor Screen(int x, int y) { return ScreenPixel(image, x, y); }

    TForm form;
    TImage image{form};
};

TEST_F(OverlayTest, TheOverlayShowsOverThePictureAndNeverInIt)
{
    const TColor blue = 0xFF0000;
    DrawSpot();
    TCanvas& overlay = image.Overlay().Canvas();
    overlay.Brush.Color = blue;
    overlay.FillRect({140, 0, 160, 80});
    overlay.Pen.Color = blue;
    overlay.Pen.Width = 6;
    overlay.MoveTo(0, 100);
    overlay.LineTo(640, 100);
    EXPECT_EQ(Screen(17, 17), clRed);
    EXPECT_EQ(Screen(9, 17), clBlack) << "the disc shows around the spot";
    EXPECT_EQ(Screen(75, 20), blue);
    EXPECT_EQ(Screen(69, 20), clGreen) << "nothing beside the fill";
    EXPECT_EQ(Screen(100, 50), blue) << "the line, at half the picture's coordinates";
    EXPECT_EQ(Screen(100, 40), clGreen);
    EXPECT_EQ(PicturePixel(image.Picture().Bitmap(), 35, 35), clBlack);
    EXPECT_EQ(PicturePixel(image.Picture().Bitmap(), 150, 20), clGreen);

    // Drawn afresh without the fill and the line: what they covered shows the picture again.
    image.Overlay().Clear();
    DrawSpot();
    EXPECT_EQ(Screen(75, 20), clGreen);
    EXPECT_EQ(Screen(60, 50), clWhite);
    EXPECT_EQ(Screen(17, 17), clRed);
    image.Overlay().Clear();
    EXPECT_EQ(Screen(17, 17), clBlack);
}

TEST_F(OverlayTest, LinesOnThePicturesEdgesStayInsideItsSquare)
{
    for (TCanvas* canvas : {&image.Picture().Bitmap().Canvas(), &image.Overlay().Canvas()}) {
        canvas->Pen.Color = clWhite;
        canvas->Pen.Width = 6;
        canvas->MoveTo(640, 0);
        canvas->LineTo(640, 640);
        canvas->LineTo(0, 640);
    }
    // Wider, then taller, than the square by a strip of the background.
    for (const auto& [width, height] : {std::pair{340, 320}, {320, 340}}) {
        form.SetBounds(0, 0, width, height);
        image.SetBounds(0, 0, width, height);
        const bool wide = width > height;
        auto at = [&](int across, int along) { return wide ? Screen(along, across) : Screen(across, along); };
        const TColor background = at(100, 335);
        EXPECT_NE(background, clWhite);
        EXPECT_EQ(at(100, 319), clWhite) << width << "x" << height << ": the line inside the square";
        for (int along = 320; along < 325; ++along)
            EXPECT_EQ(at(100, along), background) << width << "x" << height << ": beside the square at " << along;
    }
}

TEST_F(OverlayTest, AnOverlayShownAgainWhereItChangedMatchesOneDrawnWhole)
{
    // Two overlays reached in different ways: step by step, each step shown again only where its
    // drawer says it changed, and drawn once as a whole on an image control of its own.
    auto draw = [](TCanvas& overlay, int step) {
        for (int i = 0; i <= step; ++i) {
            overlay.Brush.Color = i % 2 ? clWhite : 0x3F9F3F;
            overlay.Pen.Color = i % 3 ? clBlack : clRed;
            overlay.Pen.Width = 1 + i % 4;
            overlay.FillRect({40 * i, 40 * i, 40 * i + 90, 40 * i + 60});
            overlay.Ellipse(40 * i + 5, 40 * i + 30 - i, 40 * i + 80 - 3 * i, 40 * i + 70);
            overlay.MoveTo(40 * i, 0);
            overlay.LineTo(0, 40 * i);
        }
    };
    // What step i adds, its line's pen included.
    auto added = [](int i) { return TRect{-5, -5, 40 * i + 90, 40 * i + 70}; };
    TForm other;
    other.SetBounds(400, 0, 320, 320);
    TImage whole(other);
    whole.SetBounds(0, 0, 320, 320);
    whole.Picture().Assign(image.Picture().Bitmap());
    ShowForm(other);
    PaintPending(image);
    const std::vector<TColor> bare = ShownPixels(image);
    image.Overlay().Clear();
    draw(image.Overlay().Canvas(), 9);
    PaintPending(image);
    EXPECT_EQ(ShownPixels(image), bare) << "shown again without being told where it changed";
    for (int step = 0; step < 10; ++step) {
        image.Overlay().Clear();
        draw(image.Overlay().Canvas(), step);
        image.RepaintRect(added(step));
        PaintPending(image);
    }
    image.Overlay().Clear();
    draw(image.Overlay().Canvas(), 6);
    for (int removed = 7; removed < 10; ++removed)
        image.RepaintRect(added(removed));
    PaintPending(image);
    draw(whole.Overlay().Canvas(), 6);
    const std::vector<TColor> shown = ShownPixels(image);
    const std::vector<TColor> drawnWhole = ScreenPixels(whole);
    ASSERT_EQ(shown.size(), drawnWhole.size());
    int differing = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
        differing += shown[i] != drawnWhole[i];
    EXPECT_EQ(differing, 0);
}

// A redraw of the whole picture shows again only where its drawing changed: the disc moved, not
// the line or the disc that stayed; a new size shows all of it.
TEST_F(OverlayTest, APictureDrawnAgainRepaintsOnlyWhereItsDrawingChanged)
{
    EXPECT_EQ(PaintPendingPixels(image), 0);
    Redraw(170);
    EXPECT_EQ(PaintPendingPixels(image), 0) << "the same drawing again";
    Redraw(330);
    // The disc's old and new boxes, 25 screen pixels a side with a pixel of rounding around each.
    const long long painted = PaintPendingPixels(image);
    EXPECT_GT(painted, 2 * 25 * 25);
    EXPECT_LE(painted, 2 * 29 * 29);
    EXPECT_EQ(ShownPixelsUnlikeAFreshDrawing(image), 0);
    EXPECT_EQ(Screen(180, 17), clBlack);
    EXPECT_EQ(Screen(100, 17), clGreen);
    image.SetBounds(0, 0, 300, 300);
    EXPECT_EQ(PaintPendingPixels(image), 300 * 300);
}

// A disc whose fill alone turns white is repainted, in its box, as a disc that moved is.
TEST_F(OverlayTest, APictureWhoseFillAloneChangesRepaintsWhereItChanged)
{
    EXPECT_EQ(PaintPendingPixels(image), 0);
    Redraw(170, clWhite);
    const long long painted = PaintPendingPixels(image);
    EXPECT_GT(painted, 25 * 25);
    EXPECT_LE(painted, 29 * 29);
    EXPECT_EQ(Screen(97, 17), clWhite);
    EXPECT_EQ(ShownPixelsUnlikeAFreshDrawing(image), 0);
}

// Whether a screen reader says the focused cell's new name of its own accord, as the control
// answers when given its cells: only where it is told the new name with the change (Qt 6.8 on),
// while the control has the focus, the cursor stayed and its cell's name changed.
TEST(PlatformTest, TheFocusedCellsNewNameIsSaidWhereTheNameGoesWithTheChange)
{
    struct Case {
        const char* name;
        bool focused;
        std::vector<const char*> names;
        int cursor;
        bool said;
    };
    constexpr bool namesGoWithChanges = QT_NAMES_GO_WITH_CHANGES;
    const Case cases[] = {
        {"the focused cell renamed", true, {"a2", "b1"}, 0, namesGoWithChanges},
        {"another cell renamed", true, {"a1", "b2"}, 0, false},
        {"the cursor moved onto a renamed cell", true, {"a1", "b2"}, 1, false},
        {"no cell renamed", true, {"a1", "b1"}, 0, false},
        {"the focused cell renamed while the control has no focus", false, {"a2", "b1"}, 0, false},
    };
    auto cells = [](const std::vector<const char*>& names) {
        std::vector<TAccessibleCell> cells;
        for (std::size_t i = 0; i < names.size(); ++i)
            cells.push_back({names[i], {80 * int(i), 0, 80 * int(i) + 80, 80}});
        return cells;
    };
    // Tab takes the focus between the control and a button.
    TForm form;
    form.SetBounds(0, 0, 200, 200);
    TButton button(form);
    button.SetBounds(0, 0, 40, 20);
    TImage image(form);
    image.SetBounds(0, 40, 160, 160);
    ShowForm(form);
    for (const Case& c : cases) {
        image.SetAccessibleCells(cells({"a1", "b1"}), 0);
        for (int tab = 0; tab < 3 && HasFocus(image) != c.focused; ++tab)
            PressKey(form, VK_TAB);
        ASSERT_EQ(HasFocus(image), c.focused) << c.name;
        EXPECT_EQ(image.SetAccessibleCells(cells(c.names), c.cursor), c.said) << c.name;
    }
}

TEST_F(OverlayTest, FrameTicksComeOnlyWhileOn)
{
    int frames = 0;
    image.OnFrame = [&](TObject* sender) {
        EXPECT_EQ(sender, &image);
        ++frames;
    };
    {
        HeldClock clock;
        clock.Advance(16);
        EXPECT_EQ(frames, 0);
        image.SetFrameTicks(true);
        clock.Advance(15);
        EXPECT_EQ(frames, 0) << "a frame before its time";
        clock.Advance(1);
        clock.Advance(16);
        EXPECT_EQ(frames, 2);
        image.SetFrameTicks(false);
        clock.Advance(16);
        EXPECT_EQ(frames, 2);
        image.SetFrameTicks(true);
        ProcessMessagesFor(100);
        EXPECT_EQ(frames, 2) << "the event loop gives frames with the clock held";
    }
    for (int waited = 0; frames < 4 && waited < 10000; waited += 10)
        ProcessMessagesFor(10);
    EXPECT_GE(frames, 4) << "the event loop delivers them too";
}

TEST_F(OverlayTest, TheWindowHearsOfEveryInputBeforeItIsHandled)
{
    TButton button(form);
    button.SetBounds(0, 300, 40, 20);
    std::vector<TInputKind> inputs;
    bool handled = false;
    form.OnInput = [&](TObject* sender, TInputKind kind) {
        EXPECT_EQ(sender, &form);
        EXPECT_FALSE(handled) << "told after the input was handled";
        inputs.push_back(kind);
    };
    button.OnClick = [&](TObject*) { handled = true; };
    image.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { handled = true; };
    image.OnKeyDown = [&](TObject*, std::uint16_t, TShiftState) { handled = true; };
    int resized = 0;
    image.OnResize = [&](TObject*) { ++resized; };
    struct Case {
        const char* name;
        std::function<void()> act;
        TInputKind kind;
    };
    const Case cases[] = {
        {"a click on a button", [&] { ClickButton(button); }, ikPointer},
        {"a press on the image", [&] { PressMouse(image, 200, 200); }, ikPointer},
        {"a touch on the image", [&] { TouchDown(image, 100, 100); TouchUp(image, 100, 100); }, ikPointer},
        {"a key", [&] { PressKey(form, VK_LEFT); }, ikKey},
    };
    for (const Case& c : cases) {
        inputs.clear();
        handled = false;
        c.act();
        ASSERT_FALSE(inputs.empty()) << c.name;
        EXPECT_EQ(inputs.front(), c.kind) << c.name;
        EXPECT_TRUE(handled) << c.name;
    }
    image.SetBounds(0, 0, 300, 300);
    EXPECT_EQ(resized, 1);
}

// Memory running out anywhere, as where an allocation fails under a noexcept frame of a library's,
// ends the program with one line that says so and status 1, not a core.
namespace {

void RunOutOfMemory() { throw std::bad_alloc(); }

}  // namespace

TEST(PlatformDeathTest, MemoryRunningOutEndsWithOneLineAndStatus1)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT([]() noexcept { RunOutOfMemory(); }(), ::testing::ExitedWithCode(1), "pitaro: memory ran out");
}
