// The main window class TForm1, which gathers the game's rules, match control and painting,
// and the unit's globals: the window, the template bitmap and the board.
#pragma once

#include "game/board.h"
#include "game/computer_player.h"
#include "game/move_rules.h"
#include "platform/controls.h"
#include "platform/graphics.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// What the window tells of the match in words: a screen reader hears each change.
struct TMatchNews {
    std::string Colour, Turn, Status;
    std::optional<TSquare> LastMove;
};

class TForm1 : public TForm {
public:
    TForm1();
    ~TForm1() override;

    std::unique_ptr<TButton> B_Start;
    std::unique_ptr<TButton> B_Pass;
    std::unique_ptr<TImage> Image1;
    std::unique_ptr<TLabel> L_User_iro;
    std::unique_ptr<TLabel> L_Order;
    std::unique_ptr<TPanel> Panel1;
    std::unique_ptr<TStatusBar> StatusBar1;
    std::unique_ptr<TTimer> PCTimer;

    void B_PassClick(TObject* Sender);
    void B_StartClick(TObject* Sender);
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y);
    void PCTimerTimer(TObject* Sender);
    void Image1KeyDown(TObject* Sender, std::uint16_t Key, TShiftState Shift);
    void Image1MouseMove(TObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y);
    void Image1MouseLeave(TObject* Sender);

    std::int32_t PCColor = 0;
    std::int32_t UserColor = 0;
    // 0 no match running or the match is over, 1 the computer to move, 2 the user to move.
    std::int32_t Turn = 0;
    // True while a move is placed but not yet fully flipped: a redraw then shows the board
    // but must not judge the end of the match on it.
    bool MoveUnfinished = false;

    // The square that Return or Space on the board taps, shown framed while the board has the focus.
    std::int32_t CursorX = 0;
    std::int32_t CursorY = 0;

    // The disc placed last in this match, marked on the board, and the square under the pointer.
    std::optional<TSquare> LastMove;
    std::optional<TSquare> PointerSquare;

    std::optional<TSquare> SquareAt(std::int32_t X, std::int32_t Y);
    // After each event that may change the match: marks the disc placed and shows the discs it
    // turned turning, when the event placed one, then brings everything over the board up to date.
    void FollowMove(const TBoard& Before);
    void FollowNewMatch();
    TMatchNews News() const;
    // What an event starts from, so that what it changed can be followed.
    struct TBeforeEvent {
        TBoard Board;
        TMatchNews News;
        bool UsersTurn;
    };
    TBeforeEvent BeforeEvent() const;
    // After each event: FollowMove, then TellNews. A tap on the user's turn that placed nothing
    // was refused.
    void FollowEvent(const TBeforeEvent& Before, bool Tapped);
    // Tells a screen reader what the event changed of the news, the computer's move as the square
    // of the last move. A refused tap is told again, though the status line already says so.
    void TellNews(const TMatchNews& Before, bool Refused);
    // The square and what is on it, as in "d3：白".
    std::string SquareText(std::int32_t x, std::int32_t y) const;
    void DescribeBoard();
    void ShowMoveAids();
    void ShowMarks();
    void ShowCursor();
    void DrawBoard();
    void PCMove();
    bool CheckLine(std::int32_t x, std::int32_t y, std::int32_t color, std::int32_t dx, std::int32_t dy);
    bool CanPlace(std::int32_t x, std::int32_t y, std::int32_t color);
    bool FlipLine(std::int32_t x, std::int32_t y, std::int32_t color, std::int32_t dx, std::int32_t dy);
    bool FlipAll(std::int32_t x, std::int32_t y, std::int32_t color);
    bool IsGameOver();
    bool UserCannotMove();
    bool PCCannotMove();
    void ChangeTurn();
    void NewGame();
    void ShowScore();
};

extern TForm1* Form1;
extern std::unique_ptr<TBitmap> BaseBitmap;
extern TBoard Board;
