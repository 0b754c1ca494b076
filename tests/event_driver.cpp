// The random event driver and the rules it checks: every event goes through Qt into the window, as
// a player's would, and after each one the match and what a screen reader was told are checked
// against counts of the driver's own.
#include "tests/event_driver.h"

#include "platform/system.h"
#include "tests/support/testing.h"
#include "ui/Unit1.h"
#include "ui/spoken.h"

#include <algorithm>
#include <climits>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// Puts one window through a seeded random mix of clicks, touches, keys, ticks, frames and resizes
// and holds the outcome against figures worked out separately. DriveRandomEvents makes the window
// and starts a match, and Run then repeats one cycle. Step performs an event and sets flags for
// what that event may change, Check judges the window by those flags and by the remembered state,
// and Remember takes the state the next event is compared with. The order matters: checking takes
// the log's lines, and remembering drops what is left. The board is read through the shared Board,
// and Form1 is swapped for the run.
const std::string refusal = "指定した場所には置けません";
const std::string computerPass = "コンピューター：パス";
const std::string finished = "　終了";

// The discs a disc of 'color' on the empty square (x, y) would turn: counted here, apart from the
// game's rules, line by line in all eight directions.
int Turned(const TBoard& board, int x, int y, std::int32_t color)
{
    int turned = 0;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0)
                continue;
            int run = 0;
            int cx = x + dx;
            int cy = y + dy;
            // Discs are 1 and 2, so 3 - color is the other side's disc, and an empty square, 0,
            // ends the run.
            while (cx >= 0 && cx < 8 && cy >= 0 && cy < 8 && board[cx][cy] == 3 - color) {
                ++run;
                cx += dx;
                cy += dy;
            }
            // A run counts only if a disc of the mover's own closes it; one that meets the edge or
            // an empty square adds nothing. With the other side on c4 and d4 and an own disc on
            // e4, a disc on b4 has run 2 and adds 2.
            if (run > 0 && cx >= 0 && cx < 8 && cy >= 0 && cy < 8 && board[cx][cy] == color)
                turned += run;
        }
    }
    return turned;
}

// The letter is the column and the digit the row counted from 1, so (3, 2) is "d3". Both must be 0
// to 7.
std::string Name(int x, int y) { return {char('a' + x), char('1' + y)}; }

// The discs a disc of 'color' placed on (x, y) turns, as a move's news says them: line by line,
// counter-clockwise from straight up, each from the placed disc outwards.
std::string TurnedInOrder(const TBoard& board, int x, int y, std::int32_t color, const std::string& leftOut)
{
    std::string text;
    // y grows downwards, so {0, -1} is straight up and {-1, -1} up and to the left. The order of
    // the table is the order CheckWhatIsTold demands of the news.
    const int steps[8][2] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}};
    for (const auto& [dx, dy] : steps) {
        int run = 0;
        // The square looked at is run + 1 steps out, so when the loop stops, run counts the other
        // side's discs and the next square out is the one that ended the line.
        while (x + (run + 1) * dx >= 0 && x + (run + 1) * dx < 8 && y + (run + 1) * dy >= 0 && y + (run + 1) * dy < 8 &&
               board[x + (run + 1) * dx][y + (run + 1) * dy] == 3 - color)
            ++run;
        const int ex = x + (run + 1) * dx;
        const int ey = y + (run + 1) * dy;
        if (run == 0 || ex < 0 || ex >= 8 || ey < 0 || ey >= 8 || board[ex][ey] != color)
            continue;
        // Only the square named leftOut is skipped, and the rest of its line is still listed. The
        // separator goes by the text so far, so skipping the first square leaves no stray mark.
        for (int i = 1; i <= run; ++i)
            if (const std::string square = Name(x + i * dx, y + i * dy); square != leftOut)
                text += (text.empty() ? "" : "、") + square;
    }
    return text;
}

