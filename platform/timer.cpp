// The timer: an alarm of the platform's clock, ticking only while enabled.
#include "platform/timer.h"

#include "platform/handling.h"

TTimer::TTimer()
    : alarm_(NewAlarm([this] {
          if (enabled_ && OnTimer)
              Handle([this] { OnTimer(this); });
      }))
{
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled)
        alarm_->Start(interval_);
    else
        alarm_->Stop();
}
