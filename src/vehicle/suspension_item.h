#pragma once

namespace rr {

// One spring per axle of a suspension variant.
struct SuspensionItem {
    float DampingRatio = 0.5f;  ///< ratio of critical damping of the wheel-joint spring
    float Frequency = 7.0f;     ///< spring frequency, hertz
    float AnchorY = 0.0f;       ///< y of the wheel joint's anchor on the car body, world units (body space)
};

}  // namespace rr
