// Test-only routines that drive the real widgets through Qt's event system, as a player would.
#pragma once

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/timer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Shows the window and waits until the windowing system has exposed and activated it, and the
// window has heard that it is active.
void ShowForm(TForm& Form);
// Runs the event loop for about this many milliseconds: timers tick and repaints happen.
void ProcessMessagesFor(int Milliseconds);
// A real mouse press and release in the middle of the button.
void ClickButton(TButton& Button);
// The button pressed as a screen reader's action presses it: no pointer, and the keyboard focus
// stays where it is.
void PressButton(TButton& Button);
// A real mouse press at (X, Y) in the control's own coordinates.
void PressMouse(TImage& Image, int X, int Y, TMouseButton Button = mbLeft);
// One finger of a registered touch screen coming down at (X, Y) in the control's coordinates,
// and lifting there again.
void TouchDown(TImage& Image, int X, int Y);
void TouchUp(TImage& Image, int X, int Y);
// A real key press and release, delivered where the window's keyboard focus is, with Shift, Alt
// and Ctrl as 'Shift' holds them.
void PressKey(TForm& Form, std::uint16_t Key, TShiftState Shift = 0);
// The keypad's Enter key, or one of its digits, pressed and released where the window's keyboard
// focus is.
void PressKeypadEnter(TForm& Form);
void PressKeypadDigit(TForm& Form, char Digit);
// One of the keypad's navigation keys with NumLock off, named by the main key it stands for:
// VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME or VK_END.
void PressKeypadKey(TForm& Form, std::uint16_t Key);
bool HasFocus(TControl& Control);
// What the control shows and where, as Qt has it: a window's caption, a button's or a label's
// caption, or a status bar's line; its place in its parent; whether it takes input.
std::string TextOf(TControl& Control);
int LeftOf(TControl& Control);
int TopOf(TControl& Control);
bool IsEnabled(TControl& Control);
// The names of the control's parts as assistive technology reads them.
std::vector<std::string> AccessibleCellNames(TControl& Control);
// The names of the control and of everything inside it, as assistive technology reads them.
std::vector<std::string> AccessibleNames(TControl& Control);
// The name of the control's part that has the focus, as assistive technology reads it; empty while
// none has.
std::string AccessibleFocusedPart(TControl& Control);
// Paints the control at once, as the event loop would after a change.
void RepaintNow(TControl& Control);
// How many of the bitmap's pixels differ between drawing its operations with one painter and with a
// painter of its own for each.
int PixelsUnlikeAPainterPerOperation(const TBitmap& Bitmap);
// The bitmap's pixel at (X, Y), and all of them, row by row.
TColor PicturePixel(const TBitmap& Bitmap, int X, int Y);
std::vector<TColor> PicturePixels(const TBitmap& Bitmap);
// The control painted afresh, read back pixel by pixel, or all of its pixels row by row.
TColor ScreenPixel(TControl& Control, int X, int Y);
std::vector<TColor> ScreenPixels(TControl& Control);
// All of what the window shows of the control now, as its last repaints left it, row by row.
std::vector<TColor> ShownPixels(TControl& Control);
// Paints at once what is waiting to be repainted in the control's window, as the event loop would.
void PaintPending(TControl& Control);
// Paints what is waiting as PaintPending does, and answers how many of the control's device pixels
// that painted: what the window then sends the display of it.
long long PaintPendingPixels(TControl& Control);
// How many pixels of what the window shows of the control, once what is waiting to be repainted is
// painted, differ from the control drawn afresh, whole; -1 where the screen shows less than all of it.
int ShownPixelsUnlikeAFreshDrawing(TControl& Control);
// While one lives, the clock (GetTickCount) stands still but for Advance, and the timers and the
// image controls' frames with it: Advance then rings each that has come due, once, as the event
// loop would.
class HeldClock {
public:
    HeldClock();
    ~HeldClock();
    HeldClock(const HeldClock&) = delete;
    HeldClock& operator=(const HeldClock&) = delete;
    void Advance(int Milliseconds);

private:
    std::uint32_t now_ = 0;
};
// A real move of the mouse pointer to (X, Y) in the control's coordinates, and the pointer leaving it.
void MoveMouse(TImage& Image, int X, int Y);
void LeaveWithMouse(TImage& Image);
// While one lives, the desktop's palette is dark, for the whole application and for each kind of
// control, as a dark desktop theme makes it.
class DarkDesktopPalette {
public:
    DarkDesktopPalette();
    ~DarkDesktopPalette();
    DarkDesktopPalette(const DarkDesktopPalette&) = delete;
    DarkDesktopPalette& operator=(const DarkDesktopPalette&) = delete;
};
// The contrast ratio, as accessibility guidelines reckon it, between the colors the control's
// palette gives its text and its background in the control's present state.
double TextContrast(TControl& Control);
// Delivers one tick the way the event loop would: the handler runs only while the timer is enabled.
void FireTimer(TTimer& Timer);
// While one lives, what a screen reader is told is kept as it would speak it, instead of reaching
// the accessibility bus, which must be there for Qt to tell anything:
// "focus " and the name of what got the focus (an image control's cell among them), or "notice "
// and the text of a notice. Where a screen reader says the focused cell's new name of its own
// accord, that is kept as "focus " and the new name too.
class ScreenReaderLog {
public:
    ScreenReaderLog();
    ~ScreenReaderLog();
    ScreenReaderLog(const ScreenReaderLog&) = delete;
    ScreenReaderLog& operator=(const ScreenReaderLog&) = delete;
    // What it was told since the last call, a notice as a screen reader reads it now.
    std::vector<std::string> Take();
    // The changes it was told of since the last call, each with the text as it was then: "name "
    // and a cell's new name, or "description " and a widget's new description.
    std::vector<std::string> TakeChanges();
};
// Whether a screen reader says the focused cell's new name of its own accord, as it does where it
// is told the name with the change (Qt 6.8 on).
bool ScreenReaderSaysFocusedRenames();
// While one lives, another window of the application is the active one, as when the player has
// turned to another program; then the window active before is again.
class AnotherWindowActive {
public:
    AnotherWindowActive();
    ~AnotherWindowActive();
    AnotherWindowActive(const AnotherWindowActive&) = delete;
    AnotherWindowActive& operator=(const AnotherWindowActive&) = delete;

private:
    struct Window;
    std::unique_ptr<Window> window_;
};
// A game controller of SDL's own, with every button and axis of one, plugged in while it lives:
// the program takes it up as it takes up a pad the system finds.
class VirtualPad {
public:
    VirtualPad();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    // SDL's numbers of a game controller's buttons and axes; an axis from -32768 to 32767.
    void Press(int Button);
    void Release(int Button);
    void Lean(int Axis, int Value);
    void PullOut();

private:
    int device_ = -1;
    void* joystick_ = nullptr;
};
