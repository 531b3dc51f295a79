#pragma once

#include <memory>
#include <optional>

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/render/world_drawable.h"

namespace platform {

struct Sprite;

// Draws a sprite at its object's world position, rotation and scale, about the sprite's pivot.
// Its size is the sprite's natural size (at the sprite's pixels per unit, 100 by default) unless
// overridden; the colour tints the picture and its alpha fades it.
class SpriteRenderer final : public Component, public WorldDrawable {
public:
    SpriteRenderer() = default;
    /// A renderer showing this sprite.
    explicit SpriteRenderer(std::shared_ptr<Sprite> sprite) : _sprite(std::move(sprite)) {}

    /// The picture drawn; nothing is drawn without one.
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }

    /// Tint multiplied into the picture, with its opacity (alpha 0 draws nothing); white by default.
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    /// The tint's opacity alone, 0 (invisible) to 1 (opaque); for fades.
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    /// Lower orders draw first (further back); equal orders draw in registration order.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    /// Mirrors the picture left to right (about the pivot), without touching the transform.
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    /// Mirrors the picture top to bottom (about the pivot).
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    /// Drawn size before the object's scale, in world units: the override or the sprite's natural size.
    Vector2 Size() const;
    /// Overrides the drawn size, in world units; nullopt goes back to the natural size.
    void SetSize(std::optional<Vector2> size) { _size = size; }

    /// The four corners drawn this frame (bottom-left, bottom-right, top-right, top-left), world units.
    void WorldCorners(Vector2 (&corners)[4]) const;

    int DrawOrder() const override { return _sortingOrder; }
    void Draw(DrawBatch& batch) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<Sprite> _sprite;
    Color _color = Color::White();
    int _sortingOrder = 0;
    bool _flipX = false;
    bool _flipY = false;
    std::optional<Vector2> _size;
};

}  // namespace platform
