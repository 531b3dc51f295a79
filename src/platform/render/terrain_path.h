#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/render/draw_batch.h"
#include "platform/render/world_drawable.h"

namespace platform {

struct Sprite;

// A piece of ground: a path of points (local space, x increasing) becomes
//  - a filled body from the path down to the bottom line, the fill sprite repeated on a grid fixed
//    in the world, so neighbouring pieces continue each other's pattern;
//  - an edge strip along the top, following the path, the edge sprite repeated along its length
//    with the sprite's top row on the strip's top;
//  - a chain collider along the path: an EdgeCollider2D on the same object (added once the path
//    has two points, or the one already there), kept equal to the path and its neighbours; the
//    object is tagged "Ground" unless it already has a tag.
// The geometry is built once when the path, the sprites or the object's pose change, not per
// frame. Switching the object off removes it from drawing and from physics. Ground pieces are
// placed by position and scale; rotating them is not supported.
class TerrainPath final : public Component, public WorldDrawable {
public:
    /// The path in local space, world units, x increasing left to right.
    const std::vector<Vector2>& Points() const { return _points; }
    /// Sets the path; points whose x does not increase over the previous point's are dropped.
    void SetPoints(std::vector<Vector2> points);
    /// The neighbouring pieces' points just before the first and after the last point (local
    /// space), so the collider and the edge strip run on smoothly across the seam; none by default.
    void SetNeighbours(std::optional<Vector2> before, std::optional<Vector2> after);

    /// Local y of the fill's bottom line, world units; the path is meant to stay above it.
    float BottomY() const { return _bottomY; }
    void SetBottomY(float y);

    /// Picture repeated over the fill; without one the fill is plain FillTint.
    const std::shared_ptr<Sprite>& FillSprite() const { return _fillSprite; }
    void SetFillSprite(std::shared_ptr<Sprite> sprite);
    /// World units per repetition of the fill picture, both ways; 0 uses the sprite's natural width.
    float FillTileSize() const { return _fillTileSize; }
    void SetFillTileSize(float worldUnits);
    /// Tint of the fill (multiplied into the picture), white by default.
    const Color& FillTint() const { return _fillTint; }
    void SetFillTint(const Color& tint) { _fillTint = tint; }

    /// Picture repeated along the edge strip; without one the strip is plain EdgeTint.
    const std::shared_ptr<Sprite>& EdgeSprite() const { return _edgeSprite; }
    void SetEdgeSprite(std::shared_ptr<Sprite> sprite);
    /// Thickness of the edge strip across the path, world units; 0 draws no strip.
    float EdgeHeight() const { return _edgeHeight; }
    void SetEdgeHeight(float worldUnits);
    /// How far the strip's top lies above the path, world units (grass that pokes above the collider).
    float EdgeRaise() const { return _edgeRaise; }
    void SetEdgeRaise(float worldUnits);
    /// Tint of the edge strip, white by default.
    const Color& EdgeTint() const { return _edgeTint; }
    void SetEdgeTint(const Color& tint) { _edgeTint = tint; }

    /// Lower orders draw first (further back); equal orders draw in registration order.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    /// The fill's quads in world units, four corners each (built on demand).
    const std::vector<TexturedVertex>& FillQuads();
    /// The edge strip's quads in world units, four corners each (built on demand).
    const std::vector<TexturedVertex>& EdgeQuads();

    int DrawOrder() const override { return _sortingOrder; }
    void Draw(DrawBatch& batch) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Invalidate() { _meshDirty = true; }
    void RebuildIfNeeded();
    void SyncCollider();
    static void DrawVisible(DrawBatch& batch, const std::vector<TexturedVertex>& quads, const Sprite* sprite,
                            const Color& tint);

    std::vector<Vector2> _points;
    std::optional<Vector2> _before;
    std::optional<Vector2> _after;
    float _bottomY = -10.0f;
    std::shared_ptr<Sprite> _fillSprite;
    float _fillTileSize = 0.0f;
    Color _fillTint = Color::White();
    std::shared_ptr<Sprite> _edgeSprite;
    float _edgeHeight = 0.5f;
    float _edgeRaise = 0.0f;
    Color _edgeTint = Color::White();
    int _sortingOrder = 0;

    std::vector<TexturedVertex> _fillQuads;
    std::vector<TexturedVertex> _edgeQuads;
    Vector2 _boundsMin;
    Vector2 _boundsMax;
    bool _meshDirty = true;
    std::uint64_t _builtPoseVersion = 0;
};

}  // namespace platform
