// What the board's views read of the match, and can change nothing of: the board, whose turn it
// is, the colors, the last placement, and what the window shows of the match in words.
#pragma once

#include "game/board.h"
#include "game/move_rules.h"
#include "match/match_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The texts of the turn label, the color label and the status line, as the match last set them.
struct TMatchTexts {
    std::string Turn, Color, Status;
};

struct TMatchState {
    const TBoard& Board;
    // 0 no match running or the match is over, 1 the computer to move, 2 the user to move.
    const std::int32_t& Turn;
    const std::int32_t& UserColor;
    const std::int32_t& PCColor;
    const TMatchTexts& Texts;
    const TMatchRecord& Record;

    const std::optional<TRecordedMove>& LastPlacement() const { return Record.LastPlacement(); }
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
