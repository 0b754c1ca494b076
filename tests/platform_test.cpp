// The component layer's own promises: the generator, the picture's copy, the timer's switch.
#include "platform/controls.h"
#include "platform/system.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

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
