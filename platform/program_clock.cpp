// The program's clock: the system's monotonic clock, and alarms that Qt's timers ring.
#include "platform/clock.h"
#include "platform/system.h"

#include <QTimer>

// Hands out milliseconds as a 32-bit count, which wraps after about 49.7 days, so spans need
// unsigned subtraction; alarms ring from Qt's event loop.
std::uint32_t GetTickCount() { return SystemMilliseconds(); }

namespace {

class TimerAlarm : public TAlarm {
public:
    explicit TimerAlarm(std::function<void()> ring)
    {
        // Qt's default coarse timers may ring up to 5% early or late.
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, std::move(ring));
    }
    // Rings every 'interval' milliseconds until Stop, not once; a call while active restarts the
    // wait.
    void Start(int interval) override { timer_.start(interval); }
    void Stop() override { timer_.stop(); }
    bool Active() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

}  // namespace

std::unique_ptr<TAlarm> NewAlarm(std::function<void()> Ring) { return std::make_unique<TimerAlarm>(std::move(Ring)); }
