// What a screen reader is told while the board has the focus: each move of the cursor, and the
// news of the match, once for each event.
#include "tests/fixtures.h"

#include "tests/support/testing.h"
#include "tests/said.h"

#include <functional>
#include <vector>

// Plays key presses and timer ticks into a form and compares, entry by entry, what a screen reader
// was told with the texts expected. A log collects the entries, which begin with "focus", "notice"
// or "name"; the expected focus and notice texts are written in the window's words and turned into
// kana by Said. The tables of cases share one log, and a case sets up its own match, stops the
// computer's timer and empties the log before the input under test runs. That order keeps the news
// of the setup out of the comparison.
class ScreenReaderTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // The log has to listen before the window is shown, and its constructor waits until
        // accessibility is on.
        log = std::make_unique<ScreenReaderLog>();
        ShowForm(*form);
        FocusBoard();
    }

    void TearDown() override
    {
        // The log goes first, so that nothing raised while the fixture takes the form down is
        // recorded.
        log.reset();
        FormTest::TearDown();
    }

    // Held by pointer so that it can start listening after the fixture's own setup and stop before
    // its teardown.
    std::unique_ptr<ScreenReaderLog> log;
};

namespace {

// Black's only move, a1, leaves white with a disc and no legal square, and black with one.
constexpr BoardRows blackForcesWhiteToPass{
    ".WBW....",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
};

}  // namespace

