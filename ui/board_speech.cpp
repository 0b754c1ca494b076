// What a screen reader hears of the match: its news as the window shows it, once for each event,
// with what a player who cannot see the board needs besides: the discs a move turned, how many
// squares are legal, the squares' names, and the board's readings on request.
#include "ui/board_speech.h"

#include "ui/board_readings.h"
#include "ui/board_squares.h"
#include "ui/spoken.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The parts that say anything, one after another.
std::string Joined(std::initializer_list<std::string> parts)
{
    std::string joined;
    for (const std::string& part : parts)
        if (!part.empty())
            joined += joined.empty() ? part : "　" + part;
    return joined;
}

// The parts of a notice, the turn before the status line, so that the part a player needs first
// is heard first. The turn is left out where the status line says it ("…　終了").
std::string Notice(const std::string& move, const std::string& color, const std::string& turn,
                   const std::string& status)
{
    return Joined({move, color, EndsWith(status, turn) ? "" : turn, status});
}

bool Happened(const std::vector<TRecordedMove>& moves, TRecordedMove::TKind kind)
{
    return std::ranges::any_of(moves, [kind](const TRecordedMove& move) { return move.Kind == kind; });
}

}  // namespace

void TBoardSpeech::Follow(const TMatchChange& Change)
{
    const bool newMatch = Happened(Change.Moves, TRecordedMove::NewMatch);
    if (newMatch) {
        history_.Clear();
        boardFocusedInMatch_ = false;
        keysHint_.reset();
    }
    const std::optional<TSquare> heard = Describe();
    TellNews(newMatch ? TMatchNews{} : News(Change.Before), Change.Moves, heard);
}

void TBoardSpeech::BoardFocused(bool ByKey)
{
    if (std::exchange(boardFocusedInMatch_, true) || !ByKey)
        return;
    keysHint_ = cursor_.Square();
    Describe();
}

TMatchNews TBoardSpeech::News(const TMatchState& Match) const
{
    const std::string move = MoveText(Match);
    const std::string turn = Match.Turn == 2 ? Match.Texts.Turn + "　" + LegalCount(Match) : Match.Texts.Turn;
    return {move, Match.Texts.Color, turn, Match.Texts.Status};
}

// Each news goes into the match's news in full, and is told in full or brief.
void TBoardSpeech::TellNews(const TMatchNews& Before, const std::vector<TRecordedMove>& Moves,
                            std::optional<TSquare> Heard)
{
    const TMatchNews now = News(match_);
    auto changed = [](const std::string& before, const std::string& now) { return now != before ? now : ""; };
    const bool refused = Happened(Moves, TRecordedMove::Refused);
    const TMatchNews news{changed(Before.Move, now.Move), changed(Before.Color, now.Color),
                          changed(Before.Turn, now.Turn), refused ? now.Status : changed(Before.Status, now.Status)};
    const std::string notice = Notice(news.Move, news.Color, news.Turn, news.Status);
    if (notice.empty()) {
        newsLastTold_.reset();
        return;
    }
    history_.Add(notice);
    // A screen reader stops what it is saying to say the focused square's new name. Where the
    // computer's move renamed it, within a second of the user's own, the news told just before, of
    // the user's move, may have been cut short: it is told again first.
    const auto placed = std::ranges::find(Moves, TRecordedMove::Placed, &TRecordedMove::Kind);
    const std::optional<std::string> cut =
        Heard && placed != Moves.end() && placed->Color == match_.PCColor ? newsLastTold_ : std::nullopt;
    if (cut)
        Announce(*cut);
    const std::string told = brief_ ? BriefNews(news, Moves, Heard)
                                    : Notice(news.Move.empty() ? "" : MoveText(match_, Heard), news.Color, news.Turn, news.Status);
    Announce(told);
    newsLastTold_ = told;
}

std::string TBoardSpeech::LegalCount(const TMatchState& Match) const
{
    const std::size_t legal = Match.LegalSquares().size();
    return legal ? words.legal + std::to_string(legal) : std::string(words.noLegal) + "　" + words.passDue;
}

