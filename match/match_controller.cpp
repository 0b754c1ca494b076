// Starting a match, the user's taps and passes, handing the turn over, and the score line; each
// new match, placement, pass and refusal recorded for the views, and each text the window shows
// kept for them as it is shown, and named for a screen reader in kana.
#include "ui/Unit1.h"

#include "platform/system.h"
#include "ui/spoken.h"

#include <string>

void TForm1::NewGame()
{
    Board.SetUp();
    Turn = Random(2) + 1;
    ChangeTurn();
    UserColor = Random(2) + 1;
    PCColor = UserColor == White ? Black : White;
    ShowColor(UserColor == White ? "あなたの色：白" : "あなたの色：黒");
    EnablePassWhenDue();
    Record.NewMatch();
    DrawBoard();
    if (Turn == 1)
        PCTimer->SetEnabled(true);
}

void TForm1::SetPosition(const TBoard& Position, std::int32_t UserSide, std::int32_t ToMove)
{
    Board = Position;
    UserColor = UserSide;
    PCColor = Opponent(UserSide);
    Turn = ToMove;
    EnablePassWhenDue();
    FollowMatch();
}

void TForm1::ShowTurn(const std::string& Text)
{
    L_Order->SetCaption(Text);
    L_Order->SetAccessibleName(Spoken(Text));
    Texts.Turn = Text;
}

void TForm1::ShowColor(const std::string& Text)
{
    L_User_iro->SetCaption(Text);
    L_User_iro->SetAccessibleName(Spoken(Text));
    Texts.Color = Text;
}

void TForm1::ShowStatus(const std::string& Text)
{
    StatusBar1->SetSimpleText(Text);
    StatusBar1->SetAccessibleName(Spoken(Text));
    Texts.Status = Text;
}

void TForm1::EnablePassWhenDue() { B_Pass->SetEnabled(Turn == 2 && UserCannotMove()); }

void TForm1::ChangeTurn()
{
    if (Turn == 1)
        Turn = 2;
    else if (Turn == 2)
        Turn = 1;
    ShowTurn(Turn == 1 ? "PCの番" : Turn == 2 ? "ユーザーの番" : "終了");
    EnablePassWhenDue();
    if (Turn == 1)
        PCTimer->SetEnabled(true);
}

void TForm1::ShowScore()
{
    int user = 0;
    int pc = 0;
    for (std::int32_t x = 0; x < 8; ++x) {
        for (std::int32_t y = 0; y < 8; ++y) {
            user += Board[x][y] == UserColor;
            pc += Board[x][y] == PCColor;
        }
    }
    std::string line = "あなた：" + std::to_string(user) + "　　ＰＣ：" + std::to_string(pc);
    // Only a board that a move has finished with can end the match.
    if (!MoveUnfinished && IsGameOver()) {
        line += "　終了";
        Turn = 0;
    }
    ShowStatus(line);
}

// A tap on a square moves the cursor there, whoever is to move. Only the primary button taps: a
// disc placed cannot be taken back, and other buttons are pressed for other things, or by mistake.
void TForm1::Image1MouseDown(TObject*, TMouseButton Button, TShiftState, std::int32_t X, std::int32_t Y)
{
    if (Button != mbLeft)
        return;
    if (const auto square = SquareAt(X, Y)) {
        Cursor->MoveTo(*square);
        TapSquare(square->X, square->Y);
    }
}

void TForm1::TapSquare(std::int32_t x, std::int32_t y)
{
    if (Turn != 2)
        return;
    if (Board[x][y] == 0 && CanPlace(x, y, UserColor)) {
        Board[x][y] = UserColor;
        MoveUnfinished = true;
        FlipAll(x, y, UserColor);
        MoveUnfinished = false;
        DrawBoard();
        ChangeTurn();
    } else {
        ShowStatus("指定した場所には置けません");
        Record.Refused({x, y});
    }
}

void TForm1::B_PassClick(TObject*)
{
    if (Turn == 2 && UserCannotMove()) {
        Record.Passed(UserColor);
        ChangeTurn();
    }
}

void TForm1::B_StartClick(TObject*) { NewGame(); }
