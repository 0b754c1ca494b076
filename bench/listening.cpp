// Plays whole matches by ear, in a window of its own, and prints what a screen reader hears of each
// turn, one utterance a line: "<match>\t<turn>\t<part>\t<kind>\t<text>", the parts being the user's
// own move, the computer's, L, the squares the cursor reaches and the screen reader's echo of the
// keys, the kinds a notice, the name of what has the focus, or the echo of a key.
//
// Each turn the player presses L, the letter and, where the cursor is on another row, the digit of
// the square L names first, which turns the most, then Return. With nowhere to place it presses
// L and then パス. With --brief the news is brief from the start of each match (V).
//
//   pitaro_listening [--brief] [--matches N]
#include "platform/application.h"
#include "platform/system.h"
#include "tests/support/testing.h"
#include "ui/Unit1.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class Listener {
public:
    Listener(TForm1& Form, int Match) : form_(Form), match_(Match) {}

    // A key pressed, its name echoed; what it had told goes to 'part'.
    void Press(std::uint16_t Key, const char* Echo, const char* Part)
    {
        Say("echo", "echo", Echo);
        PressKey(form_, Key);
        Heard(Part);
    }

    // What the screen reader was told since, as 'part': notices, and what the focus says, the
    // squares it reached or, where the screen reader says it of its own accord, the focused
    // square's new name.
    void Heard(const char* Part)
    {
        for (const std::string& told : log_.Take()) {
            if (told.rfind("notice ", 0) == 0)
                Say(Part, "notice", told.substr(7));
            else if (told.rfind("focus ", 0) == 0)
                Say(Part, "focus", told.substr(6));
        }
        log_.TakeChanges();
    }

    void Discard()
    {
        log_.Take();
        log_.TakeChanges();
    }

    // The last notice's text.
    const std::string& Last() const { return last_; }
    int turn = 0;

private:
    void Say(const char* part, const char* kind, const std::string& text)
    {
        last_ = text;
        std::printf("%d\t%d\t%s\t%s\t%s\n", match_, turn, part, kind, text.c_str());
    }

    TForm1& form_;
    int match_;
    ScreenReaderLog log_;
    std::string last_;
};

// The first square a reading names, as in "おけるばしょ：e6で3まい".
bool FirstSquare(const std::string& text, std::int32_t& x, std::int32_t& y)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] >= 'a' && text[i] <= 'h' && text[i + 1] >= '1' && text[i + 1] <= '8') {
            x = text[i] - 'a';
            y = text[i + 1] - '1';
            return true;
        }
    return false;
}

// Tab round the window onto the board, as a player does at the start and after パス.
void FocusBoard(TForm1& form)
{
    for (int tab = 0; tab < 3 && !HasFocus(*form.Image1); ++tab)
        PressKey(form, VK_TAB);
}

void PlayMatch(int match, bool brief)
{
    TForm1 form;
    Form1 = &form;
    Listener listener(form, match);
    ShowForm(form);
    // The window seeds its draw from the clock; each match is drawn again from a seed of its own,
    // so that a run plays the same matches as the last.
    RandSeed(std::uint32_t(match + 1));
    ClickButton(*form.B_Start);
    FocusBoard(form);
    if (brief)
        PressKey(form, 'V');
    listener.Discard();
    while (form.Turn != 0) {
        if (form.Turn == 1) {
            FireTimer(*form.PCTimer);
            listener.Heard("computer");
            continue;
        }
        ++listener.turn;
        listener.Press('L', "l", "L");
        std::int32_t x = 0, y = 0;
        if (!FirstSquare(listener.Last(), x, y)) {
            ClickButton(*form.B_Pass);
            listener.Heard("own");
            FocusBoard(form);
            listener.Discard();
            continue;
        }
        const char letter[] = {char('a' + x), 0};
        const char digit[] = {char('1' + y), 0};
        listener.Press(std::uint16_t('A' + x), letter, "squares");
        if (form.Cursor->Square().Y != y)
            listener.Press(std::uint16_t('1' + y), digit, "squares");
        listener.Press(VK_RETURN, "return", "own");
    }
    Form1 = nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    bool brief = false;
    int matches = 8;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--brief") == 0)
            brief = true;
        else if (std::strcmp(argv[i], "--matches") == 0 && i + 1 < argc)
            matches = std::atoi(argv[++i]);
    }
    TApplication application;
    application.SetTitle("ピタロ");
    application.Initialize();
    for (int match = 0; match < matches; ++match)
        PlayMatch(match, brief);
}
