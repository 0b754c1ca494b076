// The board's views with no window: the cursor's keys, the marks after each kind of event, and the
// words a screen reader is given, read from a match state and shown on a surface that keeps them.
#include "game/computer_player.h"
#include "game/move_rules.h"
#include "match/match_record.h"
#include "match/match_state.h"
#include "tests/support/testing.h"
#include "tests/board_rows.h"
#include "tests/espeak.h"
#include "tests/kept_surface.h"
#include "tests/said.h"
#include "ui/board_cursor.h"
#include "ui/board_marks.h"
#include "ui/board_speech.h"
#include "ui/board_squares.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace {

// Plays matches move by move on a board, a record and three views held by one fixture, and checks
// what the views leave on a surface that keeps it. An event updates the board or the texts, notes
// itself in the record and ends in Follow, which takes one change from the record and hands it to
// the marks and then to the speech. Both views read the same cursor, which tests move directly, so
// Follow or Show must run before they take in its new square. Told empties the list of spoken
// texts, so news from a set-up has to be dropped before the event under test.
std::string Score(int user, int pc) { return "あなた：" + std::to_string(user) + "　　ＰＣ：" + std::to_string(pc); }

// White's legal squares: b1, and g8 at the board's far end.
constexpr BoardRows twoFarApart{
    "..BW....",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "....WB..",
};

}  // namespace

// The match as the views see it, moved on as the match moves it, and the views following each event.
class ViewsTest : public ::testing::Test {
protected:
    // A new match with the user of this color to move, or the computer.
    void NewMatch(std::int32_t userColor, std::int32_t toMove)
    {
        board.SetUp();
        userColor_ = userColor;
        pcColor = Opponent(userColor);
        texts.Color = userColor == White ? "あなたの色：白" : "あなたの色：黒";
        // The record starts its new match before HandOver, because HandOver follows at once and
        // the views must find the new match in that change.
        record.NewMatch();
        HandOver(toMove);
    }
    // The match set at a position, as a set-up does.
    void SetPosition(const BoardRows& rows, std::int32_t userColor, std::int32_t toMove)
    {
        // Unlike NewMatch, this leaves the record's match running: the board is swapped under it,
        // and the news told earlier still belongs to the same match.
        board = BoardFrom(rows);
        userColor_ = userColor;
        pcColor = Opponent(userColor);
        texts.Color = userColor == White ? "あなたの色：白" : "あなたの色：黒";
        HandOver(toMove);
    }
    // A disc of 'color' placed on (x, y) and its lines turned, then the turn handed on.
    void Place(std::int32_t x, std::int32_t y, std::int32_t color, std::int32_t toMove)
    {
        // The disc goes down before any line is looked for, and FlipLine then turns discs on the
        // board itself, so the count HandOver makes afterwards includes them. White on d6 from the
        // start gives 2 + 1 + 1 = 4 against 2 - 1 = 1.
        board[x][y] = color;
        record.Placed({x, y}, color);
        // The order of the directions is the order in which turned discs are spoken: White on c3
        // in ThreeLinesRows is told as c2, b2, b3. Directions that turn nothing give an empty line
        // and are not recorded.
        for (const TStep& step : DirectionOrder) {
            const std::vector<TSquare> line = FlipLine(board, x, y, color, step.dx, step.dy);
            if (!line.empty())
                record.Turned(line);
        }
        HandOver(toMove);
    }
    // The turn and the board stay as they are; only the status line and the record change. The
    // record is told even when the status line already holds the same words, which lets a second
    // refusal in a row be spoken again.
    void Refuse(std::int32_t x, std::int32_t y)
    {
        texts.Status = "指定した場所には置けません";
        record.Refused({x, y});
        Follow();
    }
    // Only the computer's pass writes a status line. After the user's pass the line keeps its old
    // text, so the news is just whose turn it is. The board is untouched and the score is not
    // written anew.
    void Pass(std::int32_t color, std::int32_t toMove)
    {
        record.Passed(color);
        if (color == pcColor)
            texts.Status = "コンピューター：パス";
        turn = toMove;
        texts.Turn = toMove == 1 ? "PCの番" : "ユーザーの番";
        Follow();
    }
    // The turn handed to the computer (1), the user (2) or the match over (0), with the score line.
    void HandOver(std::int32_t toMove)
    {
        // The turn and both texts are set before Follow, so the views see one finished change and
        // never a new turn beside an old score.
        turn = toMove;
        texts.Turn = toMove == 1 ? "PCの番" : toMove == 2 ? "ユーザーの番" : "終了";
        texts.Status = Score(board.Count(userColor_), board.Count(pcColor)) + (toMove == 0 ? "　終了" : "");
        Follow();
    }
    // Both views must get the same change from a single Take: a second Take would ask the record
    // again after the first had collected the news. Calling this with no event before it is a test
    // of its own, and nothing is then told.
    void Follow()
    {
        const TMatchChange change = record.Take({board, turn, userColor_, pcColor, texts, {}});
        marks.Follow(change);
        speech.Follow(change);
    }
    // Hands over the texts told so far and leaves the list empty, so each call covers only what
    // came after the one before. Calling it for no result throws away the news of a set-up.
    std::vector<std::string> Told() { return std::exchange(surface.told, {}); }

    // The members below are built in this order and destroyed in reverse. The cursor needs the
    // record, and the marks and the speech need the record, the cursor and the surface, so those
    // must stay declared above the views that refer to them.
    TBoard board;
    std::int32_t turn = 0;
    std::int32_t userColor_ = White;
    std::int32_t pcColor = Black;
    TMatchTexts texts;
    TMatchRecord record;
    KeptSurface surface;
    TBoardCursor cursor{record.Followed()};
    TBoardMarks marks{record.Followed(), cursor, surface};
    TBoardSpeech speech{record.Followed(), cursor, surface};
};

