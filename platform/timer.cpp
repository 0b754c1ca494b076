// The timer: due by the platform's clock, woken by a QTimer through the event loop, ticking only
// while enabled. A clock held still, as the tests hold it, holds the timers with it.
#include "platform/timer.h"
#include "platform/system.h"
#include "platform/ticks.h"

#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

std::vector<TTimer*> timers;

}  // namespace

struct TTimer::Clock {
    QTimer wake;
    bool enabled = false;
    int interval = 1000;
    std::uint32_t armedAt = 0;
};

TTimer::TTimer() : clock_(std::make_unique<Clock>())
{
    clock_->wake.setSingleShot(true);
    clock_->wake.setTimerType(Qt::PreciseTimer);
    QObject::connect(&clock_->wake, &QTimer::timeout, [this] { TickIfDue(); });
    timers.push_back(this);
}

TTimer::~TTimer() { std::erase(timers, this); }

bool TTimer::Enabled() const { return clock_->enabled; }

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == clock_->enabled)
        return;
    clock_->enabled = enabled;
    if (enabled) {
        clock_->armedAt = GetTickCount();
        clock_->wake.start(clock_->interval);
    } else {
        clock_->wake.stop();
    }
}

int TTimer::Interval() const { return clock_->interval; }

void TTimer::SetInterval(int interval) { clock_->interval = interval; }

// Ticks once the interval has passed by the clock since the timer was armed or last ticked; woken
// early, it sleeps for the rest.
void TTimer::TickIfDue()
{
    if (!clock_->enabled)
        return;
    const std::uint32_t now = GetTickCount();
    const int waited = int(now - clock_->armedAt);
    if (waited < clock_->interval) {
        clock_->wake.start(clock_->interval - waited);
        return;
    }
    clock_->armedAt = now;
    clock_->wake.start(clock_->interval);
    if (OnTimer)
        OnTimer(this);
}

void DeliverDueTicks()
{
    // A tick's handler may create or destroy timers.
    const std::vector<TTimer*> due = timers;
    for (TTimer* timer : due)
        if (std::ranges::find(timers, timer) != timers.end())
            timer->TickIfDue();
}
