// The timer, by the platform's clock.
#pragma once

#include "platform/classes.h"
#include "platform/clock.h"

#include <memory>

// Ticks every Interval milliseconds by the platform's clock while enabled, through the event loop.
class TTimer : public TObject {
public:
    TTimer();
    bool Enabled() const { return enabled_; }
    // Setting the value it already has changes nothing: a pending tick keeps its time.
    void SetEnabled(bool Enabled);
    int Interval() const { return interval_; }
    TNotifyEvent OnTimer;

private:
    bool enabled_ = false;
    int interval_ = 1000;
    std::unique_ptr<TAlarm> alarm_;
};
