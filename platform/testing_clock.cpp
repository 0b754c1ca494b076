// The test build's clock, which a test may hold still, in place of the program's.
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/ticks.h"

#include <chrono>
#include <optional>

namespace {

std::optional<std::uint32_t> heldTime;

}  // namespace

std::uint32_t GetTickCount()
{
    if (heldTime)
        return *heldTime;
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
}

HeldClock::HeldClock() { heldTime = now_; }

HeldClock::~HeldClock() { heldTime.reset(); }

void HeldClock::Advance(int milliseconds)
{
    now_ += std::uint32_t(milliseconds);
    heldTime = now_;
    DeliverDueTicks();
}

void HeldClock::Advance(TImage& image, int milliseconds)
{
    Advance(milliseconds);
    image.DeliverFrame();
}
