// The window: its caption, font and icon, what it tells screen readers, and the input it sees.
#pragma once

#include "platform/controls.h"
#include "platform/graphics.h"

#include <functional>
#include <string>
#include <vector>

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

class TForm : public TControl {
public:
    TForm();
    ~TForm() override;

    void SetCaption(const std::string& Caption);
    // Answers whether the face used has the Japanese writing system, or some installed face has,
    // to which missing characters then fall back.
    bool SetFont(const TFont& Font);
    // 'Xpm' is the icon in XPM form, as compiled in from a .xpm file, which stays where it is for
    // the window's life. The larger sizes, for docks and task switchers, are the icon theme's icon
    // named as the program's desktop entry.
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
    // Each press of a game controller's button while the window is the active one, and each repeat
    // of a direction held as keys repeat; any pad plugged in counts, and one plugged in while the
    // program runs is taken up. It is input of the kind ikKey.
    TKeyEvent OnPadKey;
    // Once each event that ran one of the program's handlers has been handled, whichever it was: a
    // key, a press or a touch on an image, a pad's button, a button's click, a timer's tick, the
    // window's creation.
    TNotifyEvent OnHandled;

protected:
    // A base class cannot reach into its derived window while that is being built or torn down,
    // so the window class fires these at the end of its constructor and the start of its destructor.
    void DoCreate();
    void DoDestroy();
};
