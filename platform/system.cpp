// The run time's MT19937, and the system's clock.
#include "platform/clock.h"
#include "platform/system.h"

#include <chrono>
#include <random>

namespace {

// Keeps one MT19937 for the whole program, at its default seed until RandSeed sets another, and
// reads the steady clock.
std::mt19937& Generator()
{
    static std::mt19937 generator;
    return generator;
}

}  // namespace

void RandSeed(std::uint32_t seed) { Generator().seed(seed); }

std::int32_t Random(std::int32_t range)
{
    // Takes the high half of the product: range 8 and draw 0x80000000 give 4, never 8.
    return std::int32_t((std::uint64_t(Generator()()) * std::uint32_t(range)) >> 32);
}

std::uint32_t SystemMilliseconds()
{
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
}
