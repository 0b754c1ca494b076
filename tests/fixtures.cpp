// Shared test fixtures.
#include "tests/fixtures.h"

#include "tests/support/testing.h"

#include "platform/system.h"

RedrawLog::RedrawLog(TForm1& form)
    : bitmap_(form.Image1->Picture().Bitmap()), shown_(bitmap_.Canvas().OnChange)
{
    // The picture's own watcher, which shows it, goes on watching.
    bitmap_.Canvas().OnChange = [this](TObject* sender) {
        const std::vector<TDrawOperation>& drawn = bitmap_.Operations();
        if (drawn.size() == 1 && drawn[0] == TDrawOperation{TDrawOperation::Fill, 0, 0, 640, 640, TPen{}, {clGreen}})
            boards_.push_back(Board);
        shown_(sender);
    };
}

RedrawLog::~RedrawLog() { bitmap_.Canvas().OnChange = shown_; }

void FormTest::SetUp()
{
    form = std::make_unique<TForm1>();
    Form1 = form.get();
    // The window opened a match by lot: make it one the user opens, with the computer's timer off,
    // so that no computer's move can land in the middle of a test, however slow the machine.
    StartMatch(true, White);
    form->PCTimer->SetEnabled(false);
}

void FormTest::TearDown()
{
    form.reset();
    Form1 = nullptr;
}

void FormTest::DrawLotsFor(bool userOpens, std::int32_t userColor)
{
    // NewGame draws who opens (0: the user, since ChangeTurn swaps), then the user's color minus one.
    for (std::uint32_t seed = 1;; ++seed) {
        RandSeed(seed);
        const std::int32_t opener = Random(2);
        const std::int32_t color = Random(2) + 1;
        if ((opener == 0) == userOpens && color == userColor) {
            RandSeed(seed);
            return;
        }
    }
}

void FormTest::StartMatch(bool userOpens, std::int32_t userColor)
{
    DrawLotsFor(userOpens, userColor);
    PressButton(*form->B_Start);
}

void FormTest::SetPosition(const BoardRows& rows, std::int32_t userColor, std::int32_t turn)
{
    form->SetPosition(BoardFrom(rows), userColor, turn);
}

void FormTest::TapSquare(std::int32_t x, std::int32_t y)
{
    const int side = std::min(form->Image1->Width(), form->Image1->Height());
    PressMouse(*form->Image1, (2 * x + 1) * side / 16, (2 * y + 1) * side / 16);
}

void FormTest::FocusBoard()
{
    for (int tab = 0; tab < 3 && !HasFocus(*form->Image1); ++tab)
        PressKey(*form, VK_TAB);
    ASSERT_TRUE(HasFocus(*form->Image1));
}

void FormTest::MoveCursorTo(std::int32_t x, std::int32_t y)
{
    while (form->Cursor->Square().X != x)
        PressKey(*form, form->Cursor->Square().X < x ? VK_RIGHT : VK_LEFT);
    while (form->Cursor->Square().Y != y)
        PressKey(*form, form->Cursor->Square().Y < y ? VK_DOWN : VK_UP);
}

std::string ScoreLine(int user, int pc)
{
    return "あなた：" + std::to_string(user) + "　　ＰＣ：" + std::to_string(pc);
}
