/*
 * Turns a sprite into one textured quad in world space. WorldCorners combines the transform, the
 * pivot and Size into four corners; Draw tests their bounds against the batch's view, then adds
 * the quad with its texture coordinates and tint. Enabling and disabling the component adds it to
 * and removes it from the WorldRenderer.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/transform.h"
#include "platform/render/draw_batch.h"
#include "platform/render/sprite.h"
#include "platform/render/world_renderer.h"

namespace platform {

// The override wins even without a sprite; with neither, the size is zero.
Vector2 SpriteRenderer::Size() const {
    if (_size) return *_size;
    return _sprite ? _sprite->WorldSize() : Vector2{};
}

void SpriteRenderer::WorldCorners(Vector2 (&corners)[4]) const {
    const Transform& transform = GetTransform();
    const Vector2 size = Size();
    const Vector2 pivot = _sprite ? _sprite->pivot : Vector2{0.5f, 0.5f};
    const Vector3 scale = transform.LossyScale();
    const float radians = transform.Rotation() * kDegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vector2 origin = transform.Position().XY();
    // Edges are measured from the pivot: with pivot 0.25, width 4 and scale 2, left is -2 and
    // right is 6. A negative scale swaps the sides and so mirrors the picture.
    const float left = -pivot.x * size.x * scale.x;
    const float right = (1.0f - pivot.x) * size.x * scale.x;
    const float bottom = -pivot.y * size.y * scale.y;
    const float top = (1.0f - pivot.y) * size.y * scale.y;
    const Vector2 local[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    for (int i = 0; i < 4; ++i) {
        // Turns counterclockwise for positive angles: at 90 degrees (1, 0) becomes (0, 1). Scaling
        // comes first, so it follows the sprite's own axes.
        corners[i] = origin + Vector2{local[i].x * c - local[i].y * s, local[i].x * s + local[i].y * c};
    }
}

void SpriteRenderer::Draw(DrawBatch& batch) {
    if (!_sprite || !_sprite->texture || _color.a <= 0.0f) return;
    Vector2 corners[4];
    WorldCorners(corners);
    // The bounds enclose the rotated quad, so a tilted sprite may pass the view test while just
    // outside it.
    Vector2 min = corners[0];
    Vector2 max = corners[0];
    for (const Vector2& p : corners) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    if (!batch.View().Overlaps(min, max)) return;
    const float u0 = _flipX ? 1.0f : 0.0f;
    const float u1 = 1.0f - u0;
    // Texture v runs downwards, so the bottom corners get 1 unless flipped. Flips swap only these
    // coordinates; the corners stay put.
    const float vBottom = _flipY ? 0.0f : 1.0f;
    const float vTop = 1.0f - vBottom;
    const TexturedVertex quad[4] = {{corners[0], {u0, vBottom}},
                                    {corners[1], {u1, vBottom}},
                                    {corners[2], {u1, vTop}},
                                    {corners[3], {u0, vTop}}};
    batch.UseTexture(_sprite->texture.get());
    batch.AddQuad(quad, VertexColor::From(_color));
}

void SpriteRenderer::OnEnable() { WorldRenderer::Current().Add(*this); }

void SpriteRenderer::OnDisable() {
    // Find may give null, and then there is nothing to be removed from.
    if (WorldRenderer* renderer = WorldRenderer::Find()) renderer->Remove(*this);
}

}  // namespace platform
