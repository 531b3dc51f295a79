#pragma once

#include <optional>

#include "platform/core/math.h"

namespace platform::ui {

// A 2-D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty). Composes the translation, rotation and
// scale of interface nodes from a node's own frame to its canvas.
struct Affine2 {
    float a = 1.0f;   ///< x of the mapped x axis
    float b = 0.0f;   ///< y of the mapped x axis
    float c = 0.0f;   ///< x of the mapped y axis
    float d = 1.0f;   ///< y of the mapped y axis
    float tx = 0.0f;  ///< translation along x, in the target's units
    float ty = 0.0f;  ///< translation along y, in the target's units

    /// Translation by t, then nothing else.
    static Affine2 Translation(Vector2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    /// Scale, then a counter-clockwise rotation in degrees, then a translation.
    static Affine2 TranslateRotateScale(Vector2 t, float degrees, Vector2 scale);

    /// The map of a point.
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The map of a direction (no translation).
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// This map after `inner`: (this * inner).Apply(p) == Apply(inner.Apply(p)).
    Affine2 operator*(const Affine2& inner) const;
    /// The inverse map; none when the map squashes the plane (a scale of zero).
    std::optional<Affine2> Inverse() const;
    /// True without rotation or shear (only scale and translation).
    bool IsAxisAligned() const { return b == 0.0f && c == 0.0f; }
};

}  // namespace platform::ui
