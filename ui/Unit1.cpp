// The main window: its controls with their settings and wiring, and its creation and destruction.
#include "ui/Unit1.h"

#include "platform/system.h"

#include <functional>

#include "ui/pitaro.xpm"

TForm1* Form1 = nullptr;
std::unique_ptr<TBitmap> BaseBitmap;
TBoard Board;

TForm1::TForm1()
{
    // An event that may change the match, followed by what is shown over the board and what a
    // screen reader hears.
    auto followed = [this](auto handler) {
        return [this, handler](auto... arguments) {
            const TBeforeEvent before = BeforeEvent();
            (this->*handler)(arguments...);
            FollowEvent(before, false);
        };
    };

    SetCaption("Form1");
    SetBounds(281, 153, 237, 321);
    SetFont({"ＭＳ Ｐゴシック", -11, clBlack});
    SetIcon(pitaro_xpm);

    Panel1 = std::make_unique<TPanel>(*this);
    Panel1->SetBounds(0, 0, 237, 42);
    Panel1->SetAlign(alTop);
    Panel1->SetTabOrder(0);

    B_Start = std::make_unique<TButton>(*Panel1);
    B_Start->SetBounds(8, 8, 40, 25);
    B_Start->SetCaption("開始");
    B_Start->SetTabOrder(0);
    B_Start->OnClick = [this](TObject* Sender) {
        B_StartClick(Sender);
        FollowNewMatch();
        TellNews({}, false);  // all of a new match is news
    };

    B_Pass = std::make_unique<TButton>(*Panel1);
    B_Pass->SetBounds(56, 8, 43, 25);
    B_Pass->SetCaption("パス");
    B_Pass->SetTabOrder(1);
    B_Pass->OnClick = followed(&TForm1::B_PassClick);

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
    // pressed for other things, or by mistake.
    Image1->OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                                 std::int32_t Y) {
        if (Button != mbLeft)
            return;
        const TBeforeEvent before = BeforeEvent();
        Image1MouseDown(Sender, Button, Shift, X, Y);
        const auto square = SquareAt(X, Y);
        if (square) {
            CursorX = square->X;
            CursorY = square->Y;
        }
        FollowEvent(before, square.has_value());
    };
    Image1->OnKeyDown = [this](TObject* Sender, std::uint16_t Key, TShiftState Shift) {
        const TBeforeEvent before = BeforeEvent();
        const TSquare cursor{CursorX, CursorY};
        Image1KeyDown(Sender, Key, Shift);
        FollowEvent(before, Key == VK_RETURN || Key == VK_SPACE);
        // A cursor key at the edge of the board leaves the cursor where it is: it is told again.
        const bool cursorKey = Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN ||
                               Key == VK_HOME || Key == VK_END;
        if (cursorKey && cursor == TSquare{CursorX, CursorY})
            Announce(SquareText(CursorX, CursorY));
    };
    Image1->OnMouseMove = std::bind_front(&TForm1::Image1MouseMove, this);
    Image1->OnMouseLeave = std::bind_front(&TForm1::Image1MouseLeave, this);

    PCTimer = std::make_unique<TTimer>();
    PCTimer->SetEnabled(false);
    PCTimer->OnTimer = followed(&TForm1::PCTimerTimer);

    OnCreate = std::bind_front(&TForm1::FormCreate, this);
    OnDestroy = std::bind_front(&TForm1::FormDestroy, this);
    DoCreate();
    FollowNewMatch();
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
