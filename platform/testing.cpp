// Test-only event driving on QTest.
#include "platform/testing.h"
#include "platform/qt_bridge.h"

#include <QTest>

namespace {

// Drives forms and controls as a user would. Clicks, presses and touches go through QTest to the
// Qt widget behind the control, so they reach the program's handlers by Qt's own event delivery.
// ScreenPixel reads back what the widget paints, while FireTimer calls the handler directly and
// waits for no clock.
Qt::MouseButton ToQt(TMouseButton button)
{
    return button == mbRight ? Qt::RightButton : button == mbMiddle ? Qt::MiddleButton : Qt::LeftButton;
}

}  // namespace

void ShowForm(TForm& form)
{
    QWidget* widget = form.widget().widget;
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget))
        qFatal("window was not exposed");
}

void ProcessMessagesFor(int milliseconds) { QTest::qWait(milliseconds); }

void ClickButton(TButton& button) { QTest::mouseClick(button.widget().widget, Qt::LeftButton); }

void PressMouse(TImage& image, int x, int y, TMouseButton button)
{
    QTest::mousePress(image.widget().widget, ToQt(button), Qt::NoModifier, QPoint(x, y));
    QTest::mouseRelease(image.widget().widget, ToQt(button), Qt::NoModifier, QPoint(x, y));
}

namespace {

QPointingDevice& TouchScreen()
{
    // Made on first use and kept, so a press and its later release come from the same device.
    static QPointingDevice* const screen = QTest::createTouchDevice();
    return *screen;
}

}  // namespace

void TouchDown(TImage& image, int x, int y)
{
    // The temporary sequence sends its event when it is destroyed, at the end of this statement.
    QTest::touchEvent(image.widget().widget, &TouchScreen()).press(0, QPoint(x, y));
}

void TouchUp(TImage& image, int x, int y)
{
    QTest::touchEvent(image.widget().widget, &TouchScreen()).release(0, QPoint(x, y));
}

TColor ScreenPixel(TControl& control, int x, int y)
{
    return FromQRgb(control.widget().widget->grab().toImage().pixel(x, y));
}

void FireTimer(TTimer& timer)
{
    if (timer.Enabled() && timer.OnTimer)
        timer.OnTimer(&timer);
}
