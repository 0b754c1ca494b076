// The random event driver and the rules it checks.
#include "tests/event_driver.h"

#include "platform/testing.h"
#include "ui/Unit1.h"

#include <climits>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

namespace {

const std::string refusal = "指定した場所には置けません";
const std::string computerPass = "コンピューター：パス";
const std::string finished = "　終了";

class Driver {
public:
    Driver(TForm1& form, std::uint64_t seed) : form_(form), random_(seed) {}

    std::optional<DriverFailure> Run(long events)
    {
        Remember();
        for (long event = 0; event < events; ++event) {
            std::string what = Step();
            if (std::string broken = Check(); !broken.empty())
                return DriverFailure{event, what + ": " + broken};
            Remember();
        }
        return std::nullopt;
    }

private:
    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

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
            return k * side / 8 + Pick(3) - 1;
        }
        default:
            return Pick(std::max(side, 1));
        }
    }

    // Performs one event; answers what it was, for the failure report.
    std::string Step()
    {
        tappedOnUserTurn_ = false;
        tickOnComputerTurn_ = false;
        started_ = false;
        std::ostringstream what;
        const int kind = Pick(100);
        const int side = std::min(form_.Image1->Width(), form_.Image1->Height());
        if (kind < 30) {
            // A tap in the middle of a legal square keeps matches going to their ends.
            std::vector<std::pair<int, int>> legal;
            for (int x = 0; x < 8; ++x)
                for (int y = 0; y < 8; ++y)
                    if (Board[x][y] == 0 && form_.CanPlace(x, y, form_.UserColor))
                        legal.push_back({x, y});
            if (legal.empty() || side < 16) {
                form_.B_PassClick(form_.B_Pass.get());
                what << "pass";
            } else {
                const auto [x, y] = legal[Pick(int(legal.size()))];
                tappedOnUserTurn_ = form_.Turn == 2;
                form_.Image1MouseDown(form_.Image1.get(), mbLeft, 0, (2 * x + 1) * side / 16, (2 * y + 1) * side / 16);
                what << "tap on square " << x << "," << y;
            }
        } else if (kind < 55) {
            const std::int32_t x = TapCoordinate(side);
            const std::int32_t y = TapCoordinate(side);
            const auto button = TMouseButton(Pick(3));
            // Some taps go through Qt's own mouse events, where only the primary button taps; the
            // rest go straight to the handler, which takes any button.
            if (kind < 33 && 0 <= x && x < form_.Image1->Width() && 0 <= y && y < form_.Image1->Height()) {
                tappedOnUserTurn_ = form_.Turn == 2 && button == mbLeft;
                PressMouse(*form_.Image1, x, y, button);
            } else {
                tappedOnUserTurn_ = form_.Turn == 2;
                form_.Image1MouseDown(form_.Image1.get(), button, TShiftState(Pick(64)), x, y);
            }
            what << "tap at " << x << "," << y;
        } else if (kind < 80) {
            const int ticks = Pick(4) == 0 ? 1 + Pick(3) : 1;
            tickOnComputerTurn_ = form_.Turn == 1;
            for (int i = 0; i < ticks; ++i)
                FireTimer(*form_.PCTimer);
            what << ticks << " tick(s)";
        } else if (kind < 88) {
            form_.B_PassClick(form_.B_Pass.get());
            what << "pass";
        } else if (kind < 89) {
            form_.B_StartClick(form_.B_Start.get());
            started_ = true;
            what << "start";
        } else {
            static constexpr int sizes[][2] = {{237, 321}, {0, 0}, {1, 1}, {5000, 90}, {90, 5000}, {66, 67}, {300, 300}};
            const auto& size = Pick(3) ? sizes[Pick(7)] : sizes[0];
            const int width = Pick(2) ? size[0] : Pick(1200);
            const int height = Pick(2) ? size[1] : Pick(1200);
            form_.SetBounds(281, 153, width, height);
            what << "resize to " << width << "x" << height;
        }
        return what.str();
    }

    void Remember() { before_ = Board; }

    std::string Check()
    {
        int discs = 0;
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                const std::int32_t cell = Board[x][y];
                if (cell < 0 || cell > 2)
                    return "a cell holds " + std::to_string(cell);
                if (cell != 0)
                    ++discs;
                if (before_[x][y] != 0 && cell == 0 && !started_)
                    return "a disc was removed";
            }
        }
        if (Board[3][3] == 0 || Board[4][3] == 0 || Board[3][4] == 0 || Board[4][4] == 0)
            return "a centre square is empty";
        if (started_) {
            placed_ = 0;
        } else {
            const int added = discs - (4 + placed_);
            if (added < 0 || added > 1)
                return "the discs went from " + std::to_string(4 + placed_) + " to " + std::to_string(discs);
            if (added == 1 && !tappedOnUserTurn_ && !tickOnComputerTurn_)
                return "a disc appeared out of turn";
            placed_ += added;
        }
        if (discs != 4 + placed_)
            return "the board holds " + std::to_string(discs) + " discs after " + std::to_string(placed_) + " placed";

        if (form_.Turn < 0 || form_.Turn > 2)
            return "Turn is " + std::to_string(form_.Turn);
        if (form_.UserColor + form_.PCColor != 3 || form_.UserColor < 1 || form_.UserColor > 2)
            return "the colors are " + std::to_string(form_.UserColor) + " and " + std::to_string(form_.PCColor);
        if (form_.L_User_iro->Caption() != (form_.UserColor == White ? "あなたの色：白" : "あなたの色：黒"))
            return "the color label reads " + form_.L_User_iro->Caption();
        const char* order = form_.Turn == 1 ? "PCの番" : form_.Turn == 2 ? "ユーザーの番" : "終了";
        if (form_.L_Order->Caption() != order)
            return "the turn label reads " + form_.L_Order->Caption() + " with Turn " + std::to_string(form_.Turn);
        if (form_.Turn == 1 && !form_.PCTimer->Enabled())
            return "the computer is to move but its timer is off";

        const std::string status = form_.StatusBar1->SimpleText();
        const bool message = status == refusal || status == computerPass;
        if (!message) {
            const std::string score = "あなた：" + std::to_string(Board.Count(form_.UserColor)) + "　　ＰＣ：" +
                                      std::to_string(Board.Count(form_.PCColor));
            if (status != score && status != score + finished)
                return "the status line reads " + status + ", not " + score;
        }
        const bool over = Board.Full() || (form_.UserCannotMove() && form_.PCCannotMove());
        if (over != (form_.Turn == 0))
            return over ? "the match is over but goes on" : "the match ended while a side can move";
        if (form_.Turn == 0 && !message && !status.ends_with(finished))
            return "the ended match's status line reads " + status;
        if (form_.Turn != 0 && status.ends_with(finished))
            return "a running match's status line reads " + status;
        return "";
    }

    TForm1& form_;
    std::mt19937_64 random_;
    TBoard before_;
    int placed_ = 0;
    bool tappedOnUserTurn_ = false;
    bool tickOnComputerTurn_ = false;
    bool started_ = false;
};

}  // namespace

std::optional<DriverFailure> DriveRandomEvents(TForm1& form, std::uint64_t seed, long events)
{
    // The window may open in the middle of a match that this driver did not start.
    form.B_StartClick(form.B_Start.get());
    return Driver(form, seed).Run(events);
}
