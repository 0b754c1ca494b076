// The game controllers, through SDL's game-controller API alone (no SDL video): each press of a
// button, and each repeat of a direction held, handed on as a key code while a window is active.
#pragma once

#include <cstdint>
#include <functional>

// Starts reading the pads: 'Press' is handed each key code; and stops. With no SDL able to read
// pads, there are none.
void StartReadingPads(std::function<void(std::uint16_t Key)> Press);
void StopReadingPads();
// Takes up any pad plugged in since, and lets go of any pulled out: run whenever the system's input
// devices change.
void LookForPads();
