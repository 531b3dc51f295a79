/*
 * Draws uniform numbers from one process-wide generator, created on first use and shared by both
 * Range overloads, so each draw advances the same sequence.
 */
#include "platform/core/random.h"

#include <chrono>
#include <random>

namespace platform {

namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}
}  // namespace

int Random::Range(int min, int maxInclusive) {
    // The distribution requires min <= max, so a reversed range returns min without drawing.
    if (maxInclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxInclusive)(Generator());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(Generator());
}

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

}  // namespace platform
