// The clock that the timers and the image control's frames go by, and the alarms that wake them
// through the event loop. The program links the system's clock; the tests link one of their own,
// which they may hold still and move on by hand.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// The system's monotonic clock in milliseconds, which on Linux counts from boot.
std::uint32_t SystemMilliseconds();

// Rings once Interval milliseconds have passed by the clock since it was started, and again every
// Interval after that, until stopped; each ring comes through the event loop.
class TAlarm {
public:
    virtual ~TAlarm() = default;
    virtual void Start(int Interval) = 0;
    virtual void Stop() = 0;
    virtual bool Active() const = 0;
};

std::unique_ptr<TAlarm> NewAlarm(std::function<void()> Ring);