// N walks the legal squares row by row from the top-left and goes round at the end. In twoFarApart
// that order is b1 and then g8, so N on g8 comes round to b1, and Shift+N on a1 goes back past the
// start to g8.
TEST_F(ViewsTest, CursorKeysMoveItRoundTheBoardAndTheLegalSquares)
{
    struct Case {
        const char* name;
        const BoardRows& rows;
        TSquare from;
        std::uint16_t key;
        TShiftState shift;
        // Three answers leave the cursor where it was, and they differ in why: Stayed is a cursor
        // key with nowhere else to go, NoLegalSquare is N with nothing to find, and NotACursorKey
        // leaves the key to others, such as the speech's L.
        TBoardCursor::TAnswer answer;
        TSquare to;
    };
    const Case cases[] = {
        {"N from an empty square before the first legal one", StartingRows, {0, 0}, 'N', 0, TBoardCursor::Moved, {2, 5}},
        {"N from a legal square to the next", StartingRows, {2, 5}, 'N', 0, TBoardCursor::Moved, {3, 5}},
        {"N from the last legal square round to the first", StartingRows, {5, 5}, 'N', 0, TBoardCursor::Moved, {2, 5}},
        {"N from past the last round to the first", StartingRows, {7, 7}, 'N', 0, TBoardCursor::Moved, {2, 5}},
        {"N on the far legal square round the board's end", twoFarApart, {6, 7}, 'N', 0, TBoardCursor::Moved, {1, 0}},
        {"Shift+N from a legal square to the one before", StartingRows, {3, 5}, 'N', ssShift, TBoardCursor::Moved, {2, 5}},
        {"Shift+N from the first legal square round to the last", StartingRows, {2, 5}, 'N', ssShift,
         TBoardCursor::Moved, {5, 5}},
        {"Shift+N from the top-left round the board's start", twoFarApart, {0, 0}, 'N', ssShift, TBoardCursor::Moved,
         {6, 7}},
        {"N on the only legal square, which stays", BlackMustPassRows, {2, 0}, 'N', 0, TBoardCursor::Stayed, {2, 0}},
        {"Shift+N on the only legal square, which stays", BlackMustPassRows, {2, 0}, 'N', ssShift,
         TBoardCursor::Stayed, {2, 0}},
        {"N with no legal square", WhiteMustPassRows, {4, 4}, 'N', 0, TBoardCursor::NoLegalSquare, {4, 4}},
        {"an arrow at the edge", StartingRows, {0, 3}, VK_LEFT, 0, TBoardCursor::Stayed, {0, 3}},
        {"down an arrow", StartingRows, {0, 3}, VK_DOWN, 0, TBoardCursor::Moved, {0, 4}},
        {"up at the top", StartingRows, {5, 0}, VK_UP, 0, TBoardCursor::Stayed, {5, 0}},
        {"right to the edge", StartingRows, {6, 2}, VK_RIGHT, 0, TBoardCursor::Moved, {7, 2}},
        {"End, to the row's end", StartingRows, {2, 6}, VK_END, 0, TBoardCursor::Moved, {7, 6}},
        {"Home, to the row's start", StartingRows, {2, 6}, VK_HOME, 0, TBoardCursor::Moved, {0, 6}},
        {"a letter, to its column", StartingRows, {0, 6}, 'F', 0, TBoardCursor::Moved, {5, 6}},
        {"h, the last column", StartingRows, {0, 6}, 'H', 0, TBoardCursor::Moved, {7, 6}},
        {"a digit, to its row", StartingRows, {3, 0}, '8', 0, TBoardCursor::Moved, {3, 7}},
        {"the digit of the cursor's own row", StartingRows, {3, 0}, '1', 0, TBoardCursor::Stayed, {3, 0}},
        {"a letter past h", StartingRows, {3, 0}, 'I', 0, TBoardCursor::NotACursorKey, {3, 0}},
        {"a digit past 8", StartingRows, {3, 0}, '9', 0, TBoardCursor::NotACursorKey, {3, 0}},
        {"a reading's key", StartingRows, {3, 0}, 'L', 0, TBoardCursor::NotACursorKey, {3, 0}},
    };
    // The position is set and the cursor placed anew for each case, so the cases do not depend on
    // their order. Squares are compared by name to make a failure read as "c6" rather than as raw
    // numbers.
    for (const Case& c : cases) {
        SetPosition(c.rows, White, 2);
        cursor.MoveTo(c.from);
        EXPECT_EQ(cursor.KeyDown(c.key, c.shift), c.answer) << c.name;
        EXPECT_EQ(NameOf(cursor.Square()), NameOf(c.to)) << c.name;
    }
    // The same board that gave N four squares gives it none here: legal squares count only while
    // the user is to move.
    SetPosition(StartingRows, White, 1);
    EXPECT_EQ(cursor.KeyDown('N', 0), TBoardCursor::NoLegalSquare) << "on the computer's turn";
}

