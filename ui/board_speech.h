// What a screen reader hears of the board: the squares as its parts, the cursor square the focused
// one, the readings its keys ask for, and the news of the match, once for each event, in the
// window's own words.
#pragma once

#include "game/board.h"
#include "match/match_state.h"
#include "platform/input.h"
#include "ui/board_cursor.h"
#include "ui/board_surface.h"
#include "ui/news_history.h"
#include "ui/speech_words.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the window tells of the match in words, in the order a notice tells it: a screen reader
// hears each change. Move is the last move with the discs it turned, Turn whose turn it is with,
// on the user's, how many squares are legal.
struct TMatchNews {
    std::string Move, Color, Turn, Status;
};

class TBoardSpeech {
public:
    TBoardSpeech(const TMatchState& Match, const TBoardCursor& Cursor, TBoardSurface& Surface)
        : match_(Match), cursor_(Cursor), surface_(Surface)
    {
    }

    // Follows what an event did: the squares' names and the focused one as the match and the
    // cursor now have them, and what the event changed of the news. All of a new match is news, and a refused tap is told again, though the status line already says so.
    // Where the screen reader says the focused square's new name itself, the news leaves that
    // square out, so that nothing is heard twice.
    void Follow(const TMatchChange& Change);
    // The match is told once, when the window first becomes the active one.
    void Activated();
    // The first time in a match that the board has the focus, brought by a key, the cursor square's
    // name ends with where the keys are told, until the cursor leaves it: a keyboard player hears it
    // with the square, and no change of the focused square's name repeats the square.
    void BoardFocused(bool ByKey);
    // The cursor square again, for a key that left the cursor where it was; and that the user has
    // nowhere to place now.
    void TellCursorSquare();
    void TellNoLegalSquare();
    // R tells the latest news again, whole; Shift+R the match's news before the one it told last,
    // back to the first; L the legal squares; Y, T and X the cursor's row, column and diagonals; W
    // the whole board; V switches between the news in full and brief; F1 tells the keys. Other
    // keys tell nothing.
    void KeyDown(std::uint16_t Key, TShiftState Shift);

private:
    // What the window tells of a match, in parts; and of the match now, whole.
    TMatchNews News(const TMatchState& Match) const;
    std::string WholeNews() const;
    // Names the squares; answers the focused square where the screen reader says its new name.
    std::optional<TSquare> Describe();
    void TellNews(const TMatchNews& Before, const std::vector<TRecordedMove>& Moves, std::optional<TSquare> Heard);
    // The fewest of the window's words for the event: after the user's move the discs it
    // turned; after the computer's move its square, the discs it turned and the squares left to the
    // user; the score only at the end. 'Heard' is left out, a square already heard.
    std::string BriefNews(const TMatchNews& Full, const std::vector<TRecordedMove>& Moves,
                          std::optional<TSquare> Heard) const;
    // How many squares the user may place on, or that there is none and a pass is due.
    std::string LegalCount(const TMatchState& Match) const;
    // The square and what is on it, as in "d3：白", with the discs it would turn where it is legal,
    // as in "d3：空き　2枚返せる"; the last move and the discs it turned, as in
    // "最後の手：e6　返した石：d5、c4", or nothing; the discs alone, as in "返した石：d5、c4". Each leaves
    // out 'Heard', and says nothing of turned discs where that was the only one.
    std::string SquareText(TSquare Square) const;
    std::string MoveText(const TMatchState& Match, std::optional<TSquare> Heard = {}) const;
    std::string TurnedText(const TMatchState& Match, std::optional<TSquare> Heard) const;
    // Tells a screen reader the text, in kana.
    void Announce(const std::string& Text);

    const TMatchState& match_;
    const TBoardCursor& cursor_;
    TBoardSurface& surface_;
    // Every news of this match.
    TNewsHistory history_;
    // The news told last, while nothing else has been told or pressed since.
    std::optional<std::string> newsLastTold_;
    bool startTold_ = false;
    bool brief_ = false;
    // Whether the board has had the focus in this match, and the square that tells of the keys.
    bool boardFocusedInMatch_ = false;
    std::optional<TSquare> keysHint_;
};
