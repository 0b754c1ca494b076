// The component layer's own promises: the generator, the picture's copy, the timer's switch, and
// what the image control shows over its picture.
#include "platform/controls.h"
#include "platform/system.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <functional>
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
    EXPECT_EQ(picture.Bitmap().Canvas().Pixels(15, 7), clGreen);
    EXPECT_EQ(source.Canvas().Pixels(15, 7), clBlack);
}

TEST(PlatformTest, FillRectLeavesTheRightAndBottomEdgesOut)
{
    TBitmap bitmap;
    bitmap.SetWidth(10);
    bitmap.SetHeight(10);
    Fill(bitmap, clBlack, {2, 3, 6, 8});
    EXPECT_EQ(bitmap.Canvas().Pixels(2, 3), clBlack);
    EXPECT_EQ(bitmap.Canvas().Pixels(5, 7), clBlack);
    EXPECT_EQ(bitmap.Canvas().Pixels(6, 7), clWhite);
    EXPECT_EQ(bitmap.Canvas().Pixels(5, 8), clWhite);
    EXPECT_EQ(bitmap.Canvas().Pixels(1, 3), clWhite);
}

TEST(PlatformTest, TimerTicksOnlyWhileEnabled)
{
    TTimer timer;
    int ticks = 0;
    timer.OnTimer = [&](TObject* sender) {
        EXPECT_EQ(sender, &timer);
        ++ticks;
    };
    timer.SetInterval(20);
    EXPECT_FALSE(timer.Enabled());
    ProcessMessagesFor(100);
    EXPECT_EQ(ticks, 0);
    timer.SetEnabled(true);
    ProcessMessagesFor(150);
    timer.SetEnabled(false);
    const int counted = ticks;
    EXPECT_GE(counted, 2);
    ProcessMessagesFor(100);
    EXPECT_EQ(ticks, counted);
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
        TCanvas& canvas = image.Picture().Bitmap().Canvas();
        image.Picture().Bitmap().SetWidth(640);
        image.Picture().Bitmap().SetHeight(640);
        canvas.Brush.Color = clGreen;
        canvas.FillRect({0, 0, 640, 640});
        canvas.Pen.Color = clWhite;
        canvas.Pen.Width = 6;
        canvas.MoveTo(120, 0);
        canvas.LineTo(120, 640);
        canvas.Pen.Width = 2;
        canvas.Brush.Color = clBlack;
        canvas.Ellipse(10, 10, 60, 60);
        canvas.Ellipse(170, 10, 220, 60);
    }

    TColor Screen(int x, int y) { return ScreenPixel(image, x, y); }

    static TDiscTurn WhiteToBlack(int left, int start)
    {
        return {{left, 10, left + 50, 60}, clGreen, clWhite, clBlack, clBlack, clWhite, 2, start, 200};
    }

    TForm form;
    TImage image{form};
};

TEST_F(OverlayTest, MarksShowOverThePictureAndNeverInIt)
{
    image.SetMarks({{TOverlayMark::Spot, {27, 27, 43, 43}, clRed}, {TOverlayMark::Shade, {80, 0, 160, 80}, clGreen}});
    EXPECT_EQ(Screen(17, 17), clRed);
    EXPECT_EQ(Screen(9, 17), clBlack) << "the disc shows around the spot";
    EXPECT_EQ(Screen(50, 20), ShadeOf(clGreen));
    EXPECT_EQ(Screen(60, 20), clWhite) << "a shade leaves other colours as they are";
    EXPECT_EQ(Screen(100, 50), clGreen) << "nothing beyond the shade's bounds";
    EXPECT_EQ(image.Picture().Bitmap().Canvas().Pixels(35, 35), clBlack);
    EXPECT_EQ(image.Picture().Bitmap().Canvas().Pixels(100, 20), clGreen);

    image.SetMarks({{TOverlayMark::Spot, {27, 27, 43, 43}, clRed}});
    EXPECT_EQ(Screen(50, 20), clGreen);
    EXPECT_EQ(Screen(17, 17), clRed);
    image.SetMarks({});
    EXPECT_EQ(Screen(17, 17), clBlack);
}

TEST_F(OverlayTest, DiscsTurnWithTheClock)
{
    TestAnimationClock clock;
    const TColor rim = Screen(5, 17);
    image.AnimateTurns({WhiteToBlack(10, 0), WhiteToBlack(170, 100)});
    ASSERT_TRUE(image.Animating());
    struct Step {
        int at;                                    // milliseconds into the animation
        TColor firstCentre, firstEdge, secondCentre;  // screen pixels of the two discs
    };
    const Step steps[] = {
        {0, clWhite, clBlack, clWhite},    // both in their old colours, the rim black
        {50, clWhite, clGreen, clWhite},   // the first narrowed in its old colours; the second waits
        {150, clBlack, clGreen, clWhite},  // the first widening in its new colours; the second narrowing
        {250, clBlack, rim, clBlack},      // the first as the picture shows it; the second widening
    };
    int now = 0;
    for (const Step& step : steps) {
        clock.Advance(image, step.at - now);
        now = step.at;
        EXPECT_EQ(Screen(17, 17), step.firstCentre) << step.at << " ms";
        EXPECT_EQ(Screen(5, 17), step.firstEdge) << step.at << " ms";
        EXPECT_EQ(Screen(97, 17), step.secondCentre) << step.at << " ms";
        EXPECT_TRUE(image.Animating()) << step.at << " ms";
    }
    clock.Advance(image, 50);
    EXPECT_FALSE(image.Animating());
    EXPECT_EQ(Screen(85, 17), rim);
    EXPECT_EQ(image.Picture().Bitmap().Canvas().Pixels(35, 35), clBlack);
}

