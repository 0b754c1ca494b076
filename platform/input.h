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
    // A game controller's buttons, by their places on an Xbox pad, as SDL names them; its d-pad and
    // left stick report as the d-pad.
    VK_GAMEPAD_A = 0xC3,
    VK_GAMEPAD_B = 0xC4,
    VK_GAMEPAD_X = 0xC5,
    VK_GAMEPAD_Y = 0xC6,
    VK_GAMEPAD_RIGHT_SHOULDER = 0xC7,
    VK_GAMEPAD_LEFT_SHOULDER = 0xC8,
    VK_GAMEPAD_DPAD_UP = 0xCB,
    VK_GAMEPAD_DPAD_DOWN = 0xCC,
    VK_GAMEPAD_DPAD_LEFT = 0xCD,
    VK_GAMEPAD_DPAD_RIGHT = 0xCE,
    VK_GAMEPAD_MENU = 0xCF,  // Start
    VK_GAMEPAD_VIEW = 0xD0,  // Back
};
