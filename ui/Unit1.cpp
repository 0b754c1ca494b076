// The main window: its controls with their settings and wiring, and its creation and destruction.
#include "ui/Unit1.h"

#include "platform/system.h"
#include "ui/board_squares.h"
#include "ui/spoken.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <functional>

#include "ui/pitaro.xpm"

// Builds the window's controls, connects their events and turns raw input into squares and board
// keys. Mouse, keyboard and pad input act on one shared match state: the globals here and the
// form's own fields. Pad buttons are mapped to the keyboard's keys or to the two buttons'
// handlers, so each action has one path. After an event is handled, FollowMatch takes what changed
// from the record and hands it to the marks and then to the speech. Those two reach the screen
// only through the surface adapter below.
TForm1* Form1 = nullptr;
std::unique_ptr<TBitmap> BaseBitmap;
// Indexed column first, then row, both from 0: Board[4][2] is the square e3.
TBoard Board;

namespace {

// The views shown on the board's image control, their news told from the window.
class TShownBoard : public TBoardSurface {
public:
    TShownBoard(TForm& Window, TImage& Image) : window_(Window), image_(Image) {}
    TDrawing& Overlay() override { return image_.Overlay(); }
    void Repaint(const TRect& PictureRect) override { image_.RepaintRect(PictureRect); }
    bool Focused() const override { return image_.Focused(); }
    void SetFrameTicks(bool On) override { image_.SetFrameTicks(On); }
    bool NameSquares(const std::vector<std::string>& Names, int Focused) override
    {
        std::vector<TAccessibleCell> cells;
        cells.reserve(Names.size());
        // Names run row by row, so index 10 is column 2 of row 1, the square c2. This is the
        // transpose of the order in which Board is indexed.
        for (std::size_t i = 0; i < Names.size(); ++i)
            cells.push_back({Names[i], SquareRect(std::int32_t(i % 8), std::int32_t(i / 8))});
        return image_.SetAccessibleCells(cells, Focused);
    }
    void Announce(const std::string& Text) override { window_.Announce(Text); }

private:
    // Borrowed, not owned: the window and the image must outlive this adapter.
    TForm& window_;
    TImage& image_;
};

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

    Panel1 = std::make_unique<TPanel>(*this);
    Panel1->SetBounds(0, 0, 237, 42);
    Panel1->SetAlign(alTop);
    Panel1->SetTabOrder(0);

    B_Start = std::make_unique<TButton>(*Panel1);
    B_Start->SetBounds(8, 8, 40, 25);
    B_Start->SetCaption("開始");
    B_Start->SetAccessibleName(Spoken("開始"));
    B_Start->SetTabOrder(0);
    B_Start->OnClick = std::bind_front(&TForm1::B_StartClick, this);

    B_Pass = std::make_unique<TButton>(*Panel1);
    B_Pass->SetBounds(56, 8, 43, 25);
    B_Pass->SetCaption("パス");
    B_Pass->SetTabOrder(1);
    B_Pass->OnClick = std::bind_front(&TForm1::B_PassClick, this);

    L_Order = std::make_unique<TLabel>(*Panel1);
    L_Order->SetBounds(112, 8, 12, 12);
    L_Order->SetCaption("順");
    L_Order->SetAccessibleName(Spoken("順"));

    L_User_iro = std::make_unique<TLabel>(*Panel1);
    L_User_iro->SetBounds(112, 24, 47, 12);
    L_User_iro->SetCaption("L_User_iro");

    StatusBar1 = std::make_unique<TStatusBar>(*this);
    StatusBar1->SetBounds(0, 297, 237, 24);

    Image1 = std::make_unique<TImage>(*this);
    Image1->SetBounds(0, 42, 237, 255);
    Image1->SetAlign(alClient);
    Image1->SetAccessibleName(Spoken("盤面"));

    // The marks and the speech are built from the surface and the cursor, and the marks keep
    // references to both, so those two come first. TForm1 declares the four in this same order and
    // after Image1, so they are destroyed in reverse while the image still exists.
    Surface = std::make_unique<TShownBoard>(*this, *Image1);
    Cursor = std::make_unique<TBoardCursor>(Record.Followed());
    Marks = std::make_unique<TBoardMarks>(Record.Followed(), *Cursor, *Surface);
    Speech = std::make_unique<TBoardSpeech>(Record.Followed(), *Cursor, *Surface);
    OnHandled = [this](TObject*) { FollowMatch(); };
    OnInput = [this](TObject*, TInputKind Kind) { Marks->Input(Kind == ikKey); };
    OnPadKey = std::bind_front(&TForm1::PadKeyDown, this);
    OnActivate = [this](TObject*) { Speech->Activated(); };

    Image1->OnMouseDown = std::bind_front(&TForm1::Image1MouseDown, this);
    Image1->OnKeyDown = std::bind_front(&TForm1::Image1KeyDown, this);
    Image1->OnMouseMove = [this](TObject*, TShiftState, std::int32_t X, std::int32_t Y) {
        Marks->PointerOver(SquareAt(X, Y));
    };
    Image1->OnMouseLeave = [this](TObject*) { Marks->PointerOver(std::nullopt); };
    // The cursor frame depends on whether the board has the focus, so both gaining and losing it
    // must redraw the marks.
    Image1->OnEnter = [this](TObject*) {
        Marks->Show();
        Speech->BoardFocused(Image1->FocusedByKey());
    };
    Image1->OnExit = [this](TObject*) { Marks->Show(); };
    Image1->OnResize = [this](TObject*) { Marks->Resized(); };
    Image1->OnFrame = [this](TObject*) { Marks->Frame(); };