// Brief, the window's own texts where they are the facts: the colour, the computer's turn, a
// refusal and the closing score.
std::string TBoardSpeech::BriefNews(const TMatchNews& Full, const std::vector<TRecordedMove>& Moves,
                                    std::optional<TSquare> Heard) const
{
    const std::string legal = match_.Turn == 2 ? LegalCount(match_) : "";
    const std::string end = match_.Turn == 0 ? match_.Texts.Status : "";
    auto placed = std::ranges::find(Moves, TRecordedMove::Placed, &TRecordedMove::Kind);
    auto passed = std::ranges::find(Moves, TRecordedMove::Passed, &TRecordedMove::Kind);
    if (Happened(Moves, TRecordedMove::NewMatch))
        return Joined({match_.Texts.Color, match_.Turn == 2 ? legal : match_.Texts.Turn});
    if (Happened(Moves, TRecordedMove::Refused))
        return match_.Texts.Status;
    if (placed != Moves.end() && placed->Color == match_.UserColor)
        return Joined({TurnedText(match_, Heard), end});
    if (placed != Moves.end())
        return Joined({Heard == placed->Square ? "" : NameOf(placed->Square), TurnedText(match_, Heard), legal, end});
    if (passed != Moves.end() && passed->Color == match_.PCColor)
        return Joined({match_.Texts.Status, legal, end});
    if (passed != Moves.end())
        return match_.Texts.Turn;
    return Notice(Full.Move, Full.Color, Full.Turn, Full.Status);
}

// A screen reader hears the match once the window is there to be heard: the user's color, whose
// turn it is, and the computer's move when it has opened.
void TBoardSpeech::Activated()
{
    if (!std::exchange(startTold_, true))
        Announce(WholeNews());
}

std::string TBoardSpeech::WholeNews() const
{
    const TMatchNews now = News(match_);
    return Notice(now.Move, now.Color, now.Turn, now.Status);
}

void TBoardSpeech::TellCursorSquare() { Announce(SquareText(cursor_.Square())); }

void TBoardSpeech::TellNoLegalSquare() { Announce(words.noLegal); }

void TBoardSpeech::KeyDown(std::uint16_t Key, TShiftState Shift)
{
    switch (Key) {
    case 'R':
        if (Shift & ssShift) {
            if (const std::string* before = history_.StepBack())
                Announce(*before);
        } else {
            history_.ToLatest();
            Announce(WholeNews());
        }
        break;
    case 'V':
        brief_ = !brief_;
        Describe();
        Announce(brief_ ? "短い読み上げ" : "詳しい読み上げ");
        break;
    case VK_F1:
        Announce(keysHelp);
        break;
    case 'L':
        Announce(LegalReading(match_.Board, match_.LegalSquares(), match_.UserColor, brief_ ? "" : words.legal));
        break;
    case 'Y':
        Announce(RowReading(match_.Board, cursor_.Square().Y));
        break;
    case 'T':
        Announce(ColumnReading(match_.Board, cursor_.Square().X));
        break;
    case 'X':
        Announce(DiagonalsReading(match_.Board, cursor_.Square()));
        break;
    case 'W':
        Announce(BoardReading(match_.Board));
        break;
    }
}

// Brief, a legal square says only the discs it would turn, as in "d3：2枚".
std::string TBoardSpeech::SquareText(TSquare Square) const
{
    if (!match_.UserMayPlace(Square.X, Square.Y))
        return NameOf(Square) + "：" + CellWord(match_.Board[Square.X][Square.Y]);
    const std::string turned = std::to_string(DiscsTurned(match_.Board, Square.X, Square.Y, match_.UserColor));
    return NameOf(Square) + (brief_ ? "：" + turned + words.discs : "：空き　" + turned + words.turns);
}

std::string TBoardSpeech::MoveText(const TMatchState& Match, std::optional<TSquare> Heard) const
{
    const auto& last = Match.LastPlacement;
    if (!last)
        return "";
    return Joined({last->Square == Heard ? "" : "最後の手：" + NameOf(last->Square), TurnedText(Match, Heard)});
}

std::string TBoardSpeech::TurnedText(const TMatchState& Match, std::optional<TSquare> Heard) const
{
    std::string squares;
    for (const auto& line : Match.LastPlacement->Lines)
        for (const TSquare& square : line)
            if (square != Heard)
                squares += (squares.empty() ? "" : "、") + NameOf(square);
    return squares.empty() ? "" : words.turned + squares;
}

// Every square a part of the board, row by row from the top-left as one reads, the cursor square
// the one with the focus. The board itself has no description: a screen reader reads out each
// change of one where the focus lies, and here that would say every square twice.
std::optional<TSquare> TBoardSpeech::Describe()
{
    std::vector<std::string> names;
    names.reserve(64);
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 8; ++x)
            names.push_back(Spoken(SquareText({x, y})));
    const std::size_t cursor = IndexOf(cursor_.Square());
    if (keysHint_ != cursor_.Square())
        keysHint_.reset();
    if (keysHint_)
        names[cursor] += std::string("　") + keysHint;
    if (surface_.NameSquares(names, int(cursor)))
        return cursor_.Square();
    return std::nullopt;
}

// Nothing is told before the match is, so that the first news a player hears is the whole of it;
// what is told is said in kana.
void TBoardSpeech::Announce(const std::string& Text)
{
    newsLastTold_.reset();
    if (startTold_ && !Text.empty())
        surface_.Announce(Spoken(Text));
}
