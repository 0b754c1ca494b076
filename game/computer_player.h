// The computer's choice: the first empty square of a fixed priority list where it may place a disc.
#pragma once

#include "game/board.h"

#include <array>
#include <cstdint>
#include <optional>

struct TSquareList {
    std::array<std::int32_t, 64> X;
    std::array<std::int32_t, 64> Y;
};

// The squares in the order the computer tries them.
extern const TSquareList PCMoveOrder;

// Where the computer playing 'color' places its disc; none when it must pass.
std::optional<TSquare> ComputerSquare(const TBoard& board, std::int32_t color);
