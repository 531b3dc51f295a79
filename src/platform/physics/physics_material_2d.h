#pragma once

namespace platform {

// How a collider's surface meets another. Two touching surfaces mix their frictions as
// sqrt(a × b) and their bouncinesses as max(a, b).
struct PhysicsMaterial2D {
    float Friction = 0.4f;    ///< Coulomb friction coefficient, 0 (ice) and up, usually at most 1
    float Bounciness = 0.0f;  ///< restitution: 0 does not bounce, 1 bounces back at full speed
};

}  // namespace platform
