// The tests' clock, in place of the program's: the system's clock until a test holds it still,
// and alarms that Qt's timers ring on it, or the test's Advance while it is held.
#include "platform/clock.h"
#include "platform/system.h"
#include "tests/support/testing.h"

#include <QTimer>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

std::optional<std::uint32_t> heldTime;

class HeldAlarm;
std::vector<HeldAlarm*> alarms;

class HeldAlarm : public TAlarm {
public:
    explicit HeldAlarm(std::function<void()> ring) : ring_(std::move(ring))
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (!heldTime)
                Ring();
        });
        alarms.push_back(this);
    }
    ~HeldAlarm() override { std::erase(alarms, this); }

    void Start(int interval) override
    {
        interval_ = interval;
        due_ = GetTickCount() + std::uint32_t(interval);
        active_ = true;
        timer_.start(interval);
    }
    void Stop() override
    {
        active_ = false;
        timer_.stop();
    }
    bool Active() const override { return active_; }

    void RingIfDue()
    {
        if (active_ && std::int32_t(GetTickCount() - due_) >= 0)
            Ring();
    }

private:
    // The ring may destroy the alarm.
    void Ring()
    {
        due_ = GetTickCount() + std::uint32_t(interval_);
        ring_();
    }

    std::function<void()> ring_;
    QTimer timer_;
    bool active_ = false;
    int interval_ = 0;
    std::uint32_t due_ = 0;
};

}  // namespace

std::uint32_t GetTickCount() { return heldTime ? *heldTime : SystemMilliseconds(); }

std::unique_ptr<TAlarm> NewAlarm(std::function<void()> Ring) { return std::make_unique<HeldAlarm>(std::move(Ring)); }

HeldClock::HeldClock() { heldTime = now_; }

HeldClock::~HeldClock() { heldTime.reset(); }

// A ring may create or destroy alarms.
void HeldClock::Advance(int milliseconds)
{
    now_ += std::uint32_t(milliseconds);
    heldTime = now_;
    const std::vector<HeldAlarm*> due = alarms;
    for (HeldAlarm* alarm : due)
        if (std::ranges::find(alarms, alarm) != alarms.end())
            alarm->RingIfDue();
}
