// Where the board's squares lie in its picture, 80 pixels a square, and how players name them.
#pragma once

#include "game/board.h"
#include "platform/graphics.h"

#include <cstddef>
#include <cstdint>
#include <string>

inline TRect SquareRect(std::int32_t X, std::int32_t Y) { return {80 * X, 80 * Y, 80 * X + 80, 80 * Y + 80}; }
// A square's place among the board's 64, row by row as one reads.
inline std::size_t IndexOf(TSquare Square) { return std::size_t(8 * Square.Y + Square.X); }
// The square as players write it: column letter and row number from the top-left, as in "d3".
inline std::string NameOf(TSquare Square) { return {char('a' + Square.X), char('1' + Square.Y)}; }
