// What a screen reader hears of the match: its news as the window shows it, once for each event,
// with what a player who cannot see the board needs besides: the discs a move turned, and how many
// squares are legal.
#include "ui/Unit1.h"

#include <string>
#include <utility>
#include <vector>

namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The parts of a notice, the turn before the status line, so that the part a player needs first
// is heard first. The turn is left out where the status line says it ("…　終了").
std::string Notice(const std::string& move, const std::string& color, const std::string& turn,
                   const std::string& status)
{
    std::string notice;
    for (const std::string& part : {move, color, EndsWith(status, turn) ? "" : turn, status}) {
        if (!part.empty())
            notice += notice.empty() ? part : "　" + part;
    }
    return notice;
}

}  // namespace

TMatchNews TForm1::News() const
{
    const std::string move = LastMove ? LastMoveText() + "　" + TurnedText() : "";
    std::string turn = L_Order->Caption();
    if (Turn == 2) {
        const std::size_t legal = LegalSquares().size();
        turn += legal ? "　置ける場所：" + std::to_string(legal) : "　置ける場所がありません　パスしてください";
    }
    return {move, L_User_iro->Caption(), turn, StatusBar1->SimpleText()};
}

void TForm1::TellNews(const TMatchNews& Before, bool Refused)
{
    const TMatchNews now = News();
    auto changed = [](const std::string& before, const std::string& now) { return now != before ? now : ""; };
    const std::string status = Refused ? now.Status : changed(Before.Status, now.Status);
    const std::string notice = Notice(changed(Before.Move, now.Move), changed(Before.Color, now.Color),
                                      changed(Before.Turn, now.Turn), status);
    if (!notice.empty())
        Announce(notice);
}

void TForm1::RepeatNews()
{
    const TMatchNews now = News();
    Announce(Notice(now.Move, "", now.Turn, now.Status));
}

// A screen reader hears the match once the window is there to be heard: the user's color, whose
// turn it is, and the computer's move when it has opened.
void TForm1::FormActivate(TObject*)
{
    if (std::exchange(StartTold, true))
        return;
    TellNews({}, false);
}

bool TForm1::UserMayPlace(std::int32_t x, std::int32_t y) const
{
    return Turn == 2 && Board[x][y] == 0 && ::CanPlace(Board, x, y, UserColor);
}

std::vector<TSquare> TForm1::LegalSquares() const
{
    std::vector<TSquare> squares;
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 8; ++x)
            if (UserMayPlace(x, y))
                squares.push_back({x, y});
    return squares;
}
