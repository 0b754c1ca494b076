// Test-only event driving on QTest, reaching the layer's widgets through its Qt side.
#include "tests/support/testing.h"

#include "platform/toolkit.h"

#include <SDL.h>

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

// Stands in for the user, the screen and the screen reader. Controls are turned into their Qt
// widgets by WidgetOf; input is sent to those widgets, and pixels, names and colors are read back
// from them. For the screen reader, a handler installed by ScreenReaderLog gathers accessibility
// events in variables of this file, which the log's Take and TakeChanges empty, so one log at a
// time may be alive. Where the surroundings fail a test, such as a window that never becomes
// active, qFatal ends the run.
Qt::MouseButton ToQt(TMouseButton button)
{
    return button == mbRight ? Qt::RightButton : button == mbMiddle ? Qt::MiddleButton : Qt::LeftButton;
}

// Gives UTF-8, the form in which the tests compare texts.
std::string ToStdString(const QString& text) { return text.toStdString(); }

// Qt's bridge sends screen readers a cell's new name with its change from Qt 6.8 on, and a screen
// reader then says the focused cell's new name of its own accord.
constexpr bool focusedRenamesSpoken = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

// The widget in the window that has the focus, or would have it once the window is active. With
// none, keys go to the window itself.
QWidget* FocusedIn(TForm& form)
{
    QWidget* window = &WidgetOf(form);
    return window->focusWidget() ? window->focusWidget() : window;
}

}  // namespace

// Returns only when the window is on the screen and active, since focus and key handling depend on
// it. A window already shown is just made active again.
void ShowForm(TForm& form)
{
    QWidget* widget = &WidgetOf(form);
    widget->show();
    widget->activateWindow();
    if (!QTest::qWaitForWindowExposed(widget) || !QTest::qWaitForWindowActive(widget))
        qFatal("window was not exposed and activated");
    // The window hears of its activation once Qt has settled its focus, in a posted call.
    QCoreApplication::processEvents();
}

// Runs the event loop meanwhile, so real timers and posted calls go on.
void ProcessMessagesFor(int milliseconds) { QTest::qWait(milliseconds); }

// Goes through a mouse press and release on the middle of the button.
void ClickButton(TButton& button) { QTest::mouseClick(&WidgetOf(button), Qt::LeftButton); }

// Presses the button without any mouse event; a disabled button does nothing.
void PressButton(TButton& button) { static_cast<QAbstractButton*>(&WidgetOf(button))->click(); }

// The point is in the widget's own coordinates, and press and release fall on the same one.
void PressMouse(TImage& image, int x, int y, TMouseButton button)
{
    QTest::mousePress(&WidgetOf(image), ToQt(button), Qt::NoModifier, QPoint(x, y));
    QTest::mouseRelease(&WidgetOf(image), ToQt(button), Qt::NoModifier, QPoint(x, y));
}

namespace {

// Made on first use and kept, so that a finger's press and release come from the same device.
QPointingDevice& TouchScreen()
{
    static QPointingDevice* const screen = QTest::createTouchDevice();
    return *screen;
}

}  // namespace

// The finger stays down until TouchUp. The event is sent when the temporary sequence ends with the
// statement.
void TouchDown(TImage& image, int x, int y)
{
    QTest::touchEvent(&WidgetOf(image), &TouchScreen()).press(0, QPoint(x, y));
}

void TouchUp(TImage& image, int x, int y)
{
    // Point 0 is the finger that TouchDown put down, so a release needs that press before it.
    QTest::touchEvent(&WidgetOf(image), &TouchScreen()).release(0, QPoint(x, y));
}

// The key goes to the focused widget, as from a keyboard, so a Tab changes where the next key
// lands. Bits of 'shift' combine: ssShift with ssCtrl sets both modifiers.
void PressKey(TForm& form, std::uint16_t key, TShiftState shift)
{
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, shift & ssShift);
    modifiers.setFlag(Qt::AltModifier, shift & ssAlt);
    modifiers.setFlag(Qt::ControlModifier, shift & ssCtrl);
    QTest::keyClick(FocusedIn(form), QtKeyOf(key), modifiers);
}

