// The main window: its controls with their settings and wiring, and its creation and destruction.
#include "ui/Unit1.h"

#include "platform/system.h"

#include <cstdio>
#include <functional>

#include "ui/pitaro.xpm"

TForm1* Form1 = nullptr;
std::unique_ptr<TBitmap> BaseBitmap;
TBoard Board;

TForm1::TForm1()
{
    SetCaption("Form1");
    SetBounds(281, 153, 237, 321);
    // Japanese faces that stand in for the window's own where it is not installed.
    if (!SetFont({"ＭＳ Ｐゴシック", -11, clBlack, {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"}}))
        std::fputs("pitaro: no font for Japanese text was found; the package fonts-ipafont-gothic provides one\n",
                   stderr);
    SetIcon(pitaro_xpm);

    Panel1 = std::make_unique<TPanel>(*this);
    Panel1->SetBounds(0, 0, 237, 42);
    Panel1->SetAlign(alTop);
    Panel1->SetTabOrder(0);

    B_Start = std::make_unique<TButton>(*Panel1);
    B_Start->SetBounds(8, 8, 40, 25);
    B_Start->SetCaption("開始");
    B_Start->SetTabOrder(0);
    B_Start->OnClick = [this](TObject* Sender) { FollowEvent([&] { B_StartClick(Sender); }); };

    B_Pass = std::make_unique<TButton>(*Panel1);
    B_Pass->SetBounds(56, 8, 43, 25);
    B_Pass->SetCaption("パス");
    B_Pass->SetTabOrder(1);
    B_Pass->OnClick = [this](TObject* Sender) { FollowEvent([&] { B_PassClick(Sender); }); };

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

    Match = std::make_unique<const TMatchState>(
        TMatchState{Board, Turn, UserColor, PCColor, *L_Order, *L_User_iro, *StatusBar1});
    Cursor = std::make_unique<TBoardCursor>(*Match);
    Marks = std::make_unique<TBoardMarks>(*Match, *Cursor, *Image1);
    Speech = std::make_unique<TBoardSpeech>(*Match, *Cursor, *Image1, *this);
    OnInput = [this](TObject*, TInputKind Kind) { Marks->Input(Kind); };
    OnActivate = [this](TObject*) { Speech->Activated(); };

    // Only the primary button taps: a disc placed cannot be taken back, and other buttons are
    // pressed for other things, or by mistake.
    Image1->OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                                 std::int32_t Y) {
        if (Button != mbLeft)
            return;
        FollowEvent([&] { Image1MouseDown(Sender, Button, Shift, X, Y); });
    };
    Image1->OnKeyDown = [this](TObject* Sender, std::uint16_t Key, TShiftState Shift) {
        FollowEvent([&] { Image1KeyDown(Sender, Key, Shift); });
    };
    Image1->OnMouseMove = [this](TObject*, TShiftState, std::int32_t X, std::int32_t Y) { Marks->PointerMoved(X, Y); };
    Image1->OnMouseLeave = [this](TObject*) { Marks->PointerLeft(); };
    Image1->OnEnter = [this](TObject*) { Marks->Show(); };
    Image1->OnExit = [this](TObject*) { Marks->Show(); };
    Image1->OnResize = [this](TObject*) { Marks->Resized(); };
    Image1->OnFrame = [this](TObject*) { Marks->Frame(); };

    PCTimer = std::make_unique<TTimer>();
    PCTimer->SetEnabled(false);
    PCTimer->OnTimer = [this](TObject* Sender) { FollowEvent([&] { PCTimerTimer(Sender); }); };

    OnCreate = std::bind_front(&TForm1::FormCreate, this);
    OnDestroy = std::bind_front(&TForm1::FormDestroy, this);
    // The window's creation starts its first match, which the views follow as any other.
    FollowEvent([this] { DoCreate(); });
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

void TForm1::FollowEvent(const std::function<void()>& Handler)
{
    const TMatchNews news = Speech->News();
    Handler();
    const std::vector<TRecordedMove> moves = Record.Take();
    for (const TRecordedMove& move : moves)
        Marks->Follow(move);
    Marks->Show();
    Speech->Follow(news, moves);
}

// Return and Space tap the cursor square. Letters and digits with Ctrl or Alt are other programs'
// shortcuts; with Shift, only N and R do anything. The cursor's keys move it, and a key that leaves
// it where it is tells its square again; the others are the screen reader's readings.
void TForm1::Image1KeyDown(TObject*, std::uint16_t Key, TShiftState Shift)
{
    if (Key == VK_RETURN || Key == VK_SPACE) {
        TapSquare(Cursor->Square().X, Cursor->Square().Y);
        return;
    }
    const bool letterOrDigit = (Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9');
    if (letterOrDigit && ((Shift & (ssCtrl | ssAlt)) || ((Shift & ssShift) && Key != 'N' && Key != 'R')))
        return;
    switch (Cursor->KeyDown(Key, Shift)) {
    case TBoardCursor::Stayed:
        Speech->TellCursorSquare();
        break;
    case TBoardCursor::NoLegalSquare:
        Speech->TellNoLegalSquare();
        break;
    case TBoardCursor::NotACursorKey:
        Speech->KeyDown(Key);
        break;
    case TBoardCursor::Moved:
        break;
    }
}