TEST_F(OverlayTest, ADiscSeenEdgeOnIsALineOfItsOutlineColour)
{
    TestAnimationClock clock;
    // The first disc's screen square; 90 and 110 ms are the frames nearest edge-on, either side of it.
    auto coloursShown = [this] {
        std::set<TColor> colours;
        for (int y = 5; y < 30; ++y)
            for (int x = 5; x < 30; ++x)
                if (Screen(x, y) != clGreen)
                    colours.insert(Screen(x, y));
        return colours;
    };
    image.AnimateTurns({WhiteToBlack(10, 0)});
    clock.Advance(image, 90);
    EXPECT_EQ(coloursShown(), std::set<TColor>{clBlack}) << "the white disc's outline";
    clock.Advance(image, 20);
    EXPECT_EQ(coloursShown(), std::set<TColor>{clWhite}) << "the black disc's outline";
    clock.Advance(image, 40);
    EXPECT_EQ(coloursShown(), (std::set<TColor>{clBlack, clWhite})) << "widening, its face shows again";
}

TEST_F(OverlayTest, ShortOfMemoryWhatIsShownIsRightAndAllOfItComesBack)
{
    TestAnimationClock clock;
    // Wider than the board by a strip of the background; the board is shown afresh at each size.
    form.SetBounds(0, 0, 330, 320);
    image.SetBounds(0, 0, 330, 320);
    const TColor background = Screen(325, 100);
    struct Case {
        const char* name;
        long long largestPixels;
        int buffers;
        TColor spot;  // what shows where the last move's spot lies
    };
    const Case cases[] = {
        {"no memory at all: nothing but the background", 0, 0, background},
        {"memory for the rendering, none for what is over it: the bare board", 1 << 30, 1, clBlack},
        {"memory for a quarter of the rendering: the board at half the resolution", 160 * 160, 1 << 30, clRed},
    };
    for (const Case& c : cases) {
        image.SetMarks({});
        image.SetBounds(0, 0, 250, 240);
        RepaintNow(image);
        {
            PixelBufferShortage shortage(c.largestPixels, c.buffers);
            image.SetBounds(0, 0, 330, 320);
            DrawPicture();
            image.SetMarks({{TOverlayMark::Spot, {27, 27, 43, 43}, clRed}});
            image.AnimateTurns({WhiteToBlack(170, 0)});
            clock.Advance(image, 50);
            RepaintNow(image);
            EXPECT_EQ(Screen(17, 17), c.spot) << c.name;
            EXPECT_EQ(Screen(325, 100), background) << c.name;
            clock.Advance(image, 200);
            RepaintNow(image);
        }
        RepaintNow(image);
        EXPECT_EQ(Screen(17, 17), clRed) << c.name << ": once there is memory, the next repaint shows all";
        EXPECT_EQ(Screen(9, 17), clBlack) << c.name;
        EXPECT_EQ(Screen(100, 50), clGreen) << c.name;
    }
}

TEST(PlatformTest, ShapesWithNoMemoryToKeepAreDrawnWithThePainter)
{
    TBitmap bitmap;
    bitmap.SetWidth(200);
    bitmap.SetHeight(200);
    TCanvas& canvas = bitmap.Canvas();
    auto draw = [&canvas] {
        canvas.Brush.Color = clGreen;
        canvas.FillRect({0, 0, 200, 200});
        canvas.Pen.Color = 0x123456;
        canvas.Pen.Width = 3;
        canvas.Brush.Color = 0x654321;
        // The same odd shape three times: kept as a sprite from its second drawing on.
        for (int left : {5, 60, 115})
            canvas.Ellipse(left, 7, left + 37, 7 + 23);
    };
    {
        // Memory for the bitmap, none for the sprite.
        PixelBufferShortage shortage(1 << 30, 1);
        draw();
        EXPECT_EQ(PixelsUnlikeAPainterPerOperation(bitmap), 0);
    }
    draw();
    EXPECT_EQ(PixelsUnlikeAPainterPerOperation(bitmap), 0);
}

TEST_F(OverlayTest, InputAResizeOrEndingStopTheAnimationAtOnce)
{
    TestAnimationClock clock;
    TButton button(form);
    button.SetBounds(0, 300, 40, 20);
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a click on a button", [&] { ClickButton(button); }},
        {"a press on the image", [&] { PressMouse(image, 200, 200); }},
        {"a key", [&] { PressKey(form, VK_LEFT); }},
        {"a resize", [&] { image.SetBounds(0, 0, 300, 300); }},
        {"EndAnimation", [&] { image.EndAnimation(); }},
    };
    for (const Case& c : cases) {
        image.AnimateTurns({WhiteToBlack(10, 0)});
        clock.Advance(image, 50);
        ASSERT_TRUE(image.Animating()) << c.name;
        c.act();
        EXPECT_FALSE(image.Animating()) << c.name;
        EXPECT_EQ(Screen(8, 17), clBlack) << c.name << ": the screen shows the picture again";
    }
}
