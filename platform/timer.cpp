// The timer on QTimer: ticks through the event loop only while enabled.
#include "platform/controls.h"

#include <QTimer>

struct TTimer::Clock {
    QTimer timer;
};

TTimer::TTimer() : clock_(std::make_unique<Clock>())
{
    clock_->timer.setInterval(1000);
    QObject::connect(&clock_->timer, &QTimer::timeout, [this] {
        if (clock_->timer.isActive() && OnTimer)
            OnTimer(this);
    });
}

TTimer::~TTimer() = default;

bool TTimer::Enabled() const { return clock_->timer.isActive(); }

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == Enabled())
        return;
    if (enabled)
        clock_->timer.start();
    else
        clock_->timer.stop();
}

int TTimer::Interval() const { return clock_->timer.interval(); }

void TTimer::SetInterval(int interval) { clock_->timer.setInterval(interval); }