// The lists are compared whole, so an entry told twice, out of order or beyond those expected
// fails a case just as a missing one does. An empty list therefore demands silence.
TEST_F(ScreenReaderTest, TellsEachCursorMoveAndEachEventsNewsOnce)
{
    // 'setUp' runs before the log is emptied and 'input' after it, so 'told' holds the news of the
    // input alone.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> input;
        std::vector<std::string> told;
    };
    // The user opens with white and the cursor waits on (x, y), counted from 0: (2, 7) is c8. The
    // coordinates are captured by value because the returned function runs long after this call.
    auto userToMove = [this](std::int32_t x, std::int32_t y) {
        return [this, x, y] {
            StartMatch(true, White);
            MoveCursorTo(x, y);
        };
    };
    // Puts a given board in place of the opening one, after starting a match in which the side to
    // move fits: turn 2 is the user's, with white, and turn 1 the computer's. The rows are
    // captured by reference, so they must be a board that outlives the table, not a temporary.
    auto inPosition = [this](const BoardRows& rows, std::int32_t turn, std::int32_t x, std::int32_t y) {
        return [this, &rows, turn, x, y] {
            StartMatch(turn == 2, White);
            SetPosition(rows, White, turn);
            MoveCursorTo(x, y);
        };
    };
    // Presses the keys one after another, all with the same shift state. It returns a function, so
    // a case that wants the presses at once inside its own lambda calls the result, as in
    // press({'X'})().
    auto press = [this](std::vector<std::uint16_t> keys, TShiftState shift = 0) {
        return [this, keys, shift] {
            for (std::uint16_t key : keys)
                PressKey(*form, key, shift);
        };
    };
    // A move onto the focused square, or turning it: where a screen reader says the square's new name
    // itself, that is heard, and then the news without the square.
    auto heardWith = [](const std::string& focusedName, const std::string& whole, const std::string& without) {
        // One event gives two entries where the focused square's new name is spoken by itself, and
        // one entry elsewhere. The notice leaves the square out in the first form, so that it is
        // not heard twice.
        return ScreenReaderSaysFocusedRenames() ? std::vector<std::string>{"focus " + focusedName, "notice " + without}
                                                : std::vector<std::string>{"notice " + whole};
    };
    // The computer's timer is held off while a case is set up; this is its tick.
    auto tick = [this] {
        // FireTimer does nothing for a disabled timer, and the loop below disables it before the
        // input runs.
        form->PCTimer->SetEnabled(true);
        FireTimer(*form->PCTimer);
    };
    // The match opens with two discs a side and four legal squares for the user, whichever color
    // the user has.
    const std::string opening = "ユーザーの番　置ける場所：4　" + ScoreLine(2, 2);
    // Black's c3 turns d4, which lies between it and black's e5. Black goes from 2 discs to 2 + 1
    // + 1 = 4 and white from 2 to 1, hence ScoreLine(1, 4).
    const std::string blackOpensOnC3 = "最後の手：c3　返した石：d4　ユーザーの番　置ける場所：3　" + ScoreLine(1, 4);
    // White's c1 turns b1, black's last disc, so the match ends at 3 to 0 and no next turn is
    // named.
    const std::string lastMoveOnC1 = "最後の手：c1　返した石：b1　" + ScoreLine(3, 0) + "　終了";
    // Only the rows that are empty in both boards below: indexes 0 and 1 are rows 1 and 2, and
    // indexes 2 to 4 are rows 6 to 8. Rows 3 to 5 are written out between them.
    const std::string emptyRows[] = {"1行目：空き8つ", "2行目：空き8つ", "6行目：空き8つ", "7行目：空き8つ", "8行目：空き8つ"};
    const std::string startingBoard = emptyRows[0] + "　" + emptyRows[1] + "　3行目：空き8つ　4行目：空き3つ、白2つ、空き3つ" +
                                      "　5行目：空き3つ、黒2つ、空き3つ　" + emptyRows[2] + "　" + emptyRows[3] + "　" + emptyRows[4];
    // A run of squares is told with its length, but a single disc or empty square without one: row
    // 4 is three empty, black, white, black, two empty.
    const std::string linesBoard = emptyRows[0] + "　" + emptyRows[1] + "　3行目：空き4つ、白、空き3つ" +
                                   "　4行目：空き3つ、黒、白、黒、空き2つ　5行目：空き4つ、黒、空き、黒、空き　" + emptyRows[2] + "　" +
                                   emptyRows[3] + "　" + emptyRows[4];
    // Cases share the form but not a match: each begins by starting its own, so one can be added
    // or moved without upsetting its neighbors.
    const Case cases[] = {
        {"an arrow", userToMove(0, 0), press({VK_RIGHT}), {"focus b1：空き"}},
        {"arrows onto a disc", userToMove(2, 2), press({VK_DOWN, VK_RIGHT}), {"focus c4：空き", "focus d4：白"}},
        {"End", userToMove(2, 7), press({VK_END}), {"focus h8：空き"}},
        {"an arrow at the edge, which leaves the cursor there", userToMove(0, 3), press({VK_LEFT}),
         {"notice a4：空き"}},
        {"an arrow onto a legal square, which names the discs it would turn", inPosition(ThreeLinesRows, 2, 2, 3),
         press({VK_UP}), {"focus c3：空き　3枚返せる"}},
        {"the same square on the computer's turn", inPosition(ThreeLinesRows, 1, 2, 3), press({VK_UP}),
         {"focus c3：空き"}},
        {"the user's move, with the discs it turned line by line", inPosition(ThreeLinesRows, 2, 2, 2),
         press({VK_RETURN}),
         heardWith("c3：白", "最後の手：c3　返した石：c2、b2、b3　PCの番　" + ScoreLine(8, 1),
                   "返した石：c2、b2、b3　PCの番　" + ScoreLine(8, 1))},
        {"the computer's move",
         [this] {
             // The computer opens, but its move waits for the timer, so c3 is played by the tick
             // and counts as this case's news.
             StartMatch(false, White);
             MoveCursorTo(0, 0);
         },
         tick, {"notice " + blackOpensOnC3}},
        {"the computer's move onto the cursor square",
         [this] {
             StartMatch(false, White);  // black opens on c3
             MoveCursorTo(2, 2);
         },
         tick, heardWith("c3：黒", blackOpensOnC3, "返した石：d4　ユーザーの番　置ける場所：3　" + ScoreLine(1, 4))},
        {"a refusal, twice", userToMove(0, 0), press({VK_RETURN, VK_SPACE}),
         {"notice 指定した場所には置けません", "notice 指定した場所には置けません"}},
        {"keypad Enter, a screen reader's own key, which places nothing", userToMove(3, 5),
         [this] { PressKeypadEnter(*form); }, {}},
        {"the computer's pass", inPosition(BlackMustPassRows, 1, 0, 0), tick,
         {"notice ユーザーの番　置ける場所：1　コンピューター：パス"}},
        {"the computer's move that leaves the user no legal square", inPosition(blackForcesWhiteToPass, 1, 0, 0),
         tick,
         heardWith("a1：黒", "最後の手：a1　返した石：b1　ユーザーの番　置ける場所がありません　パスしてください　" + ScoreLine(1, 3),
                   "返した石：b1　ユーザーの番　置ける場所がありません　パスしてください　" + ScoreLine(1, 3))},
        {"the move that ends the match, whose end is said once", inPosition(BlackMustPassRows, 2, 2, 0),
         press({VK_RETURN}), heardWith("c1：白", lastMoveOnC1, "返した石：b1　" + ScoreLine(3, 0) + "　終了")},
        {"a new match, all of it news", userToMove(0, 0), [this] { StartMatch(true, Black); },
         {"notice あなたの色：黒　" + opening}},
        {"N round the legal squares, wrapping", userToMove(0, 0), press({'N', 'N', 'N', 'N', 'N'}),
         {"focus c6：空き　1枚返せる", "focus d6：空き　1枚返せる", "focus e6：空き　1枚返せる",
          "focus f6：空き　1枚返せる", "focus c6：空き　1枚返せる"}},
        {"Shift+N back round them", userToMove(0, 0), press({'N', 'N'}, ssShift),
         {"focus f6：空き　1枚返せる", "focus e6：空き　1枚返せる"}},
        {"N on the only legal square, which leaves the cursor there", inPosition(BlackMustPassRows, 2, 2, 0),
         press({'N'}), {"notice c1：空き　1枚返せる"}},
        {"N with no legal square", inPosition(WhiteMustPassRows, 2, 0, 0), press({'N'}),
         {"notice 置ける場所がありません"}},
        {"N on the computer's turn", inPosition(StartingRows, 1, 0, 0), press({'N'}),
         {"notice 置ける場所がありません"}},
        {"N with Ctrl, another program's shortcut", userToMove(0, 0), press({'N'}, ssCtrl), {}},
        {"R at the start, with the user's color", userToMove(4, 4), press({'R'}), {"notice あなたの色：白　" + opening}},
        {"R after the computer's move",
         [&] {
             // Here the computer's move belongs to the setup. Its own notice is thrown away with
             // the rest, and what is compared is R telling the move again.
             StartMatch(false, White);
             tick();
         },
         press({'R'}),
         {"notice 最後の手：c3　返した石：d4　あなたの色：白　ユーザーの番　置ける場所：3　" + ScoreLine(1, 4)}},
        {"R after a refusal, whose status line it tells", userToMove(0, 0), press({VK_RETURN, 'R'}),
         {"notice 指定した場所には置けません", "notice あなたの色：白　ユーザーの番　置ける場所：4　指定した場所には置けません"}},
        {"R at the end",
         [&] {
             // The position is set up at once by calling the returned function, and Enter on c1
             // then ends the match before the log is emptied.
             inPosition(BlackMustPassRows, 2, 2, 0)();
             PressKey(*form, VK_RETURN);
         },
         press({'R'}), {"notice 最後の手：c1　返した石：b1　あなたの色：白　" + ScoreLine(3, 0) + "　終了"}},
        {"a letter, to its column on the cursor's row", userToMove(0, 0), press({'C'}), {"focus c1：空き"}},
        {"a digit, to its row in the cursor's column", userToMove(2, 0), press({'4'}), {"focus c4：空き"}},
        {"a letter and a digit, onto a legal square", userToMove(0, 0), press({'D', '6'}),
         {"focus d1：空き", "focus d6：空き　1枚返せる"}},
        {"jumps from every edge", userToMove(7, 7), press({'A', '1', 'H', '8'}),
         {"focus a8：空き", "focus a1：空き", "focus h1：空き", "focus h8：空き"}},
        {"a jump to the cursor's own column, which leaves it there", userToMove(7, 0), press({'H'}),
         {"notice h1：空き"}},
        {"digits off the board, letters with Shift, and the keypad's digits, which move nothing",
         userToMove(0, 0),
         [&] {
             // The presses differ in their modifiers, so each group needs a call of its own; none
             // of them may leave an entry.
             press({'9', '0'})();
             press({'C', 'L', 'W'}, ssShift)();
             press({'4', 'Y'}, ssCtrl)();
             PressKeypadDigit(*form, '5');
         },
         {}},
        {"the keypad's arrows, Home and End with NumLock off, a screen reader's review keys, which move nothing",
         userToMove(3, 3),
         [this] {
             // The same key codes as the arrows, Home and End in the cases above, told apart by
             // the keypad modifier that PressKeypadKey adds.
             for (std::uint16_t key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END})
                 PressKeypadKey(*form, key);
         },
         {}},
        {"L with several legal squares", userToMove(0, 0), press({'L'}),
         {"notice 置ける場所：c6、d6、e6、f6で1枚"}},
        {"L in groups by the discs they turn, the most first", inPosition(LinesRows, 2, 0, 0), press({'L'}),
         {"notice 置ける場所：h6で2枚　c4、g4、c5、e6で1枚"}},
        {"L with one, which names what it turns", inPosition(ThreeLinesRows, 2, 0, 0), press({'L'}),
         {"notice 置ける場所：c3で3枚"}},
        {"L with none", inPosition(WhiteMustPassRows, 2, 0, 0), press({'L'}), {"notice 置ける場所がありません"}},
        {"L on the computer's turn", inPosition(StartingRows, 1, 0, 0), press({'L'}), {"notice 置ける場所がありません"}},
        {"the cursor's row, column and diagonals", inPosition(LinesRows, 2, 4, 2), press({'Y', 'T', 'X'}),
         {"notice 3行目：空き4つ、白、空き3つ", "notice e列：空き2つ、白2つ、黒、空き3つ",
          "notice 斜め c1からh6：空き2つ、白、黒2つ、空き　斜め g1からa7：空き2つ、白、黒、空き3つ"}},
        {"a row of single squares", inPosition(LinesRows, 2, 7, 3), press({'Y'}),
         {"notice 4行目：空き3つ、黒、白、黒、空き2つ"}},
        {"the diagonals in two corners, each of one square left out", inPosition(LinesRows, 2, 0, 0),
         [&] {
             // From a1 the other diagonal is a1 alone, so one line is told. H then moves the
             // cursor to h1, which adds its focus entry, and there too one diagonal is left.
             press({'X'})();
             press({'H', 'X'})();
         },
         {"notice 斜め a1からh8：空き3つ、黒2つ、空き3つ", "focus h1：空き", "notice 斜め h1からa8：空き3つ、白、空き4つ"}},
        {"the whole board at the start", userToMove(0, 0), press({'W'}), {"notice " + startingBoard}},
        {"the whole board mid-match", inPosition(LinesRows, 1, 0, 0), press({'W'}), {"notice " + linesBoard}},
        {"Tab round the window, back onto the board and its cursor square", userToMove(4, 4), press({VK_TAB, VK_TAB}),
         {"focus 開始", "focus 盤面", "focus e5：黒　F1：キーのせつめい"}},
        {"Tab round the window when the user must pass", inPosition(WhiteMustPassRows, 2, 0, 0),
         press({VK_TAB, VK_TAB, VK_TAB}), {"focus 開始", "focus パス", "focus 盤面", "focus a1：黒　F1：キーのせつめい"}},
    };
    for (const Case& c : cases) {
        c.setUp();
        // Without this the timer could run out while events are handled, and the computer's move
        // would mix with the news under test.
        form->PCTimer->SetEnabled(false);
        // Setting up can leave the focus on another control. Tab brings it to the board before the
        // log is emptied, so that this focus change is not counted.
        if (!HasFocus(*form->Image1))
            PressKey(*form, VK_TAB);
        // Take also runs what is still posted, so late news of the setup is dropped here and does
        // not turn up after the input.
        log->Take();
        c.input();
        EXPECT_EQ(log->Take(), Said(c.told)) << c.name;
    }
}

