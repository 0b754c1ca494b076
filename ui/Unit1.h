// The main window class TForm1, which gathers the game's rules, match control and painting,
// and the unit's globals: the window, the template bitmap and the board.
#pragma once

#include "game/board.h"
#include "game/computer_player.h"
#include "game/move_rules.h"
#include "match/match_record.h"
#include "match/match_state.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/timer.h"
#include "ui/board_cursor.h"
#include "ui/board_marks.h"
#include "ui/board_speech.h"
#include "ui/board_surface.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    // A game controller plays as the board's keys; X and Start press パス and 開始.
    void PadKeyDown(TObject* Sender, std::uint16_t Key, TShiftState Shift);

    std::int32_t PCColor = 0;
    std::int32_t UserColor = 0;
    // 0 no match running or the match is over, 1 the computer to move, 2 the user to move.
    std::int32_t Turn = 0;
    // True while a move is placed but not yet fully flipped: a redraw then shows the board
    // but must not judge the end of the match on it.
    bool MoveUnfinished = false;

    // What the match did and what the window shows of it in words, and the board's views: the
    // cursor, the marks over the board and what a screen reader hears. At the end of every event
    // the views are handed what it changed, and between events they read the match as it left it.
    TMatchRecord Record;
    TMatchTexts Texts;
    std::unique_ptr<TBoardSurface> Surface;
    std::unique_ptr<TBoardCursor> Cursor;
    std::unique_ptr<TBoardMarks> Marks;
    std::unique_ptr<TBoardSpeech> Speech;

    // Puts the match at a position, as a set-up does, the last move kept; the views follow.
    void SetPosition(const TBoard& Position, std::int32_t UserSide, std::int32_t ToMove);
    // A tap on square (x, y), by the mouse, a finger or the keyboard: placed when legal on the
    // user's turn, refused on the status line when not, ignored out of turn.
    void TapSquare(std::int32_t x, std::int32_t y);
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

private:
    // How every event ends, whichever handler ran: the views follow what it changed.
    void FollowMatch();
    // パス is enabled only when the user is to move and has no legal square.
    void EnablePassWhenDue();
    // The turn label, the color label and the status line set, and their texts kept for the views.
    void ShowTurn(const std::string& Text);
    void ShowColor(const std::string& Text);
    void ShowStatus(const std::string& Text);
    // The square under a pixel of Image1, through the picture pixel shown there; none beside or
    // below the board.
    std::optional<TSquare> SquareAt(std::int32_t X, std::int32_t Y) const;
    // A key of the cursor's or of the readings, on the board.
    void MoveOrRead(std::uint16_t Key, TShiftState Shift);
};

extern TForm1* Form1;
extern std::unique_ptr<TBitmap> BaseBitmap;
extern TBoard Board;