TEST_F(ViewsTest, TheMatchIsToldFromTheFirstActivationOnEventByEventInTheWindowsWords)
{
    // The cursor waits on a1, which no move below places on or turns, so the news never leaves out
    // a square because its new name is spoken.
    cursor.MoveTo({0, 0});
    NewMatch(White, 2);
    EXPECT_EQ(Told(), std::vector<std::string>{}) << "nothing before the window is active";
    // Activation tells the whole match so far. The second call must add nothing, or the player
    // would hear the opening twice when returning to the window.
    speech.Activated();
    speech.Activated();
    // Holds for either colour, since White and Black each have four legal squares when they open.
    // The match started later with the user as Black uses it too.
    const std::string opening = "ユーザーの番　置ける場所：4　" + Score(2, 2);
    EXPECT_EQ(Told(), Said({"あなたの色：白　" + opening})) << "the whole match, once";

    struct Step {
        const char* name;
        std::function<void()> event;
        std::vector<std::string> told;
    };
    // The steps form one continuing match, so their order matters. The user's d6 makes the score 4
    // to 1; the computer's c3 then adds a disc and turns d4, which gives 3 to 3. Where a step sets
    // a new position, it calls Told before its move so that only the move's own news is compared.
    const Step steps[] = {
        {"the user's move", [&] { Place(3, 5, White, 1); }, {"最後の手：d6　返した石：d5　PCの番　" + Score(4, 1)}},
        {"the computer's move", [&] { Place(2, 2, Black, 2); },
         {"最後の手：c3　返した石：d4　ユーザーの番　置ける場所：5　" + Score(3, 3)}},
        {"a refusal, twice, though the status line says so already",
         [&] {
             Refuse(0, 0);
             Refuse(0, 0);
         },
         {"指定した場所には置けません", "指定した場所には置けません"}},
        {"an event that changes nothing told", [&] { Follow(); }, {}},
        {"R, the latest news whole with the user's color", [&] { speech.KeyDown('R', 0); },
         {"最後の手：c3　返した石：d4　あなたの色：白　ユーザーの番　置ける場所：5　指定した場所には置けません"}},
        {"a new match, all of it news", [&] { NewMatch(Black, 2); }, {"あなたの色：黒　" + opening}},
        {"a move of three lines, said in the order they turned",
         [&] {
             SetPosition(ThreeLinesRows, White, 2);
             Told();
             Place(2, 2, White, 1);
         },
         {"最後の手：c3　返した石：c2、b2、b3　PCの番　" + Score(8, 1)}},
        {"the computer's pass",
         [&] {
             SetPosition(BlackMustPassRows, White, 1);
             Told();
             Pass(Black, 2);
         },
         {"ユーザーの番　置ける場所：1　コンピューター：パス"}},
        {"the move that ends the match, its end said once", [&] { Place(2, 0, White, 0); },
         {"最後の手：c1　返した石：b1　" + Score(3, 0) + "　終了"}},
        {"a move that leaves the user nowhere to place, in a new match",
         [&] {
             NewMatch(White, 1);
             SetPosition(WhiteMustPassRows, White, 1);
             Told();
             Place(2, 0, Black, 2);
         },
         {"最後の手：c1　返した石：b1　ユーザーの番　置ける場所がありません　パスしてください　" + Score(0, 3)}},
        {"the user's pass", [&] { Pass(White, 1); }, {"PCの番"}},
    };
    for (const Step& step : steps) {
        step.event();
        EXPECT_EQ(Told(), Said(step.told)) << step.name;
    }
}

TEST_F(ViewsTest, ReadingsAndSquaresAreSaidAsTheBoardIs)
{
    // Nothing is told before the first activation, so without this the readings below would have
    // no listener.
    speech.Activated();
    struct Case {
        const char* name;
        const BoardRows& rows;
        std::int32_t turn;
        TSquare cursor;
        std::function<void()> ask;
        std::string told;
    };
    // Rows 1, 2, 6, 7 and 8 of LinesRows, which are empty. The index is the place in this list and
    // not the row number: emptyRows[2] is row 6.
    const std::string emptyRows[] = {"1行目：空き8つ", "2行目：空き8つ", "6行目：空き8つ", "7行目：空き8つ", "8行目：空き8つ"};
    // The groups under L follow the number of discs turned. White on h6 turns g5 and f4 on the
    // diagonal up to e3, hence two, while the other four squares turn one each and are listed row
    // by row.
    const Case cases[] = {
        {"L, the legal squares in groups, the most discs first", LinesRows, 2, {0, 0}, [&] { speech.KeyDown('L', 0); },
         "置ける場所：h6で2枚　c4、g4、c5、e6で1枚"},
        {"L with one group", StartingRows, 2, {0, 0}, [&] { speech.KeyDown('L', 0); }, "置ける場所：c6、d6、e6、f6で1枚"},
        {"L with one square", ThreeLinesRows, 2, {0, 0}, [&] { speech.KeyDown('L', 0); }, "置ける場所：c3で3枚"},
        {"L with none", WhiteMustPassRows, 2, {0, 0}, [&] { speech.KeyDown('L', 0); }, "置ける場所がありません"},
        {"L on the computer's turn", StartingRows, 1, {0, 0}, [&] { speech.KeyDown('L', 0); }, "置ける場所がありません"},
        {"Y, the cursor's row", LinesRows, 2, {4, 2}, [&] { speech.KeyDown('Y', 0); }, "3行目：空き4つ、白、空き3つ"},
        {"Y, a row of single squares", LinesRows, 2, {7, 3}, [&] { speech.KeyDown('Y', 0); }, "4行目：空き3つ、黒、白、黒、空き2つ"},
        {"T, the cursor's column", LinesRows, 2, {4, 2}, [&] { speech.KeyDown('T', 0); }, "e列：空き2つ、白2つ、黒、空き3つ"},
        {"X, both diagonals", LinesRows, 2, {4, 2}, [&] { speech.KeyDown('X', 0); },
         "斜め c1からh6：空き2つ、白、黒2つ、空き　斜め g1からa7：空き2つ、白、黒、空き3つ"},
        {"X in the top-left corner, its one-square diagonal left out", LinesRows, 2, {0, 0}, [&] { speech.KeyDown('X', 0); },
         "斜め a1からh8：空き3つ、黒2つ、空き3つ"},
        {"X in the top-right corner", LinesRows, 2, {7, 0}, [&] { speech.KeyDown('X', 0); }, "斜め h1からa8：空き3つ、白、空き4つ"},
        {"W, the whole board", LinesRows, 1, {0, 0}, [&] { speech.KeyDown('W', 0); },
         emptyRows[0] + "　" + emptyRows[1] + "　3行目：空き4つ、白、空き3つ　4行目：空き3つ、黒、白、黒、空き2つ" +
             "　5行目：空き4つ、黒、空き、黒、空き　" + emptyRows[2] + "　" + emptyRows[3] + "　" + emptyRows[4]},
        {"the cursor square again, a disc", LinesRows, 2, {4, 2}, [&] { speech.TellCursorSquare(); }, "e3：白"},
        {"the cursor square again, legal", ThreeLinesRows, 2, {2, 2}, [&] { speech.TellCursorSquare(); },
         "c3：あき　3まいかえせる"},
        {"the same square on the computer's turn", ThreeLinesRows, 1, {2, 2}, [&] { speech.TellCursorSquare(); }, "c3：空き"},
        {"nowhere to place", WhiteMustPassRows, 2, {0, 0}, [&] { speech.TellNoLegalSquare(); }, "置ける場所がありません"},
    };
    for (const Case& c : cases) {
        // The cursor is moved before the position is set, so the Follow inside SetPosition already
        // sees it on its square. What that tells is dropped, and only the answer to the question
        // is compared.
        cursor.MoveTo(c.cursor);
        SetPosition(c.rows, White, c.turn);
        Told();
        c.ask();
        EXPECT_EQ(Told(), Said({c.told})) << c.name;
    }
    // Keys that are not readings must leave the speech silent. N and the digits belong to the
    // cursor, and an announcement here would be heard on top of its move.
    for (const std::uint16_t key : std::vector<std::uint16_t>{'A', 'N', 'Z', '1', VK_RETURN}) {
        speech.KeyDown(key, 0);
        EXPECT_EQ(Told(), std::vector<std::string>{}) << "key " << key;
    }
}

