// What a screen reader hears of the match: its news as the window shows it, once for each event,
// with what a player who cannot see the board needs besides: the discs a move turned, and how many
// squares are legal.
#include "ui/board_view.h"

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

// The square as players write it: column letter and row number from the top-left.
std::string NameOf(std::int32_t x, std::int32_t y) { return {char('a' + x), char('1' + y)}; }

std::string CellWord(std::int32_t cell) { return cell == White ? "白" : cell == Black ? "黒" : "空き"; }

// The squares from (x, y) on in steps of (dx, dy) to the board's edge, read as runs of equal squares:
// one square by its word, more by the word and their count, as in "空き4つ、白、空き3つ".
std::string Runs(std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy)
{
    std::string text;
    while (x >= 0 && x < 8 && y >= 0 && y < 8) {
        const std::int32_t cell = Board[x][y];
        int run = 0;
        for (; x >= 0 && x < 8 && y >= 0 && y < 8 && Board[x][y] == cell; x += dx, y += dy)
            ++run;
        text += (text.empty() ? "" : "、") + CellWord(cell) + (run > 1 ? std::to_string(run) + "つ" : "");
    }
    return text;
}

}  // namespace

TMatchNews TBoardView::News() const
{
    const std::string move = lastMove_ ? LastMoveText() + "　" + TurnedText() : "";
    std::string turn = form_.L_Order->Caption();
    if (form_.Turn == 2) {
        const std::size_t legal = LegalSquares().size();
        turn += legal ? "　置ける場所：" + std::to_string(legal) : "　置ける場所がありません　パスしてください";
    }
    return {move, form_.L_User_iro->Caption(), turn, form_.StatusBar1->SimpleText()};
}

void TBoardView::TellNews(const TMatchNews& Before, bool Refused)
{
    const TMatchNews now = News();
    auto changed = [](const std::string& before, const std::string& now) { return now != before ? now : ""; };
    const std::string status = Refused ? now.Status : changed(Before.Status, now.Status);
    const std::string notice = Notice(changed(Before.Move, now.Move), changed(Before.Color, now.Color),
                                      changed(Before.Turn, now.Turn), status);
    if (!notice.empty())
        Announce(notice);
}

void TBoardView::RepeatNews()
{
    const TMatchNews now = News();
    Announce(Notice(now.Move, now.Color, now.Turn, now.Status));
}

// A screen reader hears the match once the window is there to be heard: the user's color, whose
// turn it is, and the computer's move when it has opened.
void TBoardView::Activated()
{
    if (std::exchange(startTold_, true))
        return;
    TellNews({}, false);
}

bool TBoardView::UserMayPlace(std::int32_t X, std::int32_t Y) const
{
    return form_.Turn == 2 && Board[X][Y] == 0 && CanPlace(Board, X, Y, form_.UserColor);
}

std::vector<TSquare> TBoardView::LegalSquares() const
{
    std::vector<TSquare> squares;
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 8; ++x)
            if (UserMayPlace(x, y))
                squares.push_back({x, y});
    return squares;
}

std::string TBoardView::SquareText(std::int32_t X, std::int32_t Y) const
{
    const std::int32_t cell = Board[X][Y];
    std::string text = NameOf(X, Y) + "：" + CellWord(cell);
    if (UserMayPlace(X, Y))
        text += "　" + std::to_string(DiscsTurned(Board, X, Y, form_.UserColor)) + "枚返せる";
    return text;
}

std::string TBoardView::LastMoveText() const
{
    return lastMove_ ? "最後の手：" + NameOf(lastMove_->X, lastMove_->Y) : "";
}

std::string TBoardView::TurnedText() const
{
    std::string text = "返した石：";
    const char* separator = "";
    for (const auto& line : turnedLines_)
        for (const TSquare& square : line)
            text += std::exchange(separator, "、") + NameOf(square.X, square.Y);
    return text;
}

// Every square a part of the board, row by row from the top-left as one reads; the cursor square
// and the last move its description.
void TBoardView::DescribeBoard()
{
    std::vector<TAccessibleCell> squares;
    squares.reserve(64);
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 8; ++x)
            squares.push_back({SquareText(x, y), SquareRect(x, y)});
    form_.Image1->SetAccessibleCells(squares, 8 * cursor_.Y + cursor_.X);
    std::string description = SquareText(cursor_.X, cursor_.Y);
    if (lastMove_)
        description += "　" + LastMoveText();
    form_.Image1->SetAccessibleDescription(description);
}

std::string TBoardView::LegalText() const
{
    const std::vector<TSquare> legal = LegalSquares();
    if (legal.empty())
        return noLegalSquare;
    std::string text = "置ける場所：";
    const char* separator = "";
    for (const TSquare& square : legal)
        text += std::exchange(separator, "、") + NameOf(square.X, square.Y) + "で" +
                std::to_string(DiscsTurned(Board, square.X, square.Y, form_.UserColor)) + "枚";
    return text;
}

std::string TBoardView::RowText(std::int32_t Y) const { return std::to_string(Y + 1) + "行目：" + Runs(0, Y, 1, 0); }

std::string TBoardView::ColumnText(std::int32_t X) const { return std::string(1, char('a' + X)) + "列：" + Runs(X, 0, 0, 1); }

// The diagonal running down to the right, then the one running down to the left, each read from its
// end nearest row 1; a diagonal of the cursor's square alone, in a corner, is left out.
std::string TBoardView::DiagonalsText() const
{
    std::string text;
    for (const std::int32_t dx : {1, -1}) {
        const std::int32_t back = std::min(cursor_.Y, dx > 0 ? cursor_.X : 7 - cursor_.X);
        const std::int32_t x = cursor_.X - dx * back;
        const std::int32_t y = cursor_.Y - back;
        const std::int32_t length = std::min(7 - y, dx > 0 ? 7 - x : x) + 1;
        if (length < 2)
            continue;
        const std::string reading = "斜め " + NameOf(x, y) + "から" + NameOf(x + dx * (length - 1), y + length - 1) +
                                    "：" + Runs(x, y, dx, 1);
        text += text.empty() ? reading : "　" + reading;
    }
    return text;
}

std::string TBoardView::BoardText() const
{
    std::string text;
    for (std::int32_t y = 0; y < 8; ++y)
        text += (y ? "　" : "") + RowText(y);
    return text;
}

// Nothing is told before the match is, so that the first news a player hears is the whole of it.
void TBoardView::Announce(const std::string& Text)
{
    if (startTold_)
        form_.Announce(Text);
}
