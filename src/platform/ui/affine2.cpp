/*
 * Builds, chains and inverts 2-D affine maps held as two mapped axes plus a translation.
 */
#include "platform/ui/affine2.h"

#include <cmath>

namespace platform::ui {

Affine2 Affine2::TranslateRotateScale(Vector2 t, float degrees, Vector2 scale) {
    float cosine = 1.0f;
    float sine = 0.0f;
    if (degrees != 0.0f) {
        const float radians = degrees * kDegreesToRadians;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    // The scale multiplies whole columns, so it acts along the node's own axes before the
    // rotation.
    return {cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, t.x, t.y};
}

Affine2 Affine2::operator*(const Affine2& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

std::optional<Affine2> Affine2::Inverse() const {
    const float det = a * d - b * c;
    // The determinant is the area factor; near zero, the division below would blow up.
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const float inv = 1.0f / det;
    const float ia = d * inv;
    const float ib = -b * inv;
    const float ic = -c * inv;
    const float id = a * inv;
    // Undoes the translation in the inverse's units: scale 2 with tx 10 gives scale 0.5 with tx
    // -5.
    return Affine2{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace platform::ui
