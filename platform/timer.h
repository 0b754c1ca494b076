// The timer, by the platform's clock.
#pragma once

#include "platform/classes.h"

#include <memory>

// Ticks every Interval milliseconds by the platform's clock while enabled, through the event loop.
class TTimer : public TObject {
public:
    TTimer();
    ~TTimer() override;
    bool Enabled() const;
    // Setting the value it already has changes nothing: a pending tick keeps its time.
    void SetEnabled(bool Enabled);
    int Interval() const;
    void SetInterval(int Interval);
    TNotifyEvent OnTimer;

private:
    friend void DeliverDueTicks();
    // Ticks when enabled and the interval has passed by the platform's clock.
    void TickIfDue();

    struct Clock;
    std::unique_ptr<Clock> clock_;
};
