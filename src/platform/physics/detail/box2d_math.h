#pragma once

// Internal to the physics facility: conversions between the platform's and Box2D's math types.

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/math.h"

namespace platform::detail {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// The frame of a body: where its origin is and how it is turned (radians).
struct BodyFrame {
    Vector2 position;   // world units
    float angle = 0.0f; // radians

    /// A world point in this frame.
    b2Vec2 ToLocal(Vector2 world) const {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const Vector2 d = world - position;
        return {c * d.x + s * d.y, -s * d.x + c * d.y};
    }
};

}  // namespace platform::detail
