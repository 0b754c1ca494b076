// Starting a match, the user's taps and passes, handing the turn over, and the score line.
#include "ui/Unit1.h"

#include "platform/system.h"

#include <string>

void TForm1::NewGame()
{
    Board.SetUp();
    Turn = Random(2) + 1;
    ChangeTurn();
    UserColor = Random(2) + 1;
    PCColor = UserColor == White ? Black : White;
    L_User_iro->SetCaption(UserColor == White ? "あなたの色：白" : "あなたの色：黒");
    DrawBoard();
    if (Turn == 1)
        PCTimer->SetEnabled(true);
}

void TForm1::ChangeTurn()
{
    if (Turn == 1)
        Turn = 2;
    else if (Turn == 2)
        Turn = 1;
    L_Order->SetCaption(Turn == 1 ? "PCの番" : Turn == 2 ? "ユーザーの番" : "終了");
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
    StatusBar1->SetSimpleText(line);
}

void TForm1::Image1MouseDown(TObject*, TMouseButton, TShiftState, std::int32_t X, std::int32_t Y)
{
    if (Turn != 2)
        return;
    if (const auto square = BoardView.SquareAt(X, Y))
        TapSquare(square->X, square->Y);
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
        StatusBar1->SetSimpleText("指定した場所には置けません");
    }
}

void TForm1::B_PassClick(TObject*)
{
    if (Turn == 2 && UserCannotMove())
        ChangeTurn();
}

void TForm1::B_StartClick(TObject*) { NewGame(); }
