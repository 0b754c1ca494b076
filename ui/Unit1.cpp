// The main window: its controls with their settings and wiring, and its creation and destruction.
#include "ui/Unit1.h"

#include "platform/system.h"

#include <cstdio>
#include <functional>

#include "ui/pitaro.xpm"

TForm1* Form1 = nullptr;
std::unique_ptr<TBitmap> BaseBitmap;
TBoard Board;

namespace {

// Return and Space tap the cursor square; every other key on the board leaves the board as it is.
TEventKind KindOfKey(std::uint16_t key) { return key == VK_RETURN || key == VK_SPACE ? ekPlacing : ekOther; }

}  // namespace

TForm1::TForm1()
{
    SetCaption("Form1");
    SetBounds(281, 153, 237, 321);
    // Japanese faces that stand in for the window's own where it is not installed.
    if (!SetFont({"ＭＳ Ｐゴシック", -11, clBlack, {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"}}))
        std::fputs("pitaro: no font for Japanese text was found; the package fonts-ipafont-gothic provides one\n",
                   stderr);
    SetIcon(pitaro_xpm);
    OnInput = [this](TObject*, TInputKind Kind) { BoardView.Input(Kind); };
    OnActivate = [this](TObject*) { BoardView.Activated(); };

    Panel1 = std::make_unique<TPanel>(*this);
    Panel1->SetBounds(0, 0, 237, 42);
    Panel1->SetAlign(alTop);
    Panel1->SetTabOrder(0);

    B_Start = std::make_unique<TButton>(*Panel1);
    B_Start->SetBounds(8, 8, 40, 25);
    B_Start->SetCaption("開始");
    B_Start->SetTabOrder(0);
    B_Start->OnClick = [this](TObject* Sender) { FollowEvent(ekNewMatch, [&] { B_StartClick(Sender); }); };

    B_Pass = std::make_unique<TButton>(*Panel1);
    B_Pass->SetBounds(56, 8, 43, 25);
    B_Pass->SetCaption("パス");
    B_Pass->SetTabOrder(1);
    B_Pass->OnClick = [this](TObject* Sender) { FollowEvent(ekOther, [&] { B_PassClick(Sender); }); };

    L_Order = std::make_unique<TLabel>(*Panel1);
    L_Order->SetBounds(112, 8, 12, 12);
    L_Order->SetCaption("順");

    L_User_iro = std::make_unique<TLabel>(*Panel1);
    L_User_iro->SetBounds(112, 24, 47, 12);
    L_User_iro->SetCaption("L_User_iro");

    StatusBar1 = std::make_unique<TStatusBar>(*this);
    StatusBar1->SetBounds(0, 297, 237, 24);

    Image1 = std::make_unique<TImage>(*this);
    Image1->SetBounds(0, 42, 237, 255);
    Image1->SetAlign(alClient);
    Image1->SetAccessibleName("盤面");
    // Only the primary button taps: a disc placed cannot be taken back, and other buttons are
    // pressed for other things, or by mistake. A tap on a square moves the cursor there.
    Image1->OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                                 std::int32_t Y) {
        if (Button != mbLeft)
            return;
        const auto square = BoardView.SquareAt(X, Y);
        FollowEvent(square ? ekPlacing : ekOther, [&] {
            Image1MouseDown(Sender, Button, Shift, X, Y);
            if (square)
                BoardView.MoveCursorTo(*square);
        });
    };
    Image1->OnKeyDown = [this](TObject* Sender, std::uint16_t Key, TShiftState Shift) {
        FollowEvent(KindOfKey(Key), [&] { Image1KeyDown(Sender, Key, Shift); });
    };
    Image1->OnMouseMove = [this](TObject*, TShiftState, std::int32_t X, std::int32_t Y) { BoardView.PointerMoved(X, Y); };
    Image1->OnMouseLeave = [this](TObject*) { BoardView.PointerLeft(); };
    Image1->OnEnter = [this](TObject*) { BoardView.FocusChanged(); };
    Image1->OnExit = [this](TObject*) { BoardView.FocusChanged(); };
    Image1->OnResize = [this](TObject*) { BoardView.Resized(); };
    Image1->OnFrame = [this](TObject*) { BoardView.Frame(); };

    PCTimer = std::make_unique<TTimer>();
    PCTimer->SetEnabled(false);
    PCTimer->OnTimer = [this](TObject* Sender) { FollowEvent(ekOther, [&] { PCTimerTimer(Sender); }); };

    OnCreate = std::bind_front(&TForm1::FormCreate, this);
    OnDestroy = std::bind_front(&TForm1::FormDestroy, this);
    DoCreate();
    BoardView.FollowNewMatch();
}

TForm1::~TForm1() { DoDestroy(); }

void TForm1::FormCreate(TObject*)
{
    RandSeed(GetTickCount());
    Turn = 0;
    BaseBitmap = std::make_unique<TBitmap>();
    BaseBitmap->SetWidth(640);
    BaseBitmap->SetHeight(640);
    Image1->Picture().Assign(*BaseBitmap);
    NewGame();
}

void TForm1::FormDestroy(TObject*) { BaseBitmap.reset(); }

void TForm1::FollowEvent(TEventKind Kind, const std::function<void()>& Handler)
{
    const TBoard board = Board;
    const TMatchNews news = BoardView.News();
    const bool usersTurn = Turn == 2;
    Handler();
    bool placed = false;
    if (Kind == ekNewMatch)
        BoardView.FollowNewMatch();
    else
        placed = BoardView.FollowMove(board);
    // All of a new match is news; a tap or placing key on the user's turn that placed nothing was
    // refused.
    BoardView.TellNews(Kind == ekNewMatch ? TMatchNews{} : news, Kind == ekPlacing && usersTurn && !placed);
}

// Return and Space tap the cursor square; every other key is the board view's.
void TForm1::Image1KeyDown(TObject*, std::uint16_t Key, TShiftState Shift)
{
    if (KindOfKey(Key) == ekPlacing)
        TapSquare(BoardView.Cursor().X, BoardView.Cursor().Y);
    else
        BoardView.KeyDown(Key, Shift);
}
