// The keys controls report, with their codes, as Qt names them.
#pragma once

#include "platform/controls.h"

#include <Qt>

#include <cstdint>
#include <optional>
#include <utility>

// The main Enter key reports as Return.
inline constexpr std::pair<Qt::Key, std::uint16_t> KeyCodes[] = {
    {Qt::Key_Tab, VK_TAB},       {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_End, VK_END},       {Qt::Key_Home, VK_HOME},     {Qt::Key_Left, VK_LEFT},    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},     {Qt::Key_F1, VK_F1},
};

// The code a control reports for a key, or none. Letters report as their capitals and the main
// keyboard's digits as themselves, which Qt's key codes are. The keypad's digits and Enter report
// nothing: screen readers take them for commands of their own, and the keypad's Enter that reached
// the control would press Return. While a screen reader runs, no keypad key reports anything: with
// NumLock off its arrows, Home, End and the rest are the screen reader's review keys.
inline std::optional<std::uint16_t> KeyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers, bool screenReaderRunning)
{
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return std::uint16_t(qtKey);
    if (keypad && (screenReaderRunning || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || qtKey == Qt::Key_Enter))
        return std::nullopt;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return std::uint16_t(qtKey);
    for (auto [key, code] : KeyCodes)
        if (key == qtKey)
            return code;
    return std::nullopt;
}