    PCTimer = std::make_unique<TTimer>();
    PCTimer->SetEnabled(false);
    PCTimer->OnTimer = std::bind_front(&TForm1::PCTimerTimer, this);

    // These come last because FormCreate already uses Image1 and starts a game, which needs the
    // controls and views above in place.
    OnCreate = std::bind_front(&TForm1::FormCreate, this);
    OnDestroy = std::bind_front(&TForm1::FormDestroy, this);
    DoCreate();
}

// Runs in the destructor's body, before the members are destroyed, so the handler still finds the
// controls alive.
TForm1::~TForm1() { DoDestroy(); }

void TForm1::FormCreate(TObject*)
{
    RandSeed(GetTickCount());
    Turn = 0;
    BaseBitmap = std::make_unique<TBitmap>();
    // Eight squares of 80 pixels each way, the area DrawBoard paints. The picture gets this size
    // before NewGame runs.
    BaseBitmap->SetWidth(640);
    BaseBitmap->SetHeight(640);
    Image1->Picture().Assign(*BaseBitmap);
    NewGame();
}

void TForm1::FormDestroy(TObject*) { BaseBitmap.reset(); }

// Both views get the same change, taken once per event. The marks redraw even when it holds no
// moves, which is how a cursor move becomes visible.
void TForm1::FollowMatch()
{
    const TMatchChange change = Record.Take({Board, Turn, UserColor, PCColor, Texts, {}});
    Marks->Follow(change);
    Speech->Follow(change);
}

std::optional<TSquare> TForm1::SquareAt(std::int32_t X, std::int32_t Y) const
{
    // X and Y are pixels of the control, which may show the picture at another size, so they are
    // translated first. Picture point (245, 90) then gives column 3, row 1, the square d2.
    const auto point = Image1->PicturePoint(X, Y);
    if (!point)
        return std::nullopt;
    return TSquare{point->X / 80, point->Y / 80};
}

// Return and Space tap the cursor square. Letters and digits with Ctrl or Alt are other programs'
// shortcuts; with Shift, only N and R do anything. The cursor's keys move it, and a key that leaves
// it where it is tells its square again; the others are the screen reader's readings.
void TForm1::Image1KeyDown(TObject*, std::uint16_t Key, TShiftState Shift)
{
    const bool letterOrDigit = (Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9');
    const bool ignored =
        letterOrDigit && ((Shift & (ssCtrl | ssAlt)) || ((Shift & ssShift) && Key != 'N' && Key != 'R'));
    // Tested before the modifiers are considered, so Ctrl+Return taps as well. Shift+E is dropped
    // below, while Shift+N goes on to the cursor.
    if (Key == VK_RETURN || Key == VK_SPACE)
        TapSquare(Cursor->Square().X, Cursor->Square().Y);
    else if (!ignored)
        MoveOrRead(Key, Shift);
}

namespace {

// The pad's buttons that are keys of the board.
struct TPadKey {
    std::uint16_t pad, key;
    TShiftState shift;
};
// Each row gives the pad's button, the board key it stands for and the modifiers to report with
// it. The left shoulder arrives as Shift+N and so steps to the previous legal square. A button
// without a row does nothing, apart from the two handled in PadKeyDown itself.
constexpr TPadKey padKeys[] = {
    {VK_GAMEPAD_DPAD_LEFT, VK_LEFT, 0},  {VK_GAMEPAD_DPAD_RIGHT, VK_RIGHT, 0},  {VK_GAMEPAD_DPAD_UP, VK_UP, 0},
    {VK_GAMEPAD_DPAD_DOWN, VK_DOWN, 0},  {VK_GAMEPAD_A, VK_RETURN, 0},          {VK_GAMEPAD_B, 'R', 0},
    {VK_GAMEPAD_Y, 'N', 0},              {VK_GAMEPAD_RIGHT_SHOULDER, 'N', 0},   {VK_GAMEPAD_LEFT_SHOULDER, 'N', ssShift},
    {VK_GAMEPAD_VIEW, VK_F1, 0},
};

}  // namespace

// The board takes the focus for a key of the pad, so that its frame shows and a screen reader
// follows the cursor square, as for the keyboard's.
void TForm1::PadKeyDown(TObject*, std::uint16_t Key, TShiftState)
{
    if (Key == VK_GAMEPAD_X) {
        B_PassClick(B_Pass.get());
    } else if (Key == VK_GAMEPAD_MENU) {
        B_StartClick(B_Start.get());
    } else if (const auto* key = std::ranges::find(padKeys, Key, &TPadKey::pad); key != std::end(padKeys)) {
        Image1->SetFocus();
        Image1KeyDown(Image1.get(), key->key, key->shift);
    }
}

void TForm1::MoveOrRead(std::uint16_t Key, TShiftState Shift)
{
    // The cursor is offered the key first, and only one it does not know reaches the speech as a
    // reading.
    switch (Cursor->KeyDown(Key, Shift)) {
    case TBoardCursor::Stayed:
        Speech->TellCursorSquare();
        break;
    case TBoardCursor::NoLegalSquare:
        Speech->TellNoLegalSquare();
        break;
    case TBoardCursor::NotACursorKey:
        Speech->KeyDown(Key, Shift);
        break;
    // Nothing to do here: FollowMatch redraws the frame at its new square when the event ends.
    case TBoardCursor::Moved:
        break;
    }
}