void PressKeypadKey(TForm& form, std::uint16_t key)
{
    // The modifier is what sets a keypad arrow apart from the one in the arrow block.
    QTest::keyClick(FocusedIn(form), QtKeyOf(key), Qt::KeypadModifier);
}

// Qt has a key of its own for the keypad's Enter; the main one is Key_Return.
void PressKeypadEnter(TForm& form) { QTest::keyClick(FocusedIn(form), Qt::Key_Enter, Qt::KeypadModifier); }

void PressKeypadDigit(TForm& form, char digit)
{
    // The digit must be '0' to '9', whose keys Qt numbers in a row: '5' - '0' is 5, which gives
    // Key_5.
    QTest::keyClick(FocusedIn(form), Qt::Key(Qt::Key_0 + (digit - '0')), Qt::KeypadModifier);
}

// Paints before it returns, where update() would wait for the event loop.
void RepaintNow(TControl& control) { WidgetOf(control).repaint(); }

bool HasFocus(TControl& control) { return WidgetOf(control).hasFocus(); }

// The kinds are tried in turn, the window first, as its text is its title. A control that is no
// window, button or label must have a label directly inside it.
std::string TextOf(TControl& control)
{
    QWidget* widget = &WidgetOf(control);
    if (widget->isWindow())
        return ToStdString(widget->windowTitle());
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return ToStdString(button->text());
    if (auto* label = qobject_cast<QLabel*>(widget))
        return ToStdString(label->text());
    // The status bar's own line, not a label inside one of the notices it holds.
    return ToStdString(widget->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)->text());
}

int LeftOf(TControl& control) { return WidgetOf(control).x(); }

int TopOf(TControl& control) { return WidgetOf(control).y(); }

bool IsEnabled(TControl& control) { return WidgetOf(control).isEnabled(); }

// The names of the direct children in their own order, so that two lists can be compared by index.
// A control without an accessible interface gives an empty list.
std::vector<std::string> AccessibleCellNames(TControl& control)
{
    std::vector<std::string> names;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&WidgetOf(control));
    for (int i = 0; accessible && i < accessible->childCount(); ++i)
        names.push_back(ToStdString(accessible->child(i)->text(QAccessible::Name)));
    return names;
}

namespace {

// Walks the tree depth first, a parent before its children, and skips a child that has no
// interface.
void KeepNames(QAccessibleInterface& accessible, std::vector<std::string>& names)
{
    names.push_back(ToStdString(accessible.text(QAccessible::Name)));
    for (int i = 0; i < accessible.childCount(); ++i)
        if (QAccessibleInterface* child = accessible.child(i))
            KeepNames(*child, names);
}

}  // namespace

// Unlike AccessibleCellNames, this begins with the control's own name and goes down through all
// levels.
std::vector<std::string> AccessibleNames(TControl& control)
{
    std::vector<std::string> names;
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&WidgetOf(control)))
        KeepNames(*accessible, names);
    return names;
}

// The part inside the control that it reports as focused. The answer is empty when there is none,
// or when the part has no name.
std::string AccessibleFocusedPart(TControl& control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&WidgetOf(control));
    QAccessibleInterface* focused = accessible ? accessible->focusChild() : nullptr;
    return focused ? ToStdString(focused->text(QAccessible::Name)) : std::string();
}

