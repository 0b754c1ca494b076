// Hostile event streams on the real window, bounded for every test run.
#include "tests/event_driver.h"

#include "tests/support/testing.h"

#include <gtest/gtest.h>

TEST(ScreenReader, RandomEventsKeepEveryRule)
{
    ScreenReaderLog log;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const auto failure = DriveRandomEvents(seed, 2500, log);
        ASSERT_FALSE(failure) << "seed " << seed << ", event " << failure->event << ": " << failure->what;
    }
}

// Run at a scale factor that puts controls' edges between device pixels, where each screen check
// costs more: fewer streams.
TEST(ScreenReader, RandomEventsKeepEveryRuleBetweenDevicePixels)
{
    ScreenReaderLog log;
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        const auto failure = DriveRandomEvents(seed, 2500, log);
        ASSERT_FALSE(failure) << "seed " << seed << ", event " << failure->event << ": " << failure->what;
    }
}
