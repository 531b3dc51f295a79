#pragma once

#include <cstdint>

namespace platform {

// The platform's source of randomness; seeded from the clock unless a seed is set (tests).
class Random {
public:
    /// A uniform integer from min to max, both ends included.
    static int Range(int min, int maxInclusive);
    /// A uniform float in [min, max).
    static float Range(float min, float max);
    /// Makes the sequence repeatable.
    static void Seed(std::uint64_t seed);
};

}  // namespace platform
