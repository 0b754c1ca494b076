// A seeded stream of hostile presses, touches, keys, clicks, ticks, frames and resizes on the real
// window, each through Qt as a player's would be, checking after every event what must always hold
// of the match and of what a screen reader is told.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class ScreenReaderLog;
class TForm1;

struct DriverFailure {
    long event;
    std::string what;
};

// Runs 'events' events on 'form', shown and active, hearing what a screen reader is told through
// 'log'; answers the first broken rule, if any.
std::optional<DriverFailure> DriveRandomEvents(TForm1& form, std::uint64_t seed, long events, ScreenReaderLog& log);
