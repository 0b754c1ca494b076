// The rules of a placement on a board: the lines a disc brackets, flipping them, and who can move.
#pragma once

#include "game/board.h"

#include <array>
#include <cstdint>
#include <vector>

struct TStep {
    std::int32_t dx, dy;
};

// Counter-clockwise on the screen, starting straight up: the order in which lines are checked and flipped.
inline constexpr std::array<TStep, 8> DirectionOrder{{{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}}};

// How many of the opponent's discs a disc of 'color' at (x, y) brackets in the direction (dx, dy):
// the unbroken run of them from its neighbour, closed by a disc of 'color'; 0 when nothing closes it.
// The square (x, y) itself is not looked at.
int BracketedRun(const TBoard& board, std::int32_t x, std::int32_t y, std::int32_t color, std::int32_t dx,
                 std::int32_t dy);
// A disc of 'color' at (x, y) brackets a line in at least one direction.
bool CanPlace(const TBoard& board, std::int32_t x, std::int32_t y, std::int32_t color);
// The discs a disc of 'color' at (x, y) would turn, over all directions.
int DiscsTurned(const TBoard& board, std::int32_t x, std::int32_t y, std::int32_t color);
// Turns the line bracketed in the direction (dx, dy) to 'color', from (x, y) to the closing disc;
// answers the discs it turned, from (x, y) outwards: none, changing nothing, when nothing is
// bracketed there.
std::vector<TSquare> FlipLine(TBoard& board, std::int32_t x, std::int32_t y, std::int32_t color, std::int32_t dx,
                              std::int32_t dy);
// No empty square where 'color' may place a disc.
bool CannotMove(const TBoard& board, std::int32_t color);
