// The test build's clock, which a test may hold still, and its pixel buffers, which a test may run
// short, in place of the program's.
#include "platform/painting.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/ticks.h"

#include <chrono>
#include <optional>

namespace {

// Time comes from the steady clock, in milliseconds, unless a HeldClock is alive, and then from
// the value it last stored here. Pixel buffers are granted freely unless a PixelBufferShortage is
// alive. Both objects set state shared by the whole program when built and clear it when
// destroyed, so a second one of a kind would replace the first's.
std::optional<std::uint32_t> heldTime;

struct PixelBufferLimit {
    qsizetype largest;
    int count;
};
std::optional<PixelBufferLimit> bufferLimit;

}  // namespace

std::uint32_t GetTickCount()
{
    if (heldTime)
        return *heldTime;
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
}

bool PixelBufferAllowed(qsizetype pixels)
{
    if (!bufferLimit)
        return true;
    // A refusal uses up nothing: with count 2 and largest 100, a request for 200 fails and two of
    // 100 still pass.
    if (bufferLimit->count <= 0 || pixels > bufferLimit->largest)
        return false;
    --bufferLimit->count;
    return true;
}

HeldClock::HeldClock() { heldTime = now_; }

HeldClock::~HeldClock() { heldTime.reset(); }

void HeldClock::Advance(int milliseconds)
{
    now_ += std::uint32_t(milliseconds);
    heldTime = now_;
    // The held time must move first, because ticks are judged due by the clock as it stands now.
    DeliverDueTicks();
}

void HeldClock::Advance(TImage& image, int milliseconds)
{
    Advance(milliseconds);
    image.DeliverFrame();
}

PixelBufferShortage::PixelBufferShortage(long long largestPixels, int buffers)
{
    bufferLimit = PixelBufferLimit{qsizetype(largestPixels), buffers};
}

PixelBufferShortage::~PixelBufferShortage() { bufferLimit.reset(); }
