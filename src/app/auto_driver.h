#pragma once

#include <cstdint>

namespace rr {

enum class Pedal;
struct LevelDefinition;

// How one simulated careful driver reacts; a seed picks one within the range a person shows.
struct AutoDriverTraits {
    float NoseUpLimit = 65.0f;  ///< degrees above level past which a rising nose lets the gas off on the ground
    float TippingAngle = 85.0f; ///< degrees: the gas stays off above this, rising or not
    float AirLevelBand = 10.0f; ///< degrees of nose-up in the air tolerated before braking to level
    float FlightSeconds = 0.3f; ///< seconds off the ground before it counts as a flight, not a bounce
    float FlightHeight = 1.8f;  ///< world units of the body above the ground that only a flight reaches
    int ReactionFrames = 6;     ///< frames between two looks at the car (60 frames a second)
};

/// Height of a level's ground line at world x (linear between its points; the nearest end outside).
float GroundHeightAt(const LevelDefinition& level, float x);

/// The traits of the driver with this seed (the same seed, the same driver).
AutoDriverTraits AutoDriverTraitsForSeed(std::uint32_t seed);

// What the driver sees of the car at one look.
struct CarAttitude {
    float NoseAngle = 0.0f;  ///< body rotation, degrees, counter-clockwise positive (nose up), -180..180
    float NoseSpeed = 0.0f;  ///< body rotation speed, degrees per second, positive while the nose rises
    float AirSeconds = 0.0f; ///< game seconds since the car last touched ground (0 on the ground)
    float Height = 0.0f;     ///< body origin above the ground line straight below it, world units
};

/// The pedal a careful driver holds next: in a flight the brake tips the nose down while it points
/// up past the band (a short bounce off a bump is driven through as on the ground); on the ground the gas comes off while the nose is past the limit and still
/// rising, or past the tipping angle; otherwise the gas is held.
Pedal AutoDriverPedal(const AutoDriverTraits& traits, const CarAttitude& car);

}  // namespace rr
