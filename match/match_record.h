// The record of what the match did: each placement with the lines it turned, each pass, each tap
// refused, each new match, kept until the views that follow the match take it; and the last
// placement of the match, which the views read.
#pragma once

#include "game/board.h"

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
    void NewMatch()
    {
        moves_.push_back({TRecordedMove::NewMatch, 0, {0, 0}, {}});
        lastPlacement_.reset();
    }
    void Placed(TSquare Square, std::int32_t Color)
    {
        moves_.push_back({TRecordedMove::Placed, Color, Square, {}});
        lastPlacement_ = moves_.back();
    }
    // A line the latest placement turned.
    void Turned(const std::vector<TSquare>& Line)
    {
        moves_.back().Lines.push_back(Line);
        lastPlacement_->Lines.push_back(Line);
    }
    void Passed(std::int32_t Color) { moves_.push_back({TRecordedMove::Passed, Color, {0, 0}, {}}); }
    void Refused(TSquare Square) { moves_.push_back({TRecordedMove::Refused, 0, Square, {}}); }
    // What was recorded since the last call, oldest first.
    std::vector<TRecordedMove> Take() { return std::exchange(moves_, {}); }
    // The disc placed last in this match, with the lines it turned; none before the first.
    const std::optional<TRecordedMove>& LastPlacement() const { return lastPlacement_; }

private:
    std::vector<TRecordedMove> moves_;
    std::optional<TRecordedMove> lastPlacement_;
};