TEST_F(ViewsTest, EverySquareIsNamedAsItIsAfterEachEventTheCursorsFocused)
{
    SetPosition(ThreeLinesRows, White, 2);
    cursor.MoveTo({2, 2});
    Follow();
    // An assertion that ends the test, because the lines below index the names and would read past
    // a shorter list.
    ASSERT_EQ(surface.names.size(), 64u);
    EXPECT_EQ(surface.focusedSquare, int(IndexOf({2, 2})));
    EXPECT_EQ(surface.names[IndexOf({0, 0})], "a1：しろ");
    EXPECT_EQ(surface.names[IndexOf({1, 1})], "b2：くろ");
    EXPECT_EQ(surface.names[IndexOf({2, 0})], "c1：しろ");
    EXPECT_EQ(surface.names[IndexOf({1, 2})], "b3：くろ");
    EXPECT_EQ(surface.names[IndexOf({6, 7})], "g8：しろ");
    EXPECT_EQ(surface.names[IndexOf({2, 2})], "c3：あき　3まいかえせる");
    EXPECT_EQ(surface.names[IndexOf({7, 7})], "h8：くろ");
    // The move turns b2 and b3 as well as placing c3, so three names change in one Follow. With
    // the computer to move, no empty square may promise discs to turn any longer.
    Place(2, 2, White, 1);
    EXPECT_EQ(surface.names[IndexOf({1, 1})], "b2：しろ");
    EXPECT_EQ(surface.names[IndexOf({1, 2})], "b3：しろ");
    EXPECT_EQ(surface.names[IndexOf({2, 2})], "c3：しろ");
    EXPECT_EQ(surface.names[IndexOf({3, 3})], "d4：あき") << "no legal square on the computer's turn";
    // Moving the cursor does not touch the surface; the Follow after it passes on the newly
    // focused square.
    cursor.MoveTo({6, 7});
    Follow();
    EXPECT_EQ(surface.focusedSquare, int(IndexOf({6, 7})));
}

