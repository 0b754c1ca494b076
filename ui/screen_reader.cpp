// What a screen reader hears: the board's squares, the cursor square with the last move, and the
// news of the match as the window shows it.
#include "ui/Unit1.h"

#include <string>
#include <vector>

namespace {

// The square as players write it: column letter and row number from the top-left.
std::string NameOf(std::int32_t x, std::int32_t y) { return {char('a' + x), char('1' + y)}; }

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string TForm1::SquareText(std::int32_t x, std::int32_t y) const
{
    const std::int32_t cell = Board[x][y];
    return NameOf(x, y) + "：" + (cell == White ? "白" : cell == Black ? "黒" : "空き");
}

// Every square a part of the board, row by row from the top-left as one reads; the cursor square
// and the last move its description.
void TForm1::DescribeBoard()
{
    std::vector<std::string> squares;
    squares.reserve(64);
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 8; ++x)
            squares.push_back(SquareText(x, y));
    Image1->SetAccessibleCells(8, squares, 8 * CursorY + CursorX);
    std::string description = SquareText(CursorX, CursorY);
    if (LastMove)
        description += "　最後の手：" + NameOf(LastMove->X, LastMove->Y);
    Image1->SetAccessibleDescription(description);
}

TMatchNews TForm1::News() const
{
    return {L_User_iro->Caption(), L_Order->Caption(), StatusBar1->SimpleText(), LastMove};
}

TForm1::TBeforeEvent TForm1::BeforeEvent() const { return {Board, News(), Turn == 2}; }

void TForm1::FollowEvent(const TBeforeEvent& Before, bool Tapped)
{
    FollowMove(Before.Board);
    TellNews(Before.News, Tapped && Before.UsersTurn && Board == Before.Board);
}

// One notice for each event, so that no part cuts off another: the computer's move, the user's
// colour, the status line, then the turn, unless the status line has just said it ("…　終了").
void TForm1::TellNews(const TMatchNews& Before, bool Refused)
{
    const TMatchNews now = News();
    std::string news;
    auto tell = [&news](const std::string& part) {
        if (part.empty() || EndsWith(news, part))
            return;
        news += news.empty() ? part : "　" + part;
    };
    if (now.LastMove && now.LastMove != Before.LastMove && Board[now.LastMove->X][now.LastMove->Y] == PCColor)
        tell("最後の手：" + NameOf(now.LastMove->X, now.LastMove->Y));
    if (now.Colour != Before.Colour)
        tell(now.Colour);
    if (now.Status != Before.Status || Refused)
        tell(now.Status);
    if (now.Turn != Before.Turn)
        tell(now.Turn);
    if (!news.empty())
        Announce(news);
}
