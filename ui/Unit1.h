// The main window class TForm1, which gathers the game's rules, match control and painting,
// and the unit's globals: the window, the template bitmap and the board.
#pragma once

#include "game/board.h"
#include "game/computer_player.h"
#include "game/move_rules.h"
#include "platform/controls.h"
#include "platform/graphics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the window tells of the match in words, in the order a notice tells it: a screen reader
// hears each change. Move is the last move with the discs it turned, Turn whose turn it is with,
// on the user's, how many squares are legal.
struct TMatchNews {
    std::string Move, Color, Turn, Status;
};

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
    void Image1MouseMove(TObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y);
    void Image1MouseLeave(TObject* Sender);
    void Image1Enter(TObject* Sender);
    void Image1Exit(TObject* Sender);
    void Image1Resize(TObject* Sender);
    void Image1Frame(TObject* Sender);
    void FormInput(TObject* Sender, TInputKind Kind);
    void FormActivate(TObject* Sender);

    std::int32_t PCColor = 0;
    std::int32_t UserColor = 0;
    // 0 no match running or the match is over, 1 the computer to move, 2 the user to move.
    std::int32_t Turn = 0;
    // True while a move is placed but not yet fully flipped: a redraw then shows the board
    // but must not judge the end of the match on it.
    bool MoveUnfinished = false;

    // The square that Return or Space on the board taps, framed while the board has the focus and
    // the last input was a key.
    std::int32_t CursorX = 0;
    std::int32_t CursorY = 0;
    bool KeyboardCue = false;

    // The disc placed last in this match, marked on the board, and the square under the pointer.
    std::optional<TSquare> LastMove;
    std::optional<TSquare> PointerSquare;
    // The lines of discs the last placement turned, in the order they turned, each from the placed
    // disc outwards. While Turning, they are seen turning from the color TurningFrom, from the tick
    // count TurningSince on.
    std::vector<std::vector<TSquare>> TurnedLines;
    bool Turning = false;
    std::int32_t TurningFrom = 0;
    std::uint32_t TurningSince = 0;
    // The match is told once, when the window first becomes the active one.
    bool StartTold = false;

    // Runs the handler of an event of this kind, then follows what it changed: over the board, and
    // in what a screen reader is told.
    void FollowEvent(TEventKind Kind, const std::function<void()>& Handler);
    std::optional<TSquare> SquareAt(std::int32_t X, std::int32_t Y);
    // Marks the disc placed and shows the discs it turned turning, when the event placed one, then
    // brings everything over the board up to date; answers whether it placed one.
    bool FollowMove(const TBoard& Before);
    void FollowNewMatch();
    void ShowMoveAids();
    void DrawOverBoard();
    bool DiscsTurning() const;
    void EndTurning();
    TMatchNews News() const;
    // Tells a screen reader what the event changed of the news. A refused tap is told again, though
    // the status line already says so.
    void TellNews(const TMatchNews& Before, bool Refused);
    // Tells the news as it stands, whole but for the user's color.
    void RepeatNews();
    // Whether the user may place a disc on (x, y) now: on the user's turn, an empty square that
    // brackets a line; and all such squares, in reading order.
    bool UserMayPlace(std::int32_t x, std::int32_t y) const;
    std::vector<TSquare> LegalSquares() const;
    // The square and what is on it, as in "d3：白", with the discs it would turn where it is legal,
    // as in "d3：空き　2枚返せる"; the last move, as in "最後の手：e6", or nothing; the discs it turned,
    // as in "返した石：d5、c4".
    std::string SquareText(std::int32_t x, std::int32_t y) const;
    std::string LastMoveText() const;
    std::string TurnedText() const;
    void DescribeBoard();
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