namespace {

// What the overlay shows on each square, by the colors drawn there: "spot", "shade", "frame" or
// "turning"; and the squares whose rectangles were repainted.
constexpr TColor shadedGreen = 0x3F9F3F;
// The colour is written with red in its lowest byte, so red and green together make this yellow.
constexpr TColor frameYellow = 0x00FFFF;

// Reads the marks back from the drawing operations, taking a square as 80 pixels wide and high.
// Only one frame can be told apart: the lines in the frame's colour are all gathered into a single
// square.
std::map<std::string, std::set<std::string>> MarksOn(const TDrawing& overlay)
{
    std::map<std::string, std::set<std::string>> marks;
    // The frame's four edges begin at its square's top-left corner or end beyond it.
    std::optional<TSquare> frame;
    for (const TDrawOperation& operation : overlay.Operations()) {
        // The smaller of the two coordinates is used, so a shape drawn from right to left or
        // upwards still lands on its own square. A point at (250, 410) gives column 3 and row 5,
        // which is d6.
        const TSquare square{std::min(operation.X1, operation.X2) / 80, std::min(operation.Y1, operation.Y2) / 80};
        // The red spot is tested before the other ellipses. The last branch takes any ellipse left
        // over as a turning disc, so the spot would count as one if the order were changed.
        if (operation.Kind == TDrawOperation::Ellipse && operation.Brush.Color == clRed)
            marks[NameOf(square)].insert("spot");
        else if (operation.Kind == TDrawOperation::Fill && operation.Brush.Color == shadedGreen)
            marks[NameOf(square)].insert("shade");
        else if (operation.Kind == TDrawOperation::Line && operation.Pen.Color == frameYellow)
            frame = frame ? TSquare{std::min(frame->X, square.X), std::min(frame->Y, square.Y)} : square;
        else if (operation.Kind == TDrawOperation::Ellipse)
            marks[NameOf(square)].insert("turning");
    }
    // Added only after the loop, when all the edges have been seen. For c4 an edge lying at x =
    // 240 falls in column 3 by itself, and only the smallest column and row of all the edges bring
    // the frame back to c4.
    if (frame)
        marks[NameOf(*frame)].insert("frame");
    return marks;
}

// Each square a repainted rectangle lies over, its reach past the square's edges left out.
std::set<std::string> SquaresIn(const std::vector<TRect>& rectangles)
{
    std::set<std::string> squares;
    // A square counts only if the rectangle reaches more than 8 pixels into it. A rectangle from x
    // = 236 to 324 around column 3 (240 to 320) starts the loop at column 2, which fails as 232 >
    // 236 is false; column 3 passes; column 4 stops the loop as 328 < 324 is false.
    for (const TRect& r : rectangles)
        for (int y = std::max(r.Top, 0) / 80; y < 8 && y * 80 + 8 < r.Bottom; ++y)
            for (int x = std::max(r.Left, 0) / 80; x < 8 && x * 80 + 8 < r.Right; ++x)
                if ((x + 1) * 80 - 8 > r.Left && (y + 1) * 80 - 8 > r.Top)
                    squares.insert(NameOf({x, y}));
    return squares;
}

using Marks = std::map<std::string, std::set<std::string>>;

}  // namespace

TEST_F(ViewsTest, MarksShowTheLastMoveItsTurningAndTheCuesAndRepaintOnlyTheirSquares)
{
    // With the clock held, the turning moves on only by the steps' own Advance calls, so its state
    // does not depend on how fast the test runs.
    HeldClock clock;
    struct Step {
        const char* name;
        std::function<void()> event;
        Marks marks;
        std::set<std::string> repainted;
        bool turning;
    };
    // Each step starts from the state the one before left. After the user's move the clock goes on
    // by 60 and then by 200 milliseconds: the disc must still be turning at 60 and be done at 260.
    // The cursor's frame needs both a key as the last input and the focus on the board, so the
    // steps bring in one and then the other.
    const Step steps[] = {
        {"a new match", [&] { NewMatch(White, 2); }, {}, {}, false},
        {"the pointer over a legal square", [&] { marks.PointerOver(TSquare{3, 5}); }, {{"d6", {"shade"}}}, {"d6"}, false},
        {"the pointer over an illegal square", [&] { marks.PointerOver(TSquare{0, 0}); }, {}, {"d6"}, false},
        {"the user's move: its spot, its disc turning",
         [&] {
             marks.PointerOver(std::nullopt);
             Place(3, 5, White, 1);
         },
         {{"d6", {"spot"}}, {"d5", {"turning"}}}, {"d5", "d6"}, true},
        {"a frame while turning",
         [&] {
             clock.Advance(60);
             marks.Frame();
         },
         {{"d6", {"spot"}}, {"d5", {"turning"}}}, {"d5"}, true},
        {"the turning's end",
         [&] {
             clock.Advance(200);
             marks.Frame();
         },
         {{"d6", {"spot"}}}, {"d5"}, false},
        {"a key while the board has not the focus: no frame",
         [&] {
             cursor.MoveTo({0, 0});
             marks.Input(true);
         },
         {{"d6", {"spot"}}}, {}, false},
        {"the board gets the focus after a key: the cursor framed",
         [&] {
             surface.focused = true;
             marks.Show();
         },
         {{"d6", {"spot"}}, {"a1", {"frame"}}}, {"a1"}, false},
        {"the computer's move: the spot moves, the framed cursor stays",
         [&] { Place(2, 2, Black, 2); }, {{"c3", {"spot"}}, {"d4", {"turning"}}, {"a1", {"frame"}}}, {"c3", "d6", "d4"},
         true},
        {"any input ends the turning at once", [&] { marks.Input(true); }, {{"c3", {"spot"}}, {"a1", {"frame"}}}, {"d4"},
         false},
        {"the framed cursor on a legal square is shaded",
         [&] {
             cursor.MoveTo({2, 3});
             Follow();
         },
         {{"c3", {"spot"}}, {"c4", {"frame", "shade"}}}, {"a1", "c4"}, false},
        {"a click hides the frame", [&] { marks.Input(false); }, {{"c3", {"spot"}}}, {"c4"}, false},
        {"a refusal changes nothing", [&] { Refuse(0, 0); }, {{"c3", {"spot"}}}, {}, false},
        {"a pass changes nothing", [&] { Pass(White, 1); }, {{"c3", {"spot"}}}, {}, false},
        {"a new match clears the spot", [&] { NewMatch(White, 2); }, {}, {"c3"}, false},
    };
    for (const Step& step : steps) {
        // Cleared before the event, so the comparison holds just the squares this step repainted.
        // The computer's move must repaint c3 for the new spot, d6 for the old one and d4 for the
        // turning disc, but not the framed a1.
        surface.repainted.clear();
        step.event();
        EXPECT_EQ(MarksOn(surface.overlay), step.marks) << step.name;
        EXPECT_EQ(SquaresIn(surface.repainted), step.repainted) << step.name;
        EXPECT_EQ(marks.DiscsTurning(), step.turning) << step.name;
        // The surface may be asked for frames only while a disc turns; otherwise an idle board
        // would go on repainting.
        EXPECT_EQ(surface.frameTicks, step.turning) << step.name;
    }
}