// The match is told once a window is there to hear it from: a window whose match began before it
// was shown tells it when it first becomes the active one, and not when it becomes so again.
class ScreenReaderAtStartTest : public FormTest {};

// Each case has a window of its own, since only a window that has never been active can show the
// first telling.
TEST_F(ScreenReaderAtStartTest, TellsTheMatchOnceTheWindowIsFirstActive)
{
    struct Case {
        const char* name;
        bool userOpens;
        std::int32_t userColor;
        std::string told;
    };
    // The user opening hears color, turn, legal squares and score. When the computer has opened,
    // its move comes first, and the count is 3 squares with a score of 1 to 4.
    const Case cases[] = {
        {"the user opens", true, Black, "notice あなたの色：黒　ユーザーの番　置ける場所：4　" + ScoreLine(2, 2)},
        {"the computer has opened", false, White,
         "notice 最後の手：c3　返した石：d4　あなたの色：白　ユーザーの番　置ける場所：3　" + ScoreLine(1, 4)},
    };
    // Made before the windows are, so that it would hear anything told too early.
    ScreenReaderLog log;
    for (const Case& c : cases) {
        form = std::make_unique<TForm1>();
        // Form1 does not own the form, so it has to be pointed at the new one each time 'form' is
        // replaced.
        Form1 = form.get();
        StartMatch(c.userOpens, c.userColor);
        // Plays the computer's opening while the window is still hidden; the line after keeps the
        // timer from moving again during the waits in ShowForm.
        if (!c.userOpens)
            FireTimer(*form->PCTimer);
        form->PCTimer->SetEnabled(false);
        EXPECT_EQ(log.Take(), std::vector<std::string>{}) << c.name << ": told before the window is shown";
        ShowForm(*form);
        // The focus comes first and the match after it, in a single notice.
        EXPECT_EQ(log.Take(), Said({"focus 開始", c.told})) << c.name << ": after the focus";
        // Showing a second window takes the activation away, so that showing the form again makes
        // it active a second time.
        TForm other;
        ShowForm(other);
        ShowForm(*form);
        // Only the focus is told again; a repeated match notice would be an extra entry here.
        EXPECT_EQ(log.Take(), Said({"focus 開始"})) << c.name << ": active again";
    }
}

