// What a screen reader is told while the board has the focus: each move of the cursor, and the
// news of the match, once for each event.
#include "tests/fixtures.h"

#include "platform/testing.h"

#include <functional>
#include <vector>

class ScreenReaderTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        log = std::make_unique<ScreenReaderLog>();
        ShowForm(*form);
        FocusBoard();
    }

    void TearDown() override
    {
        log.reset();
        FormTest::TearDown();
    }

    std::unique_ptr<ScreenReaderLog> log;
};

TEST_F(ScreenReaderTest, TellsEachCursorMoveAndEachEventsNewsOnce)
{
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> input;
        std::vector<std::string> told;
    };
    auto userToMove = [this](std::int32_t x, std::int32_t y) {
        return [this, x, y] {
            StartMatch(true, White);
            MoveCursorTo(x, y);
        };
    };
    auto press = [this](std::vector<std::uint16_t> keys) {
        return [this, keys] {
            for (std::uint16_t key : keys)
                PressKey(*form, key);
        };
    };
    // The computer's timer is held off while a case is set up; this is its tick.
    auto tick = [this] {
        form->PCTimer->SetEnabled(true);
        FireTimer(*form->PCTimer);
    };
    const Case cases[] = {
        {"an arrow", userToMove(0, 0), press({VK_RIGHT}), {"focus b1：空き"}},
        {"arrows onto a disc", userToMove(2, 2), press({VK_DOWN, VK_RIGHT}), {"focus c4：空き", "focus d4：白"}},
        {"End", userToMove(2, 7), press({VK_END}), {"focus h8：空き"}},
        {"an arrow at the edge, which leaves the cursor there", userToMove(0, 3), press({VK_LEFT}),
         {"notice a4：空き"}},
        {"the user's move", userToMove(3, 5), press({VK_RETURN}), {"notice " + ScoreLine(4, 1) + "　PCの番"}},
        {"the computer's move",
         [this] {
             StartMatch(false, White);  // black opens on c3
         },
         tick, {"notice 最後の手：c3　" + ScoreLine(1, 4) + "　ユーザーの番"}},
        {"a refusal, twice", userToMove(0, 0), press({VK_RETURN, VK_SPACE}),
         {"notice 指定した場所には置けません", "notice 指定した場所には置けません"}},
        {"the computer's pass",
         [this] {
             StartMatch(false, White);
             SetPosition(BlackMustPassRows, White, 1);
         },
         tick, {"notice コンピューター：パス　ユーザーの番"}},
        {"the move that ends the match, whose end is said once",
         [this] {
             StartMatch(true, White);
             SetPosition(BlackMustPassRows, White, 2);
             MoveCursorTo(2, 0);
         },
         press({VK_RETURN}), {"notice " + ScoreLine(3, 0) + "　終了"}},
        {"a new match, all of it news", [] {}, [this] { StartMatch(true, Black); },
         {"notice あなたの色：黒　" + ScoreLine(2, 2) + "　ユーザーの番"}},
        {"Tab round the window", userToMove(4, 4), press({VK_TAB, VK_TAB}), {"focus 開始", "focus 盤面"}},
        {"Tab round the window when the user must pass",
         [this] {
             StartMatch(true, White);
             SetPosition(WhiteMustPassRows, White, 2);
             form->ShowMoveAids();
         },
         press({VK_TAB, VK_TAB, VK_TAB}), {"focus 開始", "focus パス", "focus 盤面"}},
    };
    for (const Case& c : cases) {
        c.setUp();
        form->PCTimer->SetEnabled(false);
        if (!HasFocus(*form->Image1))
            PressKey(*form, VK_TAB);
        log->Take();
        c.input();
        EXPECT_EQ(log->Take(), c.told) << c.name;
    }
}