TEST_F(ViewsTest, BriefNewsSaysTheFewestOfTheWindowsWordsInKanaTheScoreOnlyAtTheEnd)
{
    cursor.MoveTo({0, 0});
    speech.Activated();
    // V switches between full and brief and says which one is now on. The speech starts out full,
    // so one press makes it brief.
    speech.KeyDown('V', 0);
    EXPECT_EQ(Told(), Said({"短い読み上げ"}));
    struct Step {
        const char* name;
        std::function<void()> event;
        std::vector<std::string> told;
    };
    // Brief news names the computer's square but not the user's own, which the user has just
    // chosen. R still gives the full wording, and the score is held back until the move that ends
    // the match.
    const Step steps[] = {
        {"a new match the user opens", [&] { NewMatch(White, 2); }, {"あなたのいろ：しろ　おけるばしょ：4"}},
        {"the user's move: the discs it turned", [&] { Place(3, 5, White, 1); }, {"かえしたいし：d5"}},
        {"the computer's move: its square, the discs, the squares left", [&] { Place(2, 2, Black, 2); },
         {"c3　かえしたいし：d4　おけるばしょ：5"}},
        {"a refusal", [&] { Refuse(0, 0); }, {"していしたばしょにはおけません"}},
        {"R, whole as ever", [&] { speech.KeyDown('R', 0); },
         {"最後の手：c3　返した石：d4　あなたの色：白　ユーザーの番　置ける場所：5　指定した場所には置けません"}},
        {"L without its heading", [&] { speech.KeyDown('L', 0); }, {"d3、c4、f4、f5、e6で1まい"}},
        {"a legal square: the discs alone", [&] {
             cursor.MoveTo({2, 3});
             speech.TellCursorSquare();
         },
         {"c4：1まい"}},
        {"a disc", [&] {
             cursor.MoveTo({2, 2});
             speech.TellCursorSquare();
         },
         {"c3：くろ"}},
        {"the computer's pass", [&] {
             SetPosition(BlackMustPassRows, White, 1);
             Told();
             Pass(Black, 2);
         },
         {"コンピューター：パス　おけるばしょ：1"}},
        {"the move that ends the match, with the score", [&] { Place(2, 0, White, 0); },
         {"かえしたいし：b1　あなた：3　　PC：0　しゅうりょう"}},
        {"a new match the computer opens", [&] { NewMatch(Black, 1); }, {"あなたのいろ：くろ　PCのばん"}},
        {"the computer's move that leaves no legal square", [&] {
             SetPosition(WhiteMustPassRows, White, 1);
             Told();
             Place(2, 0, Black, 2);
         },
         {"c1　かえしたいし：b1　おけるばしょがありません　パスしてください"}},
        {"the user's pass", [&] { Pass(White, 1); }, {"PCのばん"}},
        {"back to full", [&] { speech.KeyDown('V', 0); }, {"詳しい読み上げ"}},
        {"a refusal, in full", [&] { Refuse(0, 0); }, {"指定した場所には置けません"}},
    };
    for (const Step& step : steps) {
        step.event();
        EXPECT_EQ(Told(), Said(step.told)) << step.name;
    }
    SetPosition(ThreeLinesRows, White, 2);
    // The names must change with the key itself: no Follow runs between this press and the check,
    // and the position was set while the speech was still full.
    speech.KeyDown('V', 0);
    EXPECT_EQ(surface.names[IndexOf({2, 2})], "c3：3まい") << "the squares' names brief too";
    EXPECT_EQ(surface.names[IndexOf({1, 1})], "b2：くろ");
}

