// The record of what the match did: each placement with the lines it turned, each pass, each tap
// refused, each new match, kept until the event's end takes it with the match as the event left it.
#pragma once

#include "match/match_state.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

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

    // Ends an event: 'Now' is the match as the event left it, its last placement moved on by what
    // was recorded since the last call. Answers the event's change, which holds until the next call.
    TMatchChange Take(TMatchState Now)
    {
        Now.LastPlacement = followed_.LastPlacement;
        for (const TRecordedMove& move : moves_) {
            if (move.Kind == TRecordedMove::NewMatch)
                Now.LastPlacement.reset();
            else if (move.Kind == TRecordedMove::Placed)
                Now.LastPlacement = move;
        }
        before_ = std::exchange(followed_, std::move(Now));
        taken_ = std::exchange(moves_, {});
        return {before_, followed_, taken_};
    }
    // What was recorded since the last event ended.
    const std::vector<TRecordedMove>& Recorded() const { return moves_; }
    // The match as the last event left it, which the views read between events.
    const TMatchState& Followed() const { return followed_; }

private:
    std::vector<TRecordedMove> moves_;
    TMatchState followed_;
    TMatchState before_;
    std::vector<TRecordedMove> taken_;
};