// On a slow start the computer can open before the window hears that it is active: nothing is told
// before the match is, and the match is then told whole, the computer's opening and the color with it.
TEST_F(ScreenReaderAtStartTest, NothingIsToldBeforeTheMatchIs)
{
    ScreenReaderLog log;
    StartMatch(false, White);
    bool activated = false;
    // This handler only notes the activation. The match therefore stays untold until
    // Speech->Activated() is called by hand below, as when the news of the activation comes late.
    form->OnActivate = [&activated](TObject*) { activated = true; };
    ShowForm(*form);
    // If the window had not become active, the silence checked below would prove nothing.
    ASSERT_TRUE(activated);
    EXPECT_EQ(log.Take(), Said({"focus 開始"}));
    FireTimer(*form->PCTimer);
    form->PCTimer->SetEnabled(false);
    EXPECT_EQ(log.Take(), std::vector<std::string>{}) << "the computer's opening, told before the match";
    // The delayed news arrives now, after the computer's c3. One notice must carry the move, the
    // disc turned, the user's color, the turn and the score.
    form->Speech->Activated();
    EXPECT_EQ(log.Take(), Said({"notice 最後の手：c3　返した石：d4　あなたの色：白　ユーザーの番　置ける場所：3　" + ScoreLine(1, 4)}));
}

