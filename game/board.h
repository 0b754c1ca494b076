// The 8x8 board of the disc-flipping game: cells addressed [column][row], 0 empty, 1 white, 2 black.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::int32_t White = 1;
inline constexpr std::int32_t Black = 2;

// A square by column X (0 left to 7 right) and row Y (0 top to 7 bottom).
struct TSquare {
    std::int32_t X, Y;

    bool operator==(const TSquare&) const = default;
};

class TBoard {
public:
    std::array<std::int32_t, 8>& operator[](int x) { return cells_[x]; }
    const std::array<std::int32_t, 8>& operator[](int x) const { return cells_[x]; }

    // Empties every cell, then sets the four starting discs: white above black in columns 3 and 4.
    void SetUp();
    int Count(std::int32_t color) const;
    bool Full() const;

    bool operator==(const TBoard&) const = default;

private:
    std::array<std::array<std::int32_t, 8>, 8> cells_{};
};

// 2 for 1, 1 for 2, and 0 for anything else so that no disc counts as the opponent's.
inline std::int32_t Opponent(std::int32_t color)
{
    return color == White ? Black : color == Black ? White : 0;
}
