// Window, controls, timer and the application object; Qt stays behind every class.
#pragma once

#include "platform/classes.h"
#include "platform/graphics.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum TAlign { alTop = 1, alBottom, alClient };

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = unsigned;

// Codes of the keys that controls report; a letter key reports its capital letter, 'A' to 'Z', and
// a digit of the main keyboard its digit, '0' to '9'.
enum TVirtualKey : std::uint16_t {
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SPACE = 32,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
};

using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t Key, TShiftState Shift)>;

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y)>;

using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y)>;

// Negative Height is the character height in pixels. The first of Name and its Substitutes that is
// installed is used.
struct TFont {
    std::string Name;
    int Height = 0;
    TColor Color = clBlack;
    std::vector<std::string> Substitutes;
};

// What kind of input reached a window.
enum TInputKind { ikKey, ikPointer };
using TInputEvent = std::function<void(TObject* Sender, TInputKind Kind)>;

struct ControlWidget;  // the Qt widget behind a control, private to the platform

class TControl : public TObject {
public:
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    void SetBounds(int Left, int Top, int Width, int Height);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    // Aligned controls are laid out again by their parent whenever it changes size.
    void SetAlign(TAlign Align);
    // Orders keyboard focus among the controls of one parent.
    void SetTabOrder(int TabOrder);
    // A disabled control is greyed, takes no input and is reported as unavailable.
    void SetEnabled(bool Enabled);
    bool Enabled() const;
    // What assistive technology announces for a control that shows no text of its own.
    void SetAccessibleName(const std::string& Name);

    ControlWidget& widget() const { return *widget_; }

protected:
    explicit TControl(std::unique_ptr<ControlWidget> widget);

private:
    std::unique_ptr<ControlWidget> widget_;
};

class TForm : public TControl {
public:
    TForm();

    void SetCaption(const std::string& Caption);
    std::string Caption() const;
    // Answers whether the face used has the Japanese writing system, or some installed face has,
    // to which missing characters then fall back.
    bool SetFont(const TFont& Font);
    // 'Xpm' is the icon in XPM form, as compiled in from a .xpm file, which stays where it is for
    // the window's life. The program's resources under "icons/" hold the same icon at larger sizes,
    // for docks and task switchers.
    void SetIcon(const char* const* Xpm);
    // Tells a screen reader Text as news from the window, while the window has the focus and a
    // screen reader listens; nothing otherwise.
    void Announce(const std::string& Text);

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    // Every key press, mouse press and touch anywhere in the window, before it is handled.
    TInputEvent OnInput;
    // Each time the window has become the active one, once its focus has settled.
    TNotifyEvent OnActivate;

protected:
    // A base class cannot reach into its derived window while that is being built or torn down,
    // so the window class fires these at the end of its constructor and the start of its destructor.
    void DoCreate();
    void DoDestroy();
};

class TPanel : public TControl {
public:
    explicit TPanel(TControl& Parent);
};

class TButton : public TControl {
public:
    explicit TButton(TControl& Parent);
    void SetCaption(const std::string& Caption);
    std::string Caption() const;
    TNotifyEvent OnClick;
};

// Grows or shrinks to fit its caption.
class TLabel : public TControl {
public:
    explicit TLabel(TControl& Parent);
    void SetCaption(const std::string& Caption);
    std::string Caption() const;
};

// Aligned to the bottom, showing one line of text that each assignment replaces.
class TStatusBar : public TControl {
public:
    explicit TStatusBar(TControl& Parent);
    void SetSimpleText(const std::string& Text);
    std::string SimpleText() const;
};

// A part of an image control that a screen reader sees: its name, and where it lies in picture pixels.
struct TAccessibleCell {
    std::string Name;
    TRect Bounds;
};

// Shows its picture scaled to the largest square that fits, at its top-left corner; drawing on the
// picture's canvas repaints the control once the current event is handled. Over the picture it
// shows its overlay: what is drawn on the overlay's canvas, in picture pixels, drawn at the screen's
// resolution and never into the picture; whoever draws it says which rectangles changed. It takes
// the keyboard focus by Tab, click or tap, and then reports the arrow keys, Home, End, Return (or
// Enter), Space, letters and digits.
class TImage : public TControl {
public:
    explicit TImage(TControl& Parent);
    TPicture& Picture() { return picture_; }
    TCanvas& OverlayCanvas() { return overlay_.Canvas(); }
    const TDrawing& Overlay() const { return overlay_; }
    // Empties the overlay, to be drawn afresh.
    void ClearOverlay();
    // Shows this rectangle of the picture, in picture pixels, afresh with the overlay over it, once
    // the current event is handled.
    void RepaintRect(const TRect& PictureRect);
    // The picture pixel shown at (X, Y) of the control; none beside or below the picture.
    std::optional<TPoint> PicturePoint(int X, int Y) const;
    bool Focused() const;
    // While on, OnFrame comes about sixty times a second, through the event loop.
    void SetFrameTicks(bool On);
    bool FrameTicks() const;
    // Delivers the frame due now, as the frame ticks do.
    void DeliverFrame();
    // What a screen reader sees as the control's parts, one of them the cursor. While the control
    // has the focus, each move of the cursor reaches the screen reader as that part getting the focus.
    void SetAccessibleCells(const std::vector<TAccessibleCell>& Cells, int Cursor);
    // What a screen reader reads as the control's state when the control gets the focus.
    void SetAccessibleDescription(const std::string& Description);
    TMouseEvent OnMouseDown;
    // The pointer moving over the control; never a finger on a touch screen.
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseLeave;
    TKeyEvent OnKeyDown;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnResize;
    TNotifyEvent OnFrame;

private:
    TPicture picture_;
    TDrawing overlay_;
};

// Ticks every Interval milliseconds by the platform's clock while enabled, through the event loop.
class TTimer : public TObject {
public:
    TTimer();
    ~TTimer() override;
    bool Enabled() const;
    // Setting the value it already has changes nothing: a pending tick keeps its time.
    void SetEnabled(bool Enabled);
    int Interval() const;
    void SetInterval(int Interval);
    TNotifyEvent OnTimer;

private:
    friend void DeliverDueTicks();
    // Ticks when enabled and the interval has passed by the platform's clock.
    void TickIfDue();

    struct Clock;
    std::unique_ptr<Clock> clock_;
};

class TApplication {
public:
    TApplication();
    // Destroys the windows, then the windowing system's connection.
    ~TApplication();

    void SetTitle(const std::string& Title);
    void Initialize();
    // The first window created becomes the main window; the application owns and destroys it.
    template <class Form>
    void CreateForm(Form*& Reference)
    {
        auto form = std::make_unique<Form>();
        Reference = form.get();
        forms_.push_back(std::move(form));
    }
    // Shows the main window and handles events until it is closed.
    void Run();

private:
    struct Session;
    std::unique_ptr<Session> session_;
    std::vector<std::unique_ptr<TForm>> forms_;
};