namespace {

// Row by row from the top, so pixel (x, y) is at index y * width + x.
std::vector<TColor> PixelsOf(const QImage& image)
{
    std::vector<TColor> pixels;
    pixels.reserve(std::size_t(image.width()) * std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.push_back(ColorOf(image.pixel(x, y)));
    return pixels;
}

// One painter draws all the operations, so whatever state one leaves in the painter reaches the
// next.
QImage Drawn(const TBitmap& bitmap)
{
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    QPainter painter(&image);
    DrawOperations(painter, bitmap.Operations(), image.rect());
    return image;
}

}  // namespace

// Counts the pixels that change when each operation gets a new painter. Zero means that no
// operation depends on a pen, clip or other state left by one before it.
int PixelsUnlikeAPainterPerOperation(const TBitmap& bitmap)
{
    const QImage all = Drawn(bitmap);
    QImage reference(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    for (const TDrawOperation& operation : bitmap.Operations()) {
        // The painter ends with each turn of the loop, so the next operation starts from default
        // state on the same image.
        QPainter painter(&reference);
        DrawOperations(painter, {operation}, reference.rect());
    }
    int differing = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            differing += reference.pixel(x, y) != all.pixel(x, y);
    return differing;
}

TColor PicturePixel(const TBitmap& bitmap, int x, int y)
{
    // The one pixel alone, drawn as every operation reaches it.
    QImage pixel(1, 1, QImage::Format_RGB32);
    QPainter painter(&pixel);
    // Moves the picture so that its (x, y) falls on the image's only pixel. The rectangle handed
    // over below stays in the picture's coordinates.
    painter.translate(-x, -y);
    DrawOperations(painter, bitmap.Operations(), QRect(x, y, 1, 1));
    // The painter must be done with the image before the pixel is read.
    painter.end();
    return ColorOf(pixel.pixel(0, 0));
}

std::vector<TColor> PicturePixels(const TBitmap& bitmap) { return PixelsOf(Drawn(bitmap)); }

// Has the widget drawn anew, whatever the screen shows. With a scale factor the image is in device
// pixels, and so are x and y.
TColor ScreenPixel(TControl& control, int x, int y)
{
    return ColorOf(WidgetOf(control).grab().toImage().pixel(x, y));
}

std::vector<TColor> ScreenPixels(TControl& control) { return PixelsOf(WidgetOf(control).grab().toImage()); }

namespace {

// The widget drawn afresh, whole.
QImage FreshImage(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// What the window shows of the widget, in device pixels: the whole window grabbed, as some Qt
// versions grab in device pixels and others in the window's own, and the pixels the widget covers
// whole in it. Where a scale factor puts the widget's edge between two device pixels, the pixel
// there is shared with the widget beside it, and which of them shows in it is Qt's to say.
// 'InDrawing' is where the part begins in a drawing of the widget on its own, which starts at the
// device pixel that the widget's corner rounds to, as the painter's clip takes it.
struct ShownPart {
    QImage image;
    QPoint inDrawing;
};

ShownPart ShownImage(QWidget& widget)
{
    const QImage window = widget.screen()->grabWindow(widget.window()->winId()).toImage();
    // A grab as large as the window in its own units needs no scaling. For a window 400 wide at
    // ratio 1.5, a grab 400 wide gives 1 and one 600 wide gives 1.5.
    const qreal scale = window.size() == widget.window()->size() ? 1 : widget.devicePixelRatioF();
    const QPointF at = QPointF(widget.mapTo(widget.window(), QPoint(0, 0))) * scale;
    const QPointF end = at + QPointF(widget.width(), widget.height()) * scale;
    // Rounds inward, to pixels the widget covers whole: an edge at 6.25 starts at 7. The small
    // allowance keeps an edge computed as 15.0000000001 at 15 rather than 16.
    const QPoint whole(int(std::ceil(at.x() - 1e-9)), int(std::ceil(at.y() - 1e-9)));
    const QPoint wholeEnd(int(std::floor(end.x() + 1e-9)), int(std::floor(end.y() + 1e-9)));
    // QRect takes its second corner as inside the rectangle, hence the 1 taken off. For an edge at
    // 6.25 the drawing starts at the rounded 6 and the part at 7, so 'inDrawing' is 1.
    return {window.copy(QRect(whole, wholeEnd - QPoint(1, 1))).convertToFormat(QImage::Format_RGB32),
            whole - QPoint(qRound(at.x()), qRound(at.y()))};
}

}  // namespace

std::vector<TColor> ShownPixels(TControl& control)
{
    QWidget& widget = WidgetOf(control);
    return PixelsOf(ShownImage(widget).image);
}

void PaintPending(TControl& control)
{
    // What the image control compares once an event is handled comes first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    // Makes the window paint what is waiting to be painted now, without running the event loop.
    QEvent request(QEvent::UpdateRequest);
    QApplication::sendEvent(WidgetOf(control).window(), &request);
}

namespace {

// Watches a widget's paint events and adds up the area they ask for. It takes itself off again
// when destroyed, so the widget must outlive it.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
    ~PaintCounter() override { widget_.removeEventFilter(this); }
    // A pixel painted in two events counts twice.
    long long pixels = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &widget_ && event->type() == QEvent::Paint) {
            const qreal ratio = widget_.devicePixelRatioF();
            for (const QRect& part : static_cast<QPaintEvent*>(event)->region() & widget_.rect()) {
                // Grows outward to whole device pixels: at ratio 1.5, a part 3 wide at x = 1 runs
                // from 1.5 to 6, and counts as the 5 pixels from 1 up to 6.
                const QRect device = QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio).toAlignedRect();
                pixels += (long long)(device.width()) * device.height();
            }
        }
        // The event goes on to the widget, which paints as usual.
        return false;
    }

private:
    QWidget& widget_;
};

}  // namespace

