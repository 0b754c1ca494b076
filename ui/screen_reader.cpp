// What a screen reader hears of the match: its news as the window shows it, once for each event.
#include "ui/Unit1.h"

#include <string>

namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TMatchNews TForm1::News() const
{
    return {L_User_iro->Caption(), L_Order->Caption(), StatusBar1->SimpleText(), LastMove};
}

// One notice for each event, so that no part cuts off another: the computer's move, the user's
// color, the status line, then the turn, unless the status line has just said it ("…　終了").
void TForm1::TellNews(const TMatchNews& Before, bool ComputerMoved, bool Refused)
{
    const TMatchNews now = News();
    std::string news;
    auto tell = [&news](const std::string& part) {
        if (part.empty() || EndsWith(news, part))
            return;
        news += news.empty() ? part : "　" + part;
    };
    if (ComputerMoved)
        tell(LastMoveText());
    if (now.Color != Before.Color)
        tell(now.Color);
    if (now.Status != Before.Status || Refused)
        tell(now.Status);
    if (now.TurnText != Before.TurnText)
        tell(now.TurnText);
    if (!news.empty())
        Announce(news);
}
