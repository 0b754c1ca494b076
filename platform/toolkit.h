// The layer's Qt side, for code that drives Qt itself, as the tests do: the widget behind a
// control, recorded operations drawn by the layer's own painting, the Qt key behind a key code, a
// new look for game controllers, and a handler run as one of the program's events. The game's
// code never includes it.
#pragma once

#include "platform/controls.h"
#include "platform/graphics.h"

#include <QPainter>
#include <QRect>
#include <QRgb>
#include <QWidget>
#include <Qt>

#include <cstdint>
#include <functional>
#include <vector>

QWidget& WidgetOf(const TControl& Control);
// Draws the operations that reach into 'Area', one device pixel a picture pixel, as the image
// control draws them; and a Qt color as the layer's.
void DrawOperations(QPainter& Painter, const std::vector<TDrawOperation>& Operations, const QRect& Area);
TColor ColorOf(QRgb Rgb);
// The Qt key that a control reports as this code.
Qt::Key QtKeyOf(std::uint16_t Key);
// Takes up the game controllers plugged in since, and lets go of those pulled out, as the layer
// does when the system's input devices change.
void LookForPads();
// Runs 'Handler' as the layer runs the program's handler of an event: the windows then hear that
// the event has been handled.
void RunAsEvent(const std::function<void()>& Handler);
