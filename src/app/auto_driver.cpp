#include "app/auto_driver.h"

#include "app/pedal_script.h"
#include "session/level_definition.h"

namespace rr {

namespace {
// SplitMix32-style mixing: the same seed gives the same numbers on every machine and compiler,
// which the standard distributions do not promise.
std::uint32_t Mix(std::uint32_t x) {
    x += 0x9e3779b9u;
    x = (x ^ (x >> 16)) * 0x85ebca6bu;
    x = (x ^ (x >> 13)) * 0xc2b2ae35u;
    return x ^ (x >> 16);
}

constexpr float kStillNoseSpeed = 5.0f;  // degrees per second a nose may drift without rising

float Unit(std::uint32_t bits) {
    return static_cast<float>(bits >> 8) / static_cast<float>(1u << 24);
}
}  // namespace

AutoDriverTraits AutoDriverTraitsForSeed(std::uint32_t seed) {
    const std::uint32_t a = Mix(seed);
    const std::uint32_t b = Mix(a);
    const std::uint32_t c = Mix(b);
    AutoDriverTraits traits;
    traits.NoseUpLimit = 60.0f + 10.0f * Unit(a);
    traits.TippingAngle = traits.NoseUpLimit + 20.0f;
    traits.AirLevelBand = 6.0f + 8.0f * Unit(b);
    traits.ReactionFrames = 4 + static_cast<int>(c % 6u);  // about 70 to 150 ms
    traits.FlightSeconds = 0.25f + 0.1f * Unit(Mix(c));
    return traits;
}

float GroundHeightAt(const LevelDefinition& level, float x) {
    const platform::Vector2* previous = nullptr;
    for (const LevelChunkDefinition& chunk : level.Chunks) {
        for (const platform::Vector2& point : chunk.Points) {
            if (point.x >= x) {
                if (previous == nullptr || point.x <= previous->x) return point.y;
                const float t = (x - previous->x) / (point.x - previous->x);
                return previous->y + (point.y - previous->y) * t;
            }
            previous = &point;
        }
    }
    return previous != nullptr ? previous->y : 0.0f;
}

Pedal AutoDriverPedal(const AutoDriverTraits& traits, const CarAttitude& car) {
    // The wheels' contact flags can drop for a while where two ground pieces meet, so a car
    // crawling up a slope may read as airborne: a person sees the gap under the car as well.
    const bool flying = car.AirSeconds >= traits.FlightSeconds && car.Height >= traits.FlightHeight;
    if (flying) return car.NoseAngle > traits.AirLevelBand ? Pedal::Brake : Pedal::Gas;
    const bool rising = car.NoseSpeed > kStillNoseSpeed;
    if ((car.NoseAngle > traits.NoseUpLimit && rising) || car.NoseAngle > traits.TippingAngle) return Pedal::Idle;
    return Pedal::Gas;
}

}  // namespace rr