// Zero when nothing of the control was waiting to be painted.
long long PaintPendingPixels(TControl& control)
{
    PaintCounter counter(WidgetOf(control));
    PaintPending(control);
    return counter.pixels;
}

// Finds places left stale on the screen by comparing them with a complete new drawing. It returns
// the number of differing pixels, or -1 when no comparison can be made.
int ShownPixelsUnlikeAFreshDrawing(TControl& control)
{
    // What is merely still waiting to be painted must not count as a difference.
    PaintPending(control);
    QWidget* widget = &WidgetOf(control);
    // Part of a widget that lies off the screen cannot be grabbed from it.
    if (!widget->screen()->geometry().contains(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size())))
        return -1;
    const QImage fresh = FreshImage(*widget);
    const ShownPart shown = ShownImage(*widget);
    // The rows below are read through raw pointers, so the shown part has to lie within the
    // drawing.
    if (!fresh.rect().contains(QRect(shown.inDrawing, shown.image.size())))
        return -1;
    int differing = 0;
    for (int y = 0; y < shown.image.height(); ++y) {
        const auto* shownRow = reinterpret_cast<const QRgb*>(shown.image.constScanLine(y));
        // Both pointers start at the same place of the widget, as the shown part may begin a pixel
        // inside the drawing.
        const auto* freshRow =
            reinterpret_cast<const QRgb*>(fresh.constScanLine(y + shown.inDrawing.y())) + shown.inDrawing.x();
        for (int x = 0; x < shown.image.width(); ++x)
            differing += qRgb(qRed(shownRow[x]), qGreen(shownRow[x]), qBlue(shownRow[x])) !=
                         qRgb(qRed(freshRow[x]), qGreen(freshRow[x]), qBlue(freshRow[x]));
    }
    return differing;
}

// Runs the handler at once, without waiting for the interval. A disabled timer, or one without a
// handler, does nothing, so a test can leave the computer's move out by disabling it.
void FireTimer(TTimer& timer)
{
    if (timer.Enabled() && timer.OnTimer)
        RunAsEvent([&timer] { timer.OnTimer(&timer); });
}

// The widget gets a move with no button held, while the real pointer stays where it is.
void MoveMouse(TImage& image, int x, int y)
{
    QWidget* widget = &WidgetOf(image);
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), widget->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier, QPointingDevice::primaryPointingDevice());
    QApplication::sendEvent(widget, &move);
}

// Sends the leaving on its own; no move comes before it.
void LeaveWithMouse(TImage& image)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&WidgetOf(image), &leave);
}

namespace {

// Classes that can have a palette of their own, which would win over the application's.
const char* const themedClasses[] = {"QPushButton", "QLabel", "QStatusBar", "QFrame"};

}  // namespace

// Lasts as long as the object. The general palette is set first, as setting it can undo those of
// single classes.
DarkDesktopPalette::DarkDesktopPalette()
{
    // Qt derives the remaining colors from these two, and the text roles are then made light
    // explicitly.
    QPalette dark(QColor(53, 53, 53), QColor(53, 53, 53));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        dark.setColor(role, QColor(238, 238, 236));
    QApplication::setPalette(dark);
    for (const char* kind : themedClasses)
        QApplication::setPalette(dark, kind);
}

