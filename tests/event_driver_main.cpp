// Long runs of the random event driver: pitaro_event_driver [SEED [EVENTS]], on a display with an
// accessibility bus, as the screen-reader suite runs.
// Events run in batches of 10000, each from its own seed, so a failure replays from that seed alone.
#include "tests/event_driver.h"

#include "platform/application.h"
#include "tests/support/testing.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const std::uint64_t seed = argc > 1 ? std::stoull(argv[1]) : 1;
    const long events = argc > 2 ? std::stol(argv[2]) : 1000000;
    const long batch = 10000;
    TApplication application;
    application.Initialize();
    ScreenReaderLog log;
    for (long done = 0, run = 0; done < events; done += batch, ++run) {
        const std::uint64_t runSeed = seed + std::uint64_t(run);
        const auto failure = DriveRandomEvents(runSeed, std::min(batch, events - done), log);
        if (failure) {
            std::printf("FAILED: seed %llu, event %ld: %s\nreplay: pitaro_event_driver %llu %ld\n",
                        static_cast<unsigned long long>(runSeed), failure->event, failure->what.c_str(),
                        static_cast<unsigned long long>(runSeed), failure->event + 1);
            return 1;
        }
    }
    std::printf("%ld events from seed %llu: every rule held\n", events, static_cast<unsigned long long>(seed));
    return 0;
}
