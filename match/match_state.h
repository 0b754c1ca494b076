// The match as the board's views are handed it, a value: the board, whose turn it is, the colors,
// what the window shows of it in words and the last placement; and what one event changed of it.
#pragma once

#include "game/board.h"
#include "game/move_rules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The texts of the turn label, the color label and the status line, as the match last set them.
struct TMatchTexts {
    std::string Turn, Color, Status;
    bool operator==(const TMatchTexts&) const = default;
};

struct TRecordedMove {
    // A new match; a disc placed; a turn passed; a tap on a square where the user may not place.
    enum TKind { NewMatch, Placed, Passed, Refused } Kind;
    std::int32_t Color = 0;  // who placed or passed
    TSquare Square{0, 0};    // where the disc was placed, or the tap refused
    // The lines the placement turned, in the order they turned, each from the placed disc outwards.
    std::vector<std::vector<TSquare>> Lines;
    bool operator==(const TRecordedMove&) const = default;
};

struct TMatchState {
    TBoard Board;
    // 0 no match running or the match is over, 1 the computer to move, 2 the user to move.
    std::int32_t Turn = 0;
    std::int32_t UserColor = 0;
    std::int32_t PCColor = 0;
    TMatchTexts Texts;
    // The disc placed last in this match, with the lines it turned; none before the first.
    std::optional<TRecordedMove> LastPlacement;

    // Whether the user may place a disc on (x, y) now: on the user's turn, an empty square that
    // brackets a line; and all such squares, in reading order.
    bool UserMayPlace(std::int32_t X, std::int32_t Y) const
    {
        return Turn == 2 && Board[X][Y] == 0 && CanPlace(Board, X, Y, UserColor);
    }
    std::vector<TSquare> LegalSquares() const
    {
        std::vector<TSquare> squares;
        for (std::int32_t y = 0; y < 8; ++y)
            for (std::int32_t x = 0; x < 8; ++x)
                if (UserMayPlace(x, y))
                    squares.push_back({x, y});
        return squares;
    }
};

// What one event changed: the match before it and after it, and what it did, oldest first.
struct TMatchChange {
    const TMatchState& Before;
    const TMatchState& After;
    const std::vector<TRecordedMove>& Moves;
};
