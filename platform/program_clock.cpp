// The program's clock; the test build links its own, which a test may hold still.
#include "platform/system.h"

#include <chrono>

// The monotonic clock, which on Linux counts from boot.
std::uint32_t GetTickCount()
{
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
}
