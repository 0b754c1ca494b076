// The main window class TForm1, which gathers the game's rules, match control and painting,
// and the unit's globals: the window, the template bitmap and the board.
#pragma once

#include "game/board.h"
#include "game/computer_player.h"
#include "game/move_rules.h"
#include "platform/controls.h"
#include "platform/graphics.h"
#include "ui/board_view.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What an event that may change the match was, as far as following it goes: a new match; a tap on
// a square or a placing key, refused on the user's turn when it places nothing; anything else.
enum TEventKind { ekNewMatch, ekPlacing, ekOther };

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

    std::int32_t PCColor = 0;
    std::int32_t UserColor = 0;
    // 0 no match running or the match is over, 1 the computer to move, 2 the user to move.
    std::int32_t Turn = 0;
    // True while a move is placed but not yet fully flipped: a redraw then shows the board
    // but must not judge the end of the match on it.
    bool MoveUnfinished = false;

    // What is shown and spoken over the board.
    TBoardView BoardView{*this};

    // Runs the handler of an event of this kind, then follows what it changed: over the board, and
    // in what a screen reader is told.
    void FollowEvent(TEventKind Kind, const std::function<void()>& Handler);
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
};

extern TForm1* Form1;
extern std::unique_ptr<TBitmap> BaseBitmap;
extern TBoard Board;