bool Contains(const std::vector<std::string>& told, const std::string& text)
{
    // The text may stand anywhere in a line, so a notice that says more than the text still
    // counts.
    return std::ranges::any_of(told, [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

class Driver {
public:
    // The window, log and clock are held by reference and must outlive the driver.
    Driver(TForm1& form, std::uint64_t seed, ScreenReaderLog& log, HeldClock& clock)
        : form_(form), random_(seed), log_(log), clock_(clock)
    {
    }

    std::optional<DriverFailure> Run(long events)
    {
        // Starting the match has already changed the board and told things; remembering here keeps
        // all that out of the first event's check.
        Remember();
        for (long event = 0; event < events; ++event) {
            std::string what = Step();
            // Check must come before Remember, which overwrites the state it compares with. The
            // event reported counts from 0, so replaying up to and including it takes event + 1
            // events.
            if (std::string broken = Check(); !broken.empty())
                return DriverFailure{event, what + ": " + broken};
            Remember();
        }
        return std::nullopt;
    }

private:
    // Answers 0 to below - 1, so below must be at least 1; callers pass max(side, 1) where a
    // length could be 0. All draws share one generator, so adding or removing a draw changes every
    // later event of a seed.
    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    // The side of the square in which the driver places its clicks: a picture of 300 by 200 gives
    // 200, with board squares 25 wide.
    int Side() const { return std::min(form_.Image1->Width(), form_.Image1->Height()); }

    // Half of the draws fall inside the board. The others are spread evenly over huge values of
    // either sign, values at or before 0, values at or past the far edge, and the borders between
    // squares.
    std::int32_t TapCoordinate(int side)
    {
        switch (Pick(8)) {
        case 0:
            return Pick(INT_MAX) * (Pick(2) ? 1 : -1);
        case 1:
            return -Pick(side + 2);
        case 2:
            return side + Pick(side + 2);  // beyond the board, in the strip or further
        case 3: {
            const int k = Pick(9);  // on and beside the borders between squares
            // Border k lies at k * side / 8, and the last draw shifts it by -1, 0 or 1. With side
            // 200, k = 3 gives 75 and so 74, 75 or 76; k = 0 and k = 8 are the outer edges.
            return k * side / 8 + Pick(3) - 1;
        }
        default:
            return Pick(std::max(side, 1));
        }
    }

    // Counted with Turned rather than the game's own rules, so that CheckMatch can set the two
    // against each other. The fixed column by column order makes a given draw pick the same square
    // in a replay.
    std::vector<std::pair<int, int>> Legal() const
    {
        std::vector<std::pair<int, int>> legal;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (Board[x][y] == 0 && Turned(Board, x, y, form_.UserColor) > 0)
                    legal.push_back({x, y});
        return legal;
    }

    // Performs one event; answers what it was, for the failure report.
    std::string Step()
    {
        // The flags speak for one event only. A mayPlace_ left over from an earlier event would
        // let a disc appear out of turn unnoticed.
        mayPlace_ = false;
        started_ = false;
        repeated_ = false;
        keypad_ = false;
        // Read before the event, which may itself change Turn. 2 is the user's turn, 1 the
        // computer's and 0 the end of the match.
        const bool usersTurn = form_.Turn == 2;
        std::ostringstream what;
        // The bands below work as percentages: 25 clicks on legal squares, 10 wild presses, 3
        // touches, 20 keys, 14 timer ticks, 6 frames, 6 passes, 1 start, 4 pointer moves and 11
        // resizes.
        const int kind = Pick(100);
        const int side = Side();
        if (kind < 25) {
            // A click in the middle of a legal square keeps matches going to their ends.
            const auto legal = Legal();
            // With side 16 a square is 2 pixels wide and its middle can still be hit; below that
            // the event falls back to a pass. The pass is pressed even when it isn't the user's
            // turn, and no disc may come of it.
            if (legal.empty() || side < 16 || !usersTurn) {
                ClickButton(*form_.B_Pass);
                what << "pass";
            } else {
                const auto [x, y] = legal[std::size_t(Pick(int(legal.size())))];
                mayPlace_ = true;
                // The middle of column x is 2x + 1 sixteenths of the side: with side 200 and x = 3
                // that is 1400 / 16 = 87, inside the square's 75 to 99.
                PressMouse(*form_.Image1, (2 * x + 1) * side / 16, (2 * y + 1) * side / 16);
                what << "click on square " << x << "," << y;
            }
        } else if (kind < 35) {
            const std::int32_t x = TapCoordinate(side);
            const std::int32_t y = TapCoordinate(side);
            const auto button = TMouseButton(Pick(3));
            // This permits a disc but doesn't demand one: a wild press may or may not hit a legal
            // square.
            mayPlace_ = usersTurn;
            PressMouse(*form_.Image1, x, y, button);
            what << "press of button " << button << " at " << x << "," << y;
        } else if (kind < 38) {
            const int x = Pick(std::max(side, 1));
            const int y = Pick(std::max(side, 1));
            mayPlace_ = usersTurn;
            TouchDown(*form_.Image1, x, y);
            TouchUp(*form_.Image1, x, y);
            what << "touch at " << x << "," << y;
        } else if (kind < 58) {
            what << Key(usersTurn);
        } else if (kind < 72) {
            // One time in four this draws 1 to 3 ticks, otherwise a single one. CheckMatch allows
            // one new disc per event, so ticks that follow the computer's move must place nothing
            // more.
            const int ticks = Pick(4) == 0 ? 1 + Pick(3) : 1;
            // Judged before the first tick: ticks on the user's turn or after the end must leave
            // the board's empty squares empty.
            mayPlace_ = form_.Turn == 1;
            for (int i = 0; i < ticks; ++i)
                FireTimer(*form_.PCTimer);
            what << ticks << " tick(s)";
        } else if (kind < 78) {
            // The time between two frames or more: the discs' turning goes on and may end, and any
            // timer due ticks.
            const int milliseconds = Pick(4) ? 16 : Pick(1500);
            // Moving the clock can ring the computer's timer, so a disc may appear on its turn
            // although no tick is fired here.
            mayPlace_ = form_.Turn == 1;
            clock_.Advance(milliseconds);
            PaintPending(*form_.Image1);
            what << "a frame " << milliseconds << " ms on, painted";
        } else if (kind < 84) {
            ClickButton(*form_.B_Pass);
            what << "pass";
        } else if (kind < 85) {
            ClickButton(*form_.B_Start);
            // Lets CheckMatch accept vanished discs and count again from the opening four.
            started_ = true;
            what << "start";
        } else if (kind < 89) {
            if (Pick(3)) {
                const int x = Pick(std::max(side, 1));
                const int y = Pick(std::max(side, 1));
                MoveMouse(*form_.Image1, x, y);
                what << "pointer to " << x << "," << y;
            } else {
                LeaveWithMouse(*form_.Image1);
                what << "pointer away";
            }
        } else {
            static constexpr int sizes[][2] = {{237, 321}, {1, 1},        {32767, 32767}, {5000, 90},
                                               {90, 5000}, {66, 67},      {300, 300},     {8000, 8000}};
            // One time in three this takes the first size outright, otherwise one of all eight.
            // Width and height are then each replaced, half of the time, by something from 1 to
            // 1200, so very narrow and very flat windows come up too.
            const auto& size = Pick(3) ? sizes[Pick(8)] : sizes[0];
            const int width = Pick(2) ? size[0] : 1 + Pick(1200);
            const int height = Pick(2) ? size[1] : 1 + Pick(1200);
            form_.SetBounds(281, 153, width, height);
            // Painted at once, so the comparison of pixels that follows sees the board at its new
            // size.
            PaintPending(*form_.Image1);
            what << "resize to " << width << "x" << height << ", painted";
        }
        return what.str();
    }

    // A key as a player presses it, wherever the focus is.
    std::string Key(bool usersTurn)
    {
        struct Press {
            std::uint16_t key;
            TShiftState shift;
            const char* name;
        };
        static constexpr Press presses[] = {
            {VK_LEFT, 0, "Left"},   {VK_RIGHT, 0, "Right"},   {VK_UP, 0, "Up"},       {VK_DOWN, 0, "Down"},
            {VK_HOME, 0, "Home"},   {VK_END, 0, "End"},       {'N', 0, "N"},          {'N', ssShift, "Shift+N"},
            {'N', ssCtrl, "Ctrl+N"}, {'R', 0, "R"},           {'R', ssAlt, "Alt+R"},  {VK_RETURN, 0, "Return"},
            {VK_SPACE, 0, "Space"}, {VK_TAB, 0, "Tab"},       {VK_TAB, ssShift, "Shift+Tab"},
            {'A', 0, "a"},          {'D', 0, "d"},            {'H', 0, "h"},          {'C', ssShift, "Shift+c"},
            {'1', 0, "1"},          {'5', 0, "5"},            {'8', 0, "8"},          {'9', 0, "9"},
            {'L', 0, "L"},          {'Y', 0, "Y"},            {'T', 0, "T"},          {'X', 0, "X"},
            {'W', 0, "W"},          {'W', ssCtrl, "Ctrl+W"},
        };
        static constexpr Press keypadPresses[] = {{VK_LEFT, 0, "Left"}, {VK_RIGHT, 0, "Right"}, {VK_UP, 0, "Up"},
                                                  {VK_DOWN, 0, "Down"}, {VK_HOME, 0, "Home"}, {VK_END, 0, "End"}};
        // Two values beyond the table stand for keypad keys: the table's size itself means Enter,
        // and one more means an arrow, Home or End.
        const int pick = Pick(int(std::size(presses)) + 2);
        if (pick == int(std::size(presses))) {
            // mayPlace_ stays false on this path, so a disc placed by keypad Enter is reported as
            // out of turn, wherever the focus is.
            PressKeypadEnter(form_);
            return "keypad Enter";
        }
        if (pick > int(std::size(presses))) {
            // With NumLock off, the screen reader's review keys.
            const Press& press = keypadPresses[Pick(int(std::size(keypadPresses)))];
            // Makes CheckWhatIsTold insist that the cursor stayed where it was.
            keypad_ = true;
            PressKeypadKey(form_, press.key);
            return std::string("keypad ") + press.name;
        }
        const Press& press = presses[pick];
        // Asked before the key is pressed, since a key such as Tab moves the focus.
        const bool onBoard = HasFocus(*form_.Image1);
        // Space presses the button that has the focus.
        started_ = HasFocus(*form_.B_Start) && press.key == VK_SPACE;
        // Of the keys in the table, only Return and Space may place a disc, and only with the
        // focus on the board during the user's turn.
        mayPlace_ = usersTurn && onBoard && (press.key == VK_RETURN || press.key == VK_SPACE);
        // Only a plain R is held to giving exactly one notice; Alt+R, also in the table, is not.
        repeated_ = onBoard && press.key == 'R' && press.shift == 0;
        PressKey(form_, press.key, press.shift);
        return std::string("key ") + press.name + (onBoard ? " on the board" : "");
    }

    void Remember()
    {
        // A copy of the whole board: the check of a move's news needs the discs as they lay before
        // the move.
        before_ = Board;
        statusBefore_ = TextOf(*form_.StatusBar1);
        turnBefore_ = TextOf(*form_.L_Order);
        cursorBefore_ = form_.Cursor->Square();
        namesBefore_ = AccessibleCellNames(*form_.Image1);
        // What the log still holds is dropped here, so that the next check hears only what its own
        // event caused.
        log_.Take();
        log_.TakeChanges();
    }

    // The name a screen reader must hear for square (x, y), as counted here, in kana.
    std::string ExpectedName(int x, int y) const
    {
        const std::int32_t cell = Board[x][y];
        std::string name = Name(x, y) + "：" + (cell == White ? "白" : cell == Black ? "黒" : "空き");
        if (form_.Turn == 2 && cell == 0)
            if (const int turned = Turned(Board, x, y, form_.UserColor))
                name += "　" + std::to_string(turned) + "枚返せる";
        return Spoken(name);
    }

    // The first broken rule is the one reported, so a wrong board is named before the pixels,
    // names and news that follow from it. CheckWhatIsTold takes the log's lines and so can run
    // only once per event.
    std::string Check()
    {
        if (std::string broken = CheckMatch(); !broken.empty())
            return broken;
        if (std::string broken = CheckWhatIsShown(); !broken.empty())
            return broken;
        return CheckWhatIsTold();
    }

    // What the screen shows of the board, after the partial repaints the event asked for, is the
    // board drawn afresh, wherever the screen shows all of it.
    std::string CheckWhatIsShown()
    {
        const int unlike = ShownPixelsUnlikeAFreshDrawing(*form_.Image1);
        if (unlike > 0)
            return std::to_string(unlike) + " pixels on the screen are unlike the board drawn afresh";
        return "";
    }

    std::string CheckMatch()
    {
        int discs = 0;
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                const std::int32_t cell = Board[x][y];
                if (cell < 0 || cell > 2)
                    return "a cell holds " + std::to_string(cell);
                if (cell != 0)
                    ++discs;
                // A disc may change color but never go back to empty, unless a new match has
                // cleared the board.
                if (before_[x][y] != 0 && cell == 0 && !started_)
                    return "a disc was removed";
            }
        }
        if (Board[3][3] == 0 || Board[4][3] == 0 || Board[3][4] == 0 || Board[4][4] == 0)
            return "a centre square is empty";
        // A start sets the count back, and the test of the total below then demands exactly the
        // four opening discs.
        if (started_) {
            placed_ = 0;
        } else {
            // With 6 placed, 10 discs lay on the board: 11 now gives added 1, which needs
            // mayPlace_, while 12 gives 2 and breaks the rule.
            const int added = discs - (4 + placed_);
            if (added < 0 || added > 1)
                return "the discs went from " + std::to_string(4 + placed_) + " to " + std::to_string(discs);
            if (added == 1 && !mayPlace_)
                return "a disc appeared out of turn";
            placed_ += added;
        }
        // After any event but a start this follows from the sum just made, so it bites only on a
        // start.
        if (discs != 4 + placed_)
            return "the board holds " + std::to_string(discs) + " discs after " + std::to_string(placed_) + " placed";

        if (form_.Turn < 0 || form_.Turn > 2)
            return "Turn is " + std::to_string(form_.Turn);
        // The colors are 1 and 2, one for each side; the counting by 3 - color relies on that.
        if (form_.UserColor + form_.PCColor != 3 || form_.UserColor < 1 || form_.UserColor > 2)
            return "the colors are " + std::to_string(form_.UserColor) + " and " + std::to_string(form_.PCColor);
        if (TextOf(*form_.L_User_iro) != (form_.UserColor == White ? "あなたの色：白" : "あなたの色：黒"))
            return "the color label reads " + TextOf(*form_.L_User_iro);
        const char* order = form_.Turn == 1 ? "PCの番" : form_.Turn == 2 ? "ユーザーの番" : "終了";
        if (TextOf(*form_.L_Order) != order)
            return "the turn label reads " + TextOf(*form_.L_Order) + " with Turn " + std::to_string(form_.Turn);
        if (form_.Turn == 1 && !form_.PCTimer->Enabled())
            return "the computer is to move but its timer is off";

        const std::string status = TextOf(*form_.StatusBar1);
        // The refusal and the computer's pass stand in place of the score, so while either is
        // shown neither the score nor the end mark can be asked for.
        const bool message = status == refusal || status == computerPass;
        if (!message) {
            const std::string score = "あなた：" + std::to_string(Board.Count(form_.UserColor)) + "　　ＰＣ：" +
                                      std::to_string(Board.Count(form_.PCColor));
            if (status != score && status != score + finished)
                return "the status line reads " + status + ", not " + score;
        }
        // Legal counts for the user's color whoever is to move, so both sides are judged on the
        // same board.
        bool userCanMove = !Legal().empty();
        bool computerCanMove = false;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                computerCanMove |= Board[x][y] == 0 && Turned(Board, x, y, form_.PCColor) > 0;
        // One side without a move is only a pass; the match ends when neither side can turn a disc
        // or no square is left. The comparison below works both ways, catching an end that comes
        // too early as well as one that is missed.
        const bool over = Board.Full() || (!userCanMove && !computerCanMove);
        if (over != (form_.Turn == 0))
            return over ? "the match is over but goes on" : "the match ended while a side can move";
        if (form_.Turn == 0 && !message && !status.ends_with(finished))
            return "the ended match's status line reads " + status;
        if (form_.Turn != 0 && status.ends_with(finished))
            return "a running match's status line reads " + status;
        // The pass button must be on exactly when the user is to move and has no legal square, and
        // off on the computer's turn and after the end.
        if (IsEnabled(*form_.B_Pass) != (form_.Turn == 2 && !userCanMove))
            return std::string("パス is ") + (IsEnabled(*form_.B_Pass) ? "enabled" : "disabled") + " with Turn " +
                   std::to_string(form_.Turn);
        return "";
    }

    std::string CheckWhatIsTold()
    {
        const std::vector<std::string> names = AccessibleCellNames(*form_.Image1);
        if (names.size() != 64)
            return "the board has " + std::to_string(names.size()) + " squares for a screen reader";
        // The cursor square may end with the hint of the keys, which the match's first focus of the
        // board by a key gives it until the cursor leaves it.
        const TSquare at = form_.Cursor->Square();
        // The names come row by row, so square (x, y) is at 8 * y + x: c2, which is (2, 1), is at
        // 10.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const std::string& name = names[std::size_t(8 * y + x)];
                const bool hinted = TSquare{x, y} == at && name == ExpectedName(x, y) + "　F1：キーのせつめい";
                if (name != ExpectedName(x, y) && !hinted)
                    return "square " + Name(x, y) + " is named " + name + ", not " + ExpectedName(x, y);
            }

        // Everything below searches this one copy, since a second Take would not give the same
        // lines again.
        const std::vector<std::string> told = log_.Take();
        // The window's texts, as a screen reader is told them.
        const std::string status = Spoken(TextOf(*form_.StatusBar1));
        const std::string turn = Spoken(TextOf(*form_.L_Order));
        std::vector<std::string> notices;
        for (const std::string& line : told)
            if (line.starts_with("notice "))
                notices.push_back(line.substr(7));
        // The spoken forms are compared, so a change that would sound the same needs no notice.
        if (status != Spoken(statusBefore_) && !Contains(notices, status))
            return "the status line became " + status + " untold";
        // A status line that ends with the finish mark already says the match is over, so the turn
        // label's change needs no notice of its own then.
        if (turn != Spoken(turnBefore_) && !status.ends_with(Spoken(finished)) && !Contains(notices, turn))
            return "the turn became " + turn + " untold";
        if (repeated_ && (notices.size() != 1 || !notices.front().ends_with(status)))
            return "R told " + std::to_string(notices.size()) + " notices, not one ending with " + status;
        // A move told names the square the disc went to and the discs it turned, in their order. Where
        // a screen reader says the focused square's new name itself, that is heard, and the news
        // leaves the square out.
        const std::size_t focused = std::size_t(8 * cursorBefore_.Y + cursorBefore_.X);
        // All of this must hold: the screen reader is one that speaks such renames, the board has
        // the focus, the cursor stayed, and its square's name changed. If the cursor moved, the
        // focus news is about another square and nothing may be left out.
        const bool renameHeard = ScreenReaderSaysFocusedRenames() && HasFocus(*form_.Image1) &&
                                 at == cursorBefore_ && names[focused] != namesBefore_[focused];
        if (renameHeard && std::ranges::find(told, "focus " + names[focused]) == told.end())
            return "the focused square's new name " + names[focused] + " was not heard";
        const std::string heard = renameHeard ? Name(cursorBefore_.X, cursorBefore_.Y) : "";
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (before_[x][y] == 0 && Board[x][y] != 0 && !started_) {
                    // Counted on the board before the move, because the turned discs already have
                    // the mover's color on the present one. The color comes from the new disc
                    // itself, so moves of both sides are checked alike.
                    const std::string turned = TurnedInOrder(before_, x, y, Board[x][y], heard);
                    const std::string move = (Name(x, y) == heard ? "" : "最後の手：" + Name(x, y) + "　") +
                                             (turned.empty() ? "" : "返した石：" + turned + "　");
                    if (!Contains(notices, Spoken(move)))
                        return "the move was not told as " + move;
                }
        // Each square whose name changed tells its new name, and no other square tells one.
        std::vector<std::string> renamed;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] != namesBefore_[i])
                renamed.push_back("name " + names[i]);
        std::vector<std::string> toldRenamed = log_.TakeChanges();
        // Other kinds of change are left out, but order and repeats are kept, so a square told
        // twice, or out of row order, fails the comparison.
        std::erase_if(toldRenamed, [](const std::string& change) { return !change.starts_with("name "); });
        if (toldRenamed != renamed) {
            std::string changes;
            for (const std::string& change : toldRenamed)
                changes += " [" + change + "]";
            return "told " + std::to_string(toldRenamed.size()) + " name changes for " +
                   std::to_string(renamed.size()) + " renamed squares:" + changes;
        }
        const TSquare cursor = form_.Cursor->Square();
        if (keypad_ && cursor != cursorBefore_)
            return "a keypad key moved the cursor while a screen reader runs";
        // Demanded only while the board has the focus; otherwise the cursor may move without a
        // focus line.
        if (cursor != cursorBefore_ && HasFocus(*form_.Image1) &&
            std::ranges::find(told, "focus " + ExpectedName(cursor.X, cursor.Y)) == told.end())
            return "the cursor moved to " + Name(cursor.X, cursor.Y) + " untold";
        return "";
    }

    TForm1& form_;
    std::mt19937_64 random_;
    ScreenReaderLog& log_;
    HeldClock& clock_;
    // The state as Remember last took it, which the checks compare with the present one.
    TBoard before_;
    std::string statusBefore_;
    std::string turnBefore_;
    TSquare cursorBefore_{0, 0};
    std::vector<std::string> namesBefore_;
    // Discs placed since the last start, not counting the opening four. 0 is right at first only
    // because the driver is made just after a start.
    int placed_ = 0;
    // Set by Step and Key for the event at hand and read by the checks.
    bool mayPlace_ = false;
    bool started_ = false;
    bool repeated_ = false;
    bool keypad_ = false;
};

}  // namespace

std::optional<DriverFailure> DriveRandomEvents(std::uint64_t seed, long events, ScreenReaderLog& log)
{
    // Only the driver moves the clock, and the window and the match's lots are the seed's own, so
    // that the same seed replays the same run.
    HeldClock clock;
    // Form1 points at the driver's window for the run and is put back before that window is
    // destroyed, so it is never left pointing at a window that is gone.
    TForm1* const shown = Form1;
    TForm1 form;
    Form1 = &form;
    ShowForm(form);
    // Must come before the start button is clicked, since the new match draws its lots then. The
    // game takes the low 32 bits of the seed, the driver's own generator all 64.
    RandSeed(std::uint32_t(seed));
    ClickButton(*form.B_Start);
    // The driver is made only now, after the start, so that its count of placed discs begins on a
    // fresh board.
    auto failure = Driver(form, seed, log, clock).Run(events);
    Form1 = shown;
    return failure;
}
