// The layer's Qt side, over its private parts.
#include "platform/toolkit.h"

#include "platform/gamepad.h"
#include "platform/handling.h"
#include "platform/keys.h"
#include "platform/painting.h"
#include "platform/widget.h"

#include <algorithm>
#include <iterator>

// Gives code that works with Qt itself a way to the layer's private parts, each function handing
// over to the layer's own painting, color conversion, key table or event handling.
QWidget& WidgetOf(const TControl& control) { return *control.widget().widget; }

void DrawOperations(QPainter& painter, const std::vector<TDrawOperation>& operations, const QRect& area)
{
    Replay(painter, operations, 1, area);
}

TColor ColorOf(QRgb rgb) { return FromQRgb(rgb); }

Qt::Key QtKeyOf(std::uint16_t key)
{
    // Qt numbers these keys by their ASCII codes: 'A', 65, is Qt::Key_A.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return Qt::Key(key);
    // The table pairs Qt key with code, so this searches it backwards; the first match wins.
    const auto* pressed =
        std::find_if(std::begin(KeyCodes), std::end(KeyCodes), [key](const auto& code) { return code.second == key; });
    return pressed != std::end(KeyCodes) ? pressed->first : Qt::Key_unknown;
}

void RunAsEvent(const std::function<void()>& handler) { Handle(handler); }
