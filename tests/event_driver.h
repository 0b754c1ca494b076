// A seeded stream of hostile presses, touches, keys, clicks, ticks, frames and resizes on the real
// window, each through Qt as a player's would be, checking after every event what must always hold
// of the match and of what a screen reader is told.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class ScreenReaderLog;

struct DriverFailure {
    long event;
    std::string what;
};

// Runs 'events' events on a window of its own, shown and active, with the clock held but for its
// own steps, hearing what a screen reader is told through 'log'; answers the first broken rule, if
// any. The same seed replays the same events.
std::optional<DriverFailure> DriveRandomEvents(std::uint64_t seed, long events, ScreenReaderLog& log);
