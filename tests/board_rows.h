// Boards written as eight strings, one row a string, and the boards the tests share.
#pragma once

#include "game/board.h"

#include <array>
#include <string>

// Rows y = 0..7 top to bottom; in each, columns x = 0..7: 'W' white, 'B' black, '.' empty.
using BoardRows = std::array<const char*, 8>;

TBoard BoardFrom(const BoardRows& rows);
std::array<std::string, 8> RowsOf(const TBoard& board);

inline constexpr BoardRows StartingRows{
    "........",
    "........",
    "........",
    "...WW...",
    "...BB...",
    "........",
    "........",
    "........",
};
// White cannot move; black can, on (2,0).
inline constexpr BoardRows WhiteMustPassRows{
    "BW......",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
};
// White can move, on (2,0); black cannot.
inline constexpr BoardRows BlackMustPassRows{
    "WB......",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
};
// White on c3 turns c2, b2 and b3, a line up, up-left and left; black can still move afterwards.
inline constexpr BoardRows ThreeLinesRows{
    "W.W.....",
    ".BB.....",
    "WB......",
    "........",
    "........",
    "........",
    "........",
    "......WB",
};
// With the cursor on e3: a row with runs of one and of several, a column, and two diagonals; white
// turns two on h6 and one on each of c4, g4, c5 and e6.
inline constexpr BoardRows LinesRows{
    "........",
    "........",
    "....W...",
    "...BWB..",
    "....B.B.",
    "........",
    "........",
    "........",
};
// White on a1 turns a line down, one down and right, then one right, in that order.
inline constexpr BoardRows CornerThreeLinesRows{
    ".BW.....",
    "BB......",
    "B.W.....",
    "W.......",
    "........",
    "........",
    "........",
    "........",
};
// White on c3 (2,2), the computer's first legal square, turns a line in each of the eight
// directions; black can still move afterwards.
inline constexpr BoardRows EightDirectionsRows{
    "W.W.W...",
    ".BBB....",
    "WB.BW...",
    ".BBB....",
    "W.W.W...",
    "........",
    "........",
    "BW......",
};
// A full board, white and black by turns.
inline constexpr BoardRows FullRows{
    "WBWBWBWB",
    "BWBWBWBW",
    "WBWBWBWB",
    "BWBWBWBW",
    "WBWBWBWB",
    "BWBWBWBW",
    "WBWBWBWB",
    "BWBWBWBW",
};
// Mid-game, 24 discs.
inline constexpr BoardRows MidGameRows{
    "..B.....",
    "..BWW...",
    "BBBWWW..",
    ".BWWBW..",
    "..WBBBB.",
    "..WWB...",
    "...W....",
    "........",
};
