// A seeded stream of hostile taps, clicks, ticks and resizes on the real window, checking after
// every event what must always hold.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class TForm1;

struct DriverFailure {
    long event;
    std::string what;
};

// Runs 'events' events on 'form'; answers the first broken rule, if any.
std::optional<DriverFailure> DriveRandomEvents(TForm1& form, std::uint64_t seed, long events);
