// The record of what the match did: each placement with the lines it turned, each pass, each tap
// refused, each new match, kept until the views that follow the match take it; and the last
// placement of the match taken, which the views read.
#pragma once

#include "game/board.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct TRecordedMove {
    // A new match; a disc placed; a turn passed; a tap on a square where the user may not place.
    enum TKind { NewMatch, Placed, Passed, Refused } Kind;
    std::int32_t Color = 0;  // who placed or passed
    TSquare Square{0, 0};    // where the disc was placed, or the tap refused
    // The lines the placement turned, in the order they turned, each from the placed disc outwards.
    std::vector<std::vector<TSquare>> Lines;
};

class TMatchRecord {
public:
    void NewMatch() { moves_.push_back({TRecordedMove::NewMatch, 0, {0, 0}, {}}); }
    void Placed(TSquare Square, std::int32_t Color) { moves_.push_back({TRecordedMove::Placed, Color, Square, {}}); }
    // A line the latest placement not yet taken turned; with none, as where a line is turned on its
    // own, nothing is recorded.
    void Turned(const std::vector<TSquare>& Line)
    {
        const auto placement = std::ranges::find(moves_.rbegin(), moves_.rend(), TRecordedMove::Placed,
                                                 &TRecordedMove::Kind);
        if (placement != moves_.rend())
            placement->Lines.push_back(Line);
    }
    void Passed(std::int32_t Color) { moves_.push_back({TRecordedMove::Passed, Color, {0, 0}, {}}); }
    void Refused(TSquare Square) { moves_.push_back({TRecordedMove::Refused, 0, Square, {}}); }
    // What was recorded since the last call, oldest first; from then on the last placement among it
    // is the match's last.
    std::vector<TRecordedMove> Take()
    {
        for (const TRecordedMove& move : moves_) {
            if (move.Kind == TRecordedMove::NewMatch)
                lastPlacement_.reset();
            else if (move.Kind == TRecordedMove::Placed)
                lastPlacement_ = move;
        }
        return std::exchange(moves_, {});
    }
    // The disc placed last in this match, as last taken, with the lines it turned; none before the
    // first.
    const std::optional<TRecordedMove>& LastPlacement() const { return lastPlacement_; }

private:
    std::vector<TRecordedMove> moves_;
    std::optional<TRecordedMove> lastPlacement_;
};
