// The board picture: background, grid, discs, and how it is shown in the image control.
#include "tests/fixtures.h"

#include "tests/support/testing.h"

#include <random>
#include <vector>

// Checks the board's 640 by 640 picture, and then its scaled copy on the screen, by sampling
// pixels whose colour follows from the layout. Squares are 80 pixels wide and a disc's box starts
// 10 pixels into its square, which is where offsets such as +35 for a disc's centre come from. One
// fixture reads the picture's bitmap directly; the other reads screen pixels, so its tests show
// the form first. Tests set up a match or a position, redraw where needed, and compare samples, or
// whole images against a reference drawing.
class PaintingTest : public FormTest {
protected:
    TColor Picture(int x, int y) { return PicturePixel(form->Image1->Picture().Bitmap(), x, y); }

    // Every square shows exactly what the board holds: the disc's fill at its centre, green beside it.
    void ExpectPictureShows(const TBoard& board)
    {
        // The square's centre at +40 is not the disc's at +35, but both lie well inside the fill.
        // The two green samples lie past the disc's box, which ends at +60, and short of the grid
        // line, which starts at +77.
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                const TColor expected = board[x][y] == White ? clWhite : board[x][y] == Black ? clBlack : clGreen;
                EXPECT_EQ(Picture(80 * x + 40, 80 * y + 40), expected) << "centre of " << x << "," << y;
                EXPECT_EQ(Picture(80 * x + 35, 80 * y + 35), expected) << "disc centre of " << x << "," << y;
                EXPECT_EQ(Picture(80 * x + 65, 80 * y + 65), clGreen) << "outside the disc of " << x << "," << y;
                EXPECT_EQ(Picture(80 * x + 15, 80 * y + 70), clGreen) << "below the disc of " << x << "," << y;
            }
        }
    }
};

TEST_F(PaintingTest, PictureAfterNewGame)
{
    StartMatch(true, White);
    EXPECT_EQ(form->Image1->Picture().Bitmap().Width(), 640);
    EXPECT_EQ(form->Image1->Picture().Bitmap().Height(), 640);
    ExpectPictureShows(BoardFrom(StartingRows));
    // Nine lines each way, 6 pixels wide, on the square boundaries; the outer two half inside.
    for (int i = 1; i < 8; ++i) {
        // The offsets are the line's first pixel, one in the middle and its last: for i = 1 it
        // covers 77 to 82. The samples at 75 and 85 below must be green again.
        for (int offset : {-3, 0, 2}) {
            EXPECT_EQ(Picture(80 * i + offset, 40), clWhite) << "vertical line " << i;
            EXPECT_EQ(Picture(40, 80 * i + offset), clWhite) << "horizontal line " << i;
        }
        EXPECT_EQ(Picture(80 * i + 5, 20), clGreen);
        EXPECT_EQ(Picture(80 * i - 5, 20), clGreen);
    }
    for (int edge : {0, 1, 638, 639}) {
        EXPECT_EQ(Picture(edge, 40), clWhite) << edge;
        EXPECT_EQ(Picture(40, edge), clWhite) << edge;
    }
}

TEST_F(PaintingTest, DiscsHaveOutlinesOfTheOtherColor)
{
    SetPosition(StartingRows, White, 2);
    form->DrawBoard();
    // (3,3) white and (3,4) black; their boxes run from +10 to +60.
    for (auto [x, y, fill, outline] : {std::tuple{3, 3, clWhite, clBlack}, {3, 4, clBlack, clWhite}}) {
        // The box's end is exclusive, so +59 is its last row. The outline shows at +10 and must
        // have given way to the fill by +13, which limits its thickness at the top to three
        // pixels.
        EXPECT_EQ(Picture(80 * x + 10, 80 * y + 35), outline) << x << "," << y;
        EXPECT_EQ(Picture(80 * x + 58, 80 * y + 35), outline) << x << "," << y;
        EXPECT_EQ(Picture(80 * x + 35, 80 * y + 10), outline) << x << "," << y;
        EXPECT_EQ(Picture(80 * x + 35, 80 * y + 59), outline) << x << "," << y;
        EXPECT_EQ(Picture(80 * x + 35, 80 * y + 9), clGreen) << "nothing above the box: " << x << "," << y;
        EXPECT_EQ(Picture(80 * x + 35, 80 * y + 13), fill) << x << "," << y;
        EXPECT_EQ(Picture(80 * x + 35, 80 * y + 62), clGreen) << x << "," << y;
        EXPECT_EQ(Picture(80 * x + 8, 80 * y + 35), clGreen) << x << "," << y;
    }
}

