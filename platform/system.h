// The system clock and the run time's random generator.
#pragma once

#include <cstdint>

// Milliseconds since the system started.
std::uint32_t GetTickCount();

// A Mersenne Twister (MT19937); Random(n) draws from 0 to n - 1.
void RandSeed(std::uint32_t Seed);
std::int32_t Random(std::int32_t Range);
