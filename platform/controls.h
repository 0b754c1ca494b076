// Controls: what every control has, the input they report, and the panel, button, label and
// status bar; Qt stays behind every class.
#pragma once

#include "platform/classes.h"
#include "platform/input.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

enum TAlign { alTop = 1, alBottom, alClient };

using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t Key, TShiftState Shift)>;

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y)>;

using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y)>;

struct ControlWidget;  // the Qt widget behind a control, private to the platform

class TControl : public TObject {
public:
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    void SetBounds(int Left, int Top, int Width, int Height);
    int Width() const;
    int Height() const;
    // Aligned controls are laid out again by their parent whenever it changes size.
    void SetAlign(TAlign Align);
    // Orders keyboard focus among the controls of one parent.
    void SetTabOrder(int TabOrder);
    // Gives the control the keyboard focus, where its window is the active one.
    void SetFocus();
    // A disabled control is greyed, takes no input and is reported as unavailable.
    void SetEnabled(bool Enabled);
    // What assistive technology announces for a control in place of the text it shows, or for one
    // that shows none.
    virtual void SetAccessibleName(const std::string& Name);

    ControlWidget& widget() const { return *widget_; }

protected:
    explicit TControl(std::unique_ptr<ControlWidget> widget);

private:
    std::unique_ptr<ControlWidget> widget_;
};

class TPanel : public TControl {
public:
    explicit TPanel(TControl& Parent);
};

class TButton : public TControl {
public:
    explicit TButton(TControl& Parent);
    void SetCaption(const std::string& Caption);
    TNotifyEvent OnClick;
};

// Grows or shrinks to fit its caption.
class TLabel : public TControl {
public:
    explicit TLabel(TControl& Parent);
    void SetCaption(const std::string& Caption);
};

// Aligned to the bottom, showing one line of text that each assignment replaces.
class TStatusBar : public TControl {
public:
    explicit TStatusBar(TControl& Parent);
    void SetSimpleText(const std::string& Text);
    // Names the line, which is what a screen reader reads of the bar.
    void SetAccessibleName(const std::string& Name) override;
};