TEST_F(PaintingTest, EveryRedrawRepaintsTheWholePicture)
{
    SetPosition(FullRows, White, 2);
    form->DrawBoard();
    ExpectPictureShows(Board);
    EXPECT_EQ(Status(), ScoreLine(32, 32) + "　終了");
    StartMatch(true, Black);
    ExpectPictureShows(BoardFrom(StartingRows));
}

// The point (40,40) is the centre of a corner square, which the board picture shows green when
// empty, so drawing on the template would show up there.
TEST_F(PaintingTest, TheTemplateBitmapIsNeverDrawnOn)
{
    ASSERT_TRUE(BaseBitmap);
    EXPECT_EQ(BaseBitmap->Width(), 640);
    EXPECT_EQ(BaseBitmap->Height(), 640);
    form->DrawBoard();
    for (auto [x, y] : {std::pair{0, 0}, {40, 40}, {275, 275}, {320, 320}, {639, 639}})
        EXPECT_EQ(PicturePixel(*BaseBitmap, x, y), clWhite);
}

class ShownPictureTest : public FormTest {
protected:
    TColor Screen(int x, int y) { return ScreenPixel(*form->Image1, x, y); }
    // A TColor keeps red in its lowest byte, then green, then blue. The limits are loose because
    // scaling can blend neighbouring colours; white still fails on red and black on green.
    static bool IsGreen(TColor c) { return (c & 0xFF) < 40 && ((c >> 8) & 0xFF) > 100 && (c >> 16) < 40; }
    static int Red(TColor c) { return int(c & 0xFF); }
};

TEST_F(ShownPictureTest, StoredSizeShowsA237SquareWithEveryLineAndDisc)
{
    ShowForm(*form);
    StartMatch(true, White);
    ProcessMessagesFor(20);
    ASSERT_EQ(form->Image1->Width(), 237);
    ASSERT_EQ(form->Image1->Height(), 255);
    const double scale = 237.0 / 640;
    // Truncates to a screen pixel: picture 275, the centre of a disc in column 3, becomes 101.
    auto at = [scale](double picture) { return int(picture * scale); };
    // Discs at their centres, green between them.
    EXPECT_GT(Red(Screen(at(3 * 80 + 35), at(3 * 80 + 35))), 200);
    EXPECT_LT(Red(Screen(at(3 * 80 + 35), at(4 * 80 + 35))), 60);
    EXPECT_TRUE(IsGreen(Screen(at(65), at(65))));
    // Each grid line, scaled to about two pixels, still stands out from the green.
    for (int i = 1; i < 8; ++i) {
        // Truncation can put the computed position beside the line, so the brightest of five
        // pixels is taken: for i = 1 these are 27 to 31. Red tells white from green, which has
        // none.
        int brightest = 0;
        for (int x = at(80 * i) - 2; x <= at(80 * i) + 2; ++x)
            brightest = std::max(brightest, Red(Screen(x, at(20))));
        EXPECT_GT(brightest, 160) << "vertical line " << i;
        brightest = 0;
        for (int y = at(80 * i) - 2; y <= at(80 * i) + 2; ++y)
            brightest = std::max(brightest, Red(Screen(at(20), y)));
        EXPECT_GT(brightest, 160) << "horizontal line " << i;
    }
    // The strip below the board belongs to no square and shows no board.
    for (int y = 238; y < 255; y += 4)
        EXPECT_FALSE(IsGreen(Screen(100, y))) << y;
}

