// The mouse buttons, keys and shift state that controls report.
#pragma once

#include <cstdint>

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The modifier keys held with a key or a press.
enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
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
    VK_F1 = 112,
};
