// The run time's MT19937.
#include "platform/system.h"

#include <random>

namespace {

std::mt19937& Generator()
{
    static std::mt19937 generator;
    return generator;
}

}  // namespace

void RandSeed(std::uint32_t seed) { Generator().seed(seed); }

std::int32_t Random(std::int32_t range)
{
    // The high 32 bits of the 64-bit product scale the draw down: range 6 with draw 0x80000000
    // gives 3.
    return std::int32_t((std::uint64_t(Generator()()) * std::uint32_t(range)) >> 32);
}