TEST_F(ShownPictureTest, OtherSizesShowTheLargestSquareAtTheTopLeft)
{
    ShowForm(*form);
    for (auto [width, height] : {std::pair{500, 300}, {300, 500}}) {
        // The form needs 42 + 24 = 66 pixels more height than the image it is to leave room for;
        // the assertions below confirm the resulting image size.
        form->SetBounds(100, 100, width, height + 42 + 24);
        ProcessMessagesFor(20);
        ASSERT_EQ(form->Image1->Width(), width);
        ASSERT_EQ(form->Image1->Height(), height);
        const int side = std::min(width, height);
        EXPECT_TRUE(IsGreen(Screen(side * 65 / 640, side * 65 / 640)));
        // Picture pixel 625 on both axes, the green beside the last square's disc. With a side of
        // 300 that is 300 - 7 = 293, so the board must reach its full size.
        EXPECT_TRUE(IsGreen(Screen(side - side * 15 / 640, side - side * 15 / 640)));
        // The clamping keeps the sample inside the control while one coordinate passes the board's
        // edge: (310,299) lies to the right of it in the wide image, (299,310) below it in the
        // tall one.
        EXPECT_FALSE(IsGreen(Screen(std::min(width - 1, side + 10), std::min(height - 1, side + 10))));
        EXPECT_FALSE(IsGreen(Screen(width - 1, height - 1)));
    }
}

TEST_F(PaintingTest, EveryPixelIsWhatAPainterPerOperationDraws)
{
    std::vector<TBoard> boards{BoardFrom(StartingRows),
                               BoardFrom(FullRows)};
    std::mt19937 random(2026);
    for (int i = 0; i < 5; ++i) {
        TBoard board;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                board[x][y] = std::int32_t(random() % 3);
        boards.push_back(board);
    }
    for (const TBoard& board : boards) {
        SetPosition(StartingRows, White, 2);
        Board = board;
        form->DrawBoard();
        EXPECT_EQ(PixelsUnlikeAPainterPerOperation(form->Image1->Picture().Bitmap()), 0)
            << ::testing::PrintToString(RowsOf(board));
    }
}

// A move repaints the squares it changed, the placed disc and the one it turned with their marks,
// and nothing else of the board, at any size.
TEST_F(ShownPictureTest, AMoveRepaintsOnlyTheSquaresItChanged)
{
    for (auto [width, height] : {std::pair{640, 706}, {500, 300}, {300, 700}}) {
        form->SetBounds(0, 0, width, height);
        ShowForm(*form);
        StartMatch(true, White);
        // Keeps the computer from answering, which would change further squares and spoil the
        // count.
        form->PCTimer->SetEnabled(false);
        // Clears the repainting left over from showing the form and starting the match, so that
        // the later count covers the tap alone.
        PaintPending(*form->Image1);
        const int side = std::min(form->Image1->Width(), form->Image1->Height());
        TapSquare(3, 5);
        // Two squares, each with the marks' reach past its edges and a pixel of rounding.
        const double square = side / 8.0 + 2 * (4.0 * side / 640 + 1);
        const long long painted = PaintPendingPixels(*form->Image1);
        // The lower bound shows that both squares, (3,5) and the turned (3,4), were repainted. At
        // a side of 640 the count must lie above 2 * 80 * 80 = 12800 and at most at 2 * 90 * 90 =
        // 16200, out of 409600 for the board.
        EXPECT_GT(painted, 2 * (side / 8) * (side / 8)) << width << "x" << height;
        EXPECT_LE(painted, (long long)(2 * square * square)) << width << "x" << height;
        // A small count alone would also pass if something changed had been left stale, so the
        // screen is compared with a full drawing as well.
        EXPECT_EQ(ShownPixelsUnlikeAFreshDrawing(*form->Image1), 0) << width << "x" << height;
    }
}

// The board taking the focus by a key or by a click, and losing it, repaints the cursor square,
// where the keyboard's frame comes and goes, and nothing else of the board.
TEST_F(ShownPictureTest, AFocusChangeRepaintsOnlyTheCursorSquare)
{
    form->SetBounds(0, 0, 640, 706);
    ShowForm(*form);
    StartMatch(true, White);
    form->PCTimer->SetEnabled(false);
    const int side = std::min(form->Image1->Width(), form->Image1->Height());
    const double square = side / 8.0 + 2 * (4.0 * side / 640 + 1);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"Tab onto the board", [this] { FocusBoard(); }},
        {"Tab off it", [this] { PressKey(*form, VK_TAB); }},
        {"a click on it", [this] { TapSquare(0, 0); }},
    };
    for (const auto& [name, change] : changes) {
        PaintPending(*form->Image1);
        change();
        EXPECT_LE(PaintPendingPixels(*form->Image1), (long long)(square * square)) << name;
    }
}