TEST_F(ViewsTest, NewsLeavesOutTheFocusedSquareWhoseNewNameTheScreenReaderSays)
{
    // The computer's move that renames the focused square has the screen reader stop what it says:
    // the news of the user's move before it, which that may cut short, is told again first, unless
    // something else was told since (the key 'between').
    struct Case {
        const char* name;
        TSquare cursor;
        bool focused, renameSpoken, brief;
        std::uint16_t between;
        std::vector<std::string> told;
    };
    // The news is put together from parts so that each case can leave out just the piece the
    // focused square's new name already says. The scores are those after d6 (4 to 1) and after c3
    // (3 to 3).
    const std::string userMove = "PCの番　" + Score(4, 1);
    const std::string userNews = "最後の手：d6　返した石：d5　" + userMove;
    const std::string computerMove = "ユーザーの番　置ける場所：5　" + Score(3, 3);
    // With the cursor on d4, the user's d6 renames nothing there, so its news is told whole. The
    // computer's c3 then turns d4: the user's news is repeated first, and the turned disc is left
    // out of the computer's. Pressing R in between removes the repeat. With the cursor on d6, it
    // is the user's news that drops the square, and nothing is repeated.
    const Case cases[] = {
        {"the user's move on the focused square", {3, 5}, true, true, false, 0,
         {"返した石：d5　" + userMove, "最後の手：c3　返した石：d4　" + computerMove}},
        {"the computer turning the focused square", {3, 3}, true, true, false, 0,
         {userNews, userNews, "最後の手：c3　" + computerMove}},
        {"the computer turning the focused square after R", {3, 3}, true, true, false, 'R',
         {userNews, "最後の手：d6　返した石：d5　あなたの色：白　" + userMove, "最後の手：c3　" + computerMove}},
        {"brief, the computer placing on the focused square", {2, 2}, true, true, true, 0,
         {"かえしたいし：d5", "かえしたいし：d5", "かえしたいし：d4　おけるばしょ：5"}},
        {"brief, the user's move on the focused square", {3, 5}, true, true, true, 0,
         {"かえしたいし：d5", "c3　かえしたいし：d4　おけるばしょ：5"}},
        {"a screen reader that says no new name", {3, 5}, true, false, false, 0,
         {userNews, "最後の手：c3　返した石：d4　" + computerMove}},
        {"the board without the focus", {3, 3}, false, true, false, 0,
         {userNews, "最後の手：c3　返した石：d4　" + computerMove}},
    };
    speech.Activated();
    bool brief = false;
    for (const Case& c : cases) {
        surface.focused = c.focused;
        surface.renameSpoken = c.renameSpoken;
        // V only toggles, so the test remembers which way the speech stands and presses the key
        // just when the case wants the other. Two brief cases in a row therefore press it once.
        if (std::exchange(brief, c.brief) != c.brief)
            speech.KeyDown('V', 0);
        cursor.MoveTo(c.cursor);
        NewMatch(White, 2);
        // Drops the opening news and, where V was pressed, its announcement.
        Told();
        Place(3, 5, White, 1);
        // Zero means that no key is pressed between the two moves.
        if (c.between)
            speech.KeyDown(c.between, 0);
        Place(2, 2, Black, 2);
        EXPECT_EQ(Told(), Said(c.told)) << c.name;
        // Going back one step from the computer's news must give the user's in full, with nothing
        // left out for the focus or for brief, whatever was spoken at the time.
        speech.KeyDown('R', ssShift);
        EXPECT_EQ(Told(), Said({userNews})) << c.name << ": whole again";
    }
}

TEST_F(ViewsTest, ShiftRStepsBackThroughTheMatchsNewsToTheFirstAndRReturnsToTheLatest)
{
    cursor.MoveTo({0, 0});
    NewMatch(White, 1);
    speech.Activated();
    const std::string start = "あなたの色：白　PCの番　" + Score(2, 2);
    const std::string computer = "最後の手：d3　返した石：d4　ユーザーの番　置ける場所：4　" + Score(1, 4);
    EXPECT_EQ(Told(), Said({start}));
    // Black's d3 turns d4, for 1 to 4; White's c2 then turns d3 back, for 3 to 3. That leaves
    // three pieces of news to step through: the start, the computer's move and the user's.
    Place(3, 2, Black, 2);
    Place(2, 1, White, 1);
    Told();
    // The first press steps past the latest news to the computer's move. The start appears twice
    // because stepping back stops at the first news and repeats it rather than going round.
    for (const std::string& expected : {computer, start, start}) {
        speech.KeyDown('R', ssShift);
        EXPECT_EQ(Told(), Said({expected}));
    }
    // R goes to the latest news and also puts the place to step back from there, so the next
    // Shift+R gives the computer's move again and not the start.
    speech.KeyDown('R', 0);
    EXPECT_EQ(Told(), Said({"最後の手：c2　返した石：d3　あなたの色：白　PCの番　" + Score(3, 3)}));
    speech.KeyDown('R', ssShift);
    EXPECT_EQ(Told(), Said({computer})) << "back from the latest again";
    // Switching to brief must not lose the place in the news: the computer's move was read last,
    // so the next step back is the start.
    speech.KeyDown('V', 0);
    Told();
    speech.KeyDown('R', ssShift);
    EXPECT_EQ(Told(), Said({start})) << "in full, also while brief";
    // A new match begins its own list of news. Both presses stay at its opening instead of
    // reaching into the match before.
    NewMatch(Black, 2);
    Told();
    speech.KeyDown('R', ssShift);
    speech.KeyDown('R', ssShift);
    const std::string blackStart = "あなたの色：黒　ユーザーの番　置ける場所：4　" + Score(2, 2);
    EXPECT_EQ(Told(), Said({blackStart, blackStart})) << "a new match's news alone, in full";
}

TEST_F(ViewsTest, F1TellsTheKeysAndTheFirstFocusInAMatchSaysSo)
{
    speech.Activated();
    cursor.MoveTo({1, 0});
    NewMatch(White, 2);
    Told();
    speech.KeyDown(VK_F1, 0);
    // The pieces of text join into one string, so this is a single announcement and the list has
    // one entry.
    EXPECT_EQ(Told(), std::vector<std::string>{
                          "キー：やじるしでいどう、a から h でれつ、1 から 8 でぎょうへ。N でつぎのおけるばしょ、Enter でおく。"
                          "L でおけるばしょ、Y でぎょう、T でれつ、X でななめ、W でばんめんぜんたいをよむ。R でさいしんのおしらせ、"
                          "Shift+R でそのまえ。V でみじかいよみあげとくわしいよみあげをきりかえ。F1 でこのせつめい。"
                          "パッド：じゅうじキーとひだりスティックでいどう、A でおく、B でさいしんのおしらせ、X でパス、"
                          "Y と RB でつぎのおけるばしょ、LB でそのまえ、Start でかいし、Back でこのせつめい。"});
    // True stands for a focus that should offer the hint, as by the keyboard; a click or tap
    // passes false. The hint is added to the focused square's name rather than told separately.
    speech.BoardFocused(true);
    EXPECT_EQ(surface.names[1], "b1：あき　F1：キーのせつめい");
    EXPECT_EQ(surface.focusedSquare, 1);
    Follow();
    EXPECT_EQ(surface.names[1], "b1：あき　F1：キーのせつめい") << "while the cursor stays";
    // The cursor has to leave and return with a Follow at each square. The hint goes once the
    // square is left and must not come back with the cursor.
    cursor.MoveTo({2, 0});
    Follow();
    cursor.MoveTo({1, 0});
    Follow();
    EXPECT_EQ(surface.names[1], "b1：あき") << "once the cursor has left it";
    speech.BoardFocused(true);
    EXPECT_EQ(surface.names[1], "b1：あき") << "once a match";
    NewMatch(White, 2);
    speech.BoardFocused(true);
    EXPECT_EQ(surface.names[1], "b1：あき　F1：キーのせつめい") << "in a new match";
    // A focus by click gives no hint but still uses up the match's first focus, so the keyboard
    // focus after it finds nothing left to offer.
    NewMatch(White, 2);
    speech.BoardFocused(false);
    speech.BoardFocused(true);
    EXPECT_EQ(surface.names[1], "b1：あき") << "the first focus of the match by a click or tap";
}