// A screen reader that keeps what it has read is told of each square whose name an event changed,
// and of no other; and of nothing else, since a screen reader reads out any other change where the
// focus lies.
TEST_F(ScreenReaderTest, TellsEachNameAsItChanges)
{
    // 'renames' says whether the input must change at least one name. Without it, a case in which
    // nothing happened would pass with two empty lists.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> input;
        bool renames;
    };
    // Set up as in the first test: turn 2 is the user's, and the rows must outlive the table.
    auto inPosition = [this](const BoardRows& rows, std::int32_t turn, std::int32_t x, std::int32_t y) {
        return [this, &rows, turn, x, y] {
            StartMatch(turn == 2, White);
            SetPosition(rows, White, turn);
            MoveCursorTo(x, y);
        };
    };
    auto press = [this](std::uint16_t key) { return [this, key] { PressKey(*form, key); }; };
    auto tick = [this] {
        form->PCTimer->SetEnabled(true);
        FireTimer(*form->PCTimer);
    };
    // A name changes with the disc on the square or with the discs a move there would turn. The
    // user's move on c3 changes that square from empty with three to turn into white, while moving
    // the cursor changes no name.
    const Case cases[] = {
        {"the user's move, whose legal squares then say nothing of turning", inPosition(ThreeLinesRows, 2, 2, 2),
         press(VK_RETURN), true},
        {"the computer's move, after which the user's legal squares say what they turn",
         [this] { StartMatch(false, White); }, tick, true},
        {"the computer's pass", inPosition(BlackMustPassRows, 1, 0, 0), tick, true},
        {"a new match", inPosition(ThreeLinesRows, 2, 2, 2), [this] { StartMatch(true, Black); }, true},
        {"a cursor move", inPosition(StartingRows, 2, 0, 0), press(VK_RIGHT), false},
        {"a refusal", inPosition(StartingRows, 2, 0, 0), press(VK_RETURN), false},
    };
    for (const Case& c : cases) {
        c.setUp();
        form->PCTimer->SetEnabled(false);
        if (!HasFocus(*form->Image1))
            PressKey(*form, VK_TAB);
        // Taken before the input, to be compared square by square with the names after it.
        const std::vector<std::string> names = AccessibleCellNames(*form->Image1);
        log->TakeChanges();
        c.input();
        std::vector<std::string> changes;
        const std::vector<std::string> newNames = AccessibleCellNames(*form->Image1);
        // The expected entries follow the order of the squares, so the changes must be told in
        // that order and once each.
        for (std::size_t i = 0; i < newNames.size(); ++i)
            if (newNames[i] != names[i])
                changes.push_back("name " + newNames[i]);
        EXPECT_EQ(!changes.empty(), c.renames) << c.name;
        // The log also keeps changed descriptions, so one of those would fail here. TakeChanges
        // runs no posted events, unlike Take, so a change has to have been told by now.
        EXPECT_EQ(log->TakeChanges(), changes) << c.name;
    }
}