// Puts back the style's standard palette, not one that a test may have set before.
DarkDesktopPalette::~DarkDesktopPalette()
{
    const QPalette standard = QApplication::style()->standardPalette();
    QApplication::setPalette(standard);
    for (const char* kind : themedClasses)
        QApplication::setPalette(standard, kind);
}

// The contrast ratio of the web accessibility guidelines, from 1 for equal colors to 21: black on
// white gives (1 + 0.05) / (0 + 0.05) = 21.
double TextContrast(TControl& control)
{
    const QWidget* widget = &WidgetOf(control);
    // The colors a widget shows depend on its state; being disabled counts before the window's
    // being active or not.
    const QPalette::ColorGroup group = !widget->isEnabled()       ? QPalette::Disabled
                                       : widget->isActiveWindow() ? QPalette::Active
                                                                  : QPalette::Inactive;
    // Turns each sRGB channel into linear light before weighting it, as the ratio is defined on
    // light and not on color values.
    auto luminance = [](const QColor& color) {
        auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
    };
    const double text = luminance(widget->palette().color(group, widget->foregroundRole()));
    const double background = luminance(widget->palette().color(group, widget->backgroundRole()));
    return (std::max(text, background) + 0.05) / (std::min(text, background) + 0.05);
}

namespace {

// What was told, and before Qt 6.8 the notice objects it was told on, which a screen reader reads
// when it gets to them, after the event: their texts are read when the log is taken.
struct Told {
    std::string said;
    // 0 means that 'said' already holds the whole entry; otherwise the text is read from this
    // object later.
    QAccessible::Id notice = 0;
};
// Kept outside the log because Qt's handler is a plain function, with no object to hold them.
std::vector<Told> told;
std::vector<std::string> changes;
// What the screen reader's focus is on, as the last focus it was told put it.
QAccessible::Id focus = 0;

// A notice as a screen reader reads it: its name and the labels inside it.
std::string NoticeText(QAccessibleInterface& notice)
{
    std::string text = ToStdString(notice.text(QAccessible::Name));
    for (int i = 0; i < notice.childCount(); ++i)
        text += ToStdString(notice.child(i)->text(QAccessible::Name));
    return text;
}

// Sorts the events: new names and descriptions go to 'changes', focus and notices to 'told'. Other
// kinds are ignored.
void KeepWhatIsTold(QAccessibleEvent* event)
{
    QAccessibleInterface* accessible = event->accessibleInterface();
    if (!accessible)
        return;
    // Only a change reported for a child, such as a cell, is kept; one for the widget as a whole
    // has a negative child.
    if (event->type() == QAccessible::NameChanged && event->child() >= 0) {
        changes.push_back("name " + ToStdString(accessible->text(QAccessible::Name)));
        if (focusedRenamesSpoken && QAccessible::uniqueId(accessible) == focus)
            told.push_back({"focus " + ToStdString(accessible->text(QAccessible::Name))});
    }
    else if (event->type() == QAccessible::DescriptionChanged)
        changes.push_back("description " + ToStdString(accessible->text(QAccessible::Description)));
    else if (event->type() == QAccessible::Focus) {
        // Remembered so that a later change of name can be recognized as one of the focused part.
        focus = QAccessible::uniqueId(accessible);
        told.push_back({"focus " + ToStdString(accessible->text(QAccessible::Name))});
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    else if (event->type() == QAccessible::Announcement)
        told.push_back({"notice " + ToStdString(static_cast<QAccessibleAnnouncementEvent*>(event)->message())});
#else
    else if (event->type() == QAccessible::ObjectShow && accessible->role() == QAccessible::Notification)
        told.push_back({"notice", QAccessible::uniqueId(accessible)});
#endif
}

}  // namespace

// Without accessibility on, no event would come and tests that expect silence would pass for
// nothing, so failing to get it ends the run.
ScreenReaderLog::ScreenReaderLog()
{
    // Qt's bridge turns accessibility on once it has found the accessibility bus.
    if (!QTest::qWaitFor(QAccessible::isActive, 10000))
        qFatal("accessibility did not come on: run with a session bus and QT_LINUX_ACCESSIBILITY_ALWAYS_ON set");
    QAccessible::installUpdateHandler(KeepWhatIsTold);
}

ScreenReaderLog::~ScreenReaderLog()
{
    // Stops listening before clearing, so that the next log starts empty.
    QAccessible::installUpdateHandler(nullptr);
    told.clear();
    changes.clear();
    focus = 0;
}

// Hands over the entries in the order they were told and leaves the list empty for the next input.
std::vector<std::string> ScreenReaderLog::Take()
{
    // What the window has posted to tell is told before it is taken.
    QCoreApplication::sendPostedEvents();
    std::vector<std::string> said;
    for (const Told& entry : std::exchange(told, {})) {
        // The object is looked up only now, and one destroyed meanwhile gives null. The entry then
        // says so, and does not vanish from the comparison.
        QAccessibleInterface* notice = entry.notice ? QAccessible::accessibleInterface(entry.notice) : nullptr;
        if (entry.notice)
            said.push_back(notice ? "notice " + NoticeText(*notice) : "notice gone unread");
        else
            said.push_back(entry.said);
    }
    return said;
}

// Runs no posted events, so it gives what has been told up to this call.
std::vector<std::string> ScreenReaderLog::TakeChanges() { return std::exchange(changes, {}); }

bool ScreenReaderSaysFocusedRenames() { return focusedRenamesSpoken; }

struct AnotherWindowActive::Window {
    // Set before the widget below is made and shown, so it is the window that was active until
    // then. It becomes null if that window is destroyed.
    QPointer<QWidget> before = QApplication::activeWindow();
    QWidget widget;
};

AnotherWindowActive::AnotherWindowActive() : window_(std::make_unique<Window>())
{
    window_->widget.show();
    window_->widget.activateWindow();
    if (!QTest::qWaitForWindowActive(&window_->widget))
        qFatal("another window could not be made the active one");
}

// The window active before is again.
AnotherWindowActive::~AnotherWindowActive()
{
    // Copied out because the next line destroys the structure that holds it.
    const QPointer<QWidget> before = window_->before;
    window_.reset();
    // Null when no window was active, or when it is gone by now; then there is nothing to make
    // active.
    if (before) {
        before->activateWindow();
        if (!QTest::qWaitForWindowActive(before))
            qFatal("the window active before could not be made the active one again");
    }
}

// Attaches a pad made in software, with all of SDL's controller buttons and axes, and opens it so
// that its state can be set.
VirtualPad::VirtualPad()
{
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One bit for each button, from bit 0 up; the axes' mask works alike, where six axes give (1
    // << 6) - 1 = 63.
    pad.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    pad.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    pad.name = "pitaro test pad";
    device_ = SDL_JoystickAttachVirtualEx(&pad);
    joystick_ = device_ >= 0 ? SDL_JoystickOpen(device_) : nullptr;
    if (!joystick_)
        qFatal("SDL made no virtual pad: %s", SDL_GetError());
    // Has the pads looked for again, now that this one is attached.
    LookForPads();
}

VirtualPad::~VirtualPad() { PullOut(); }

// Needs a pad still plugged in. SDL applies the new state at its next update, not within this
// call.
void VirtualPad::Press(int button) { SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), button, 1); }

void VirtualPad::Release(int button) { SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), button, 0); }

void VirtualPad::Lean(int axis, int value)
{
    // The value must fit in 16 signed bits, -32768 to 32767, as the cast would change any other.
    SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(joystick_), axis, Sint16(value));
}

// May be called by a test and again by the destructor: the second call finds no joystick and
// returns.
void VirtualPad::PullOut()
{
    if (!joystick_)
        return;
    // Read before the joystick is closed. Indexes shift as devices come and go, so the pad is
    // found again by this number.
    const SDL_JoystickID id = SDL_JoystickInstanceID(static_cast<SDL_Joystick*>(joystick_));
    SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
    joystick_ = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        if (SDL_JoystickGetDeviceInstanceID(index) == id)
            SDL_JoystickDetachVirtual(index);
    // Looks again so that the pad's absence is noticed too.
    LookForPads();
}