// Every text the views give a screen reader, over whole matches in full and brief with every key
// that reads, goes through espeak-ng's Japanese voice, Debian's own, and is said in words; and the
// words a player must tell apart sound apart.
TEST_F(ViewsTest, EverythingToldIsSaidInWordsByEspeakNg)
{
    // A set, because the same sentences recur throughout the matches and each needs to go through
    // the voice just once.
    std::set<std::string> texts;
    // Told empties the surface's list, so this has to run after each event whose words are to be
    // checked. The names of all the squares are taken along with it.
    auto keep = [&] {
        for (const std::string& text : Told())
            texts.insert(text);
        texts.insert(surface.names.begin(), surface.names.end());
    };
    // Asks for each reading at the present position, and for the words about having no legal
    // square even when there are some, so that they are heard in both modes.
    auto read = [&] {
        for (const std::uint16_t key : {'L', 'Y', 'T', 'X', 'W', 'R'})
            speech.KeyDown(key, 0);
        speech.KeyDown('R', ssShift);
        speech.TellCursorSquare();
        speech.TellNoLegalSquare();
        keep();
    };
    speech.Activated();
    speech.KeyDown(VK_F1, 0);
    for (const bool brief : {false, true}) {
        if (brief)
            speech.KeyDown('V', 0);
        speech.BoardFocused(true);
        for (const auto& [userColor, userOpens] : {std::pair{White, true}, {Black, false}}) {
            NewMatch(userColor, userOpens ? 2 : 1);
            // A refusal is made on purpose in each match, since the moves played below are legal
            // and would never bring up its words.
            Refuse(0, 0);
            keep();
            // Both sides are played with the computer's choice of square, until HandOver sets the
            // turn to 0. Readings are asked for on the user's turns, when there are legal squares
            // to name.
            while (turn != 0) {
                const std::int32_t color = turn == 2 ? userColor_ : pcColor;
                const auto square = ComputerSquare(board, color);
                if (turn == 2)
                    read();
                // No square means that this side must pass. The loop cannot pass back and forth
                // for ever, because a move after which neither side can go on ends the match
                // below.
                if (!square) {
                    Pass(color, turn == 2 ? 1 : 2);
                    keep();
                    continue;
                }
                // Place must be told who moves next, so the move is tried on a copy first to learn
                // whether it ends the match. FlipLine is called here only for the discs it turns
                // on that copy.
                TBoard after = board;
                after[square->X][square->Y] = color;
                for (const TStep& step : DirectionOrder)
                    FlipLine(after, square->X, square->Y, color, step.dx, step.dy);
                // The match is over when no empty square is left or when neither colour can move,
                // which can happen with squares still empty.
                const bool over = after.Count(0) == 0 || (CannotMove(after, White) && CannotMove(after, Black));
                // The cursor goes to the square about to be played, so the names and news for a
                // focused square that changes are collected too.
                cursor.MoveTo(*square);
                Place(square->X, square->Y, color, over ? 0 : turn == 2 ? 1 : 2);
                keep();
            }
            // Once more after the match has ended, for the readings of a finished board.
            read();
        }
    }
    // The return to full has an announcement of its own, which has not been told until now.
    speech.KeyDown('V', 0);
    keep();
    // Guards against a check that passes because hardly anything was collected. Below it, failures
    // are only added, so one run lists all the texts that go wrong.
    ASSERT_GT(texts.size(), 200u);
    for (const std::string& text : texts)
        if (const std::string unsaid = Unsaid(text); !unsaid.empty())
            ADD_FAILURE() << "espeak-ng says " << unsaid << " in: " << text;
    // White, black and empty, the user's two colours, and every square's name, each heard apart.
    auto phonemes = [](const std::string& text) { return JapanesePhonemes(text).value_or(""); };
    // Words that sound the same fall together in the set and make it smaller than the group. Words
    // the voice gives no phonemes for all become the empty string, so two of them also count as
    // alike.
    for (const auto& group : {Said({"白", "黒", "空き"}), Said({"あなたの色：白", "あなたの色：黒"})}) {
        std::set<std::string> heard;
        for (const std::string& word : group)
            heard.insert(phonemes(word));
        EXPECT_EQ(heard.size(), group.size()) << group.front() << " sounds like another";
    }
    std::set<std::string> squares;
    // The index runs along the rows: 10 gives column 2 and row 1, which is c2.
    for (std::int32_t index = 0; index < 64; ++index)
        squares.insert(phonemes(NameOf({index % 8, index / 8})));
    EXPECT_EQ(squares.size(), 64u) << "two squares' names sound alike";
}
