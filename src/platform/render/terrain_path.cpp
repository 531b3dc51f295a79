/*
 * Keeps a ground path in local space and turns it into world-space quads for the fill and the edge
 * strip, and into the points of an edge collider. The setters that shape the geometry only mark
 * the mesh dirty; the rebuild waits until Draw or a quad getter needs it, and also runs when the
 * transform's world version has changed. The collider does not wait: new points or neighbours are
 * passed to it at once. Drawing culls twice, first the whole piece by its bounds, then its quads
 * along x.
 */
#include "platform/render/terrain_path.h"

#include <algorithm>

#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/render/sprite.h"
#include "platform/render/terrain_mesh.h"
#include "platform/render/texture.h"
#include "platform/render/world_renderer.h"

namespace platform {

namespace {
constexpr float kMinimumStep = 1e-4f;  // world units between consecutive path points along x

Vector2 MinOf(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vector2 MaxOf(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
}  // namespace

// Each point is compared with the last one kept, not the last one given, so after a step back
// points are dropped until x passes the kept one: x values 0, 2, 1, 1.5, 3 leave 0, 2, 3.
void TerrainPath::SetPoints(std::vector<Vector2> points) {
    _points.clear();
    for (const Vector2& p : points) {
        if (_points.empty() || p.x > _points.back().x + kMinimumStep) _points.push_back(p);
    }
    Invalidate();
    SyncCollider();
}

void TerrainPath::SetNeighbours(std::optional<Vector2> before, std::optional<Vector2> after) {
    _before = before;
    _after = after;
    Invalidate();
    SyncCollider();
}

// The collider holds only the path and its neighbours, so moving the bottom line needs no sync.
void TerrainPath::SetBottomY(float y) {
    _bottomY = y;
    Invalidate();
}

void TerrainPath::SetFillSprite(std::shared_ptr<Sprite> sprite) {
    _fillSprite = std::move(sprite);
    Invalidate();
}

void TerrainPath::SetFillTileSize(float worldUnits) {
    _fillTileSize = std::max(0.0f, worldUnits);
    Invalidate();
}

void TerrainPath::SetEdgeSprite(std::shared_ptr<Sprite> sprite) {
    _edgeSprite = std::move(sprite);
    Invalidate();
}

void TerrainPath::SetEdgeHeight(float worldUnits) {
    _edgeHeight = std::max(0.0f, worldUnits);
    Invalidate();
}

void TerrainPath::SetEdgeRaise(float worldUnits) {
    _edgeRaise = worldUnits;
    Invalidate();
}

const std::vector<TexturedVertex>& TerrainPath::FillQuads() {
    RebuildIfNeeded();
    return _fillQuads;
}

const std::vector<TexturedVertex>& TerrainPath::EdgeQuads() {
    RebuildIfNeeded();
    return _edgeQuads;
}

// The dirty flag starts out true, so the first call builds whatever the pose version is.
void TerrainPath::RebuildIfNeeded() {
    const Transform& transform = GetTransform();
    const std::uint64_t pose = transform.WorldVersion();
    if (!_meshDirty && pose == _builtPoseVersion) return;
    _meshDirty = false;
    _builtPoseVersion = pose;

    std::vector<Vector2> world;
    world.reserve(_points.size());
    for (const Vector2& p : _points) world.push_back(transform.TransformPoint(p));
    // Only y is used, taken at local x 0; this gives one level for the whole piece because the
    // object is not rotated.
    const float bottom = transform.TransformPoint({0.0f, _bottomY}).y;
    // The absolute value keeps the strip's thickness positive on an object flipped in y.
    const float scale = std::abs(transform.LossyScale().y);

    float tile = _fillTileSize;
    if (tile <= 0.0f) tile = _fillSprite ? _fillSprite->WorldSize().x : 2.56f;
    BuildTerrainFill(world, bottom, tile, _fillQuads);

    TerrainEdgeShape shape;
    shape.height = _edgeHeight * scale;
    shape.raise = _edgeRaise * scale;
    const Vector2 edgeSize = _edgeSprite ? _edgeSprite->WorldSize() : Vector2{};
    // Keeps the picture's proportions: a strip 0.5 high with a sprite of 4 by 1 repeats every 0.5
    // * 4 / 1 = 2 units. The test on y also prevents a division by zero when there is no sprite.
    shape.tileLength = edgeSize.y > 0.0f ? shape.height * edgeSize.x / edgeSize.y : shape.height * 4.0f;
    if (_before) shape.before = transform.TransformPoint(*_before);
    if (_after) shape.after = transform.TransformPoint(*_after);
    BuildTerrainEdge(world, shape, _edgeQuads);

    // Starts inside out so that the first vertex sets both corners. Without vertices it stays so,
    // but Draw returns before reading it.
    _boundsMin = Vector2{1e30f, 1e30f};
    _boundsMax = Vector2{-1e30f, -1e30f};
    for (const auto* quads : {&_fillQuads, &_edgeQuads}) {
        for (const TexturedVertex& v : *quads) {
            _boundsMin = MinOf(_boundsMin, v.position);
            _boundsMax = MaxOf(_boundsMax, v.position);
        }
    }
}

void TerrainPath::DrawVisible(DrawBatch& batch, const std::vector<TexturedVertex>& quads, const Sprite* sprite,
                              const Color& tint) {
    if (quads.empty() || tint.a <= 0.0f) return;
    const Texture* texture = sprite != nullptr ? sprite->texture.get() : nullptr;
    batch.UseTexture(texture);
    const VertexColor color = VertexColor::From(tint);
    const CameraView& view = batch.View();
    // Quads run left to right; send the visible run between the first and last visible quad.
    const float left = view.center.x - view.HalfExtent().x;
    const float right = view.center.x + view.HalfExtent().x;
    // These starting values leave first >= last when no quad is visible, so nothing is sent. If
    // only the second and fourth quads are visible, first is 4 and last 16, and the third goes
    // along with them.
    std::size_t first = quads.size();
    std::size_t last = 0;
    for (std::size_t q = 0; q + 3 < quads.size(); q += 4) {
        // Corners 0 and 3 form the left side, 1 and 2 the right; taking the outermost of each pair
        // tests a leaning quad at its full width.
        const float x0 = std::min(quads[q].position.x, quads[q + 3].position.x);
        const float x1 = std::max(quads[q + 1].position.x, quads[q + 2].position.x);
        if (x1 < left || x0 > right) continue;
        first = std::min(first, q);
        last = q + 4;
    }
    if (first < last) batch.AddQuads(std::span(quads).subspan(first, last - first), color);
}

void TerrainPath::Draw(DrawBatch& batch) {
    // Must come before the bounds test, since the bounds belong to the mesh built last.
    RebuildIfNeeded();
    if (_fillQuads.empty() && _edgeQuads.empty()) return;
    if (!batch.View().Overlaps(_boundsMin, _boundsMax)) return;
    DrawVisible(batch, _fillQuads, _fillSprite.get(), _fillTint);
    DrawVisible(batch, _edgeQuads, _edgeSprite.get(), _edgeTint);
}

void TerrainPath::OnCreate() {
    if (GetGameObject().Tag().empty()) GetGameObject().SetTag("Ground");
    if (_points.size() >= 2) SyncCollider();
}

void TerrainPath::OnEnable() { WorldRenderer::Current().Add(*this); }

void TerrainPath::OnDisable() {
    // Find, not Current, because Current would create a renderer just to remove something from it.
    if (WorldRenderer* renderer = WorldRenderer::Find()) renderer->Remove(*this);
}

void TerrainPath::SyncCollider() {
    GameObject& object = GetGameObject();
    if (object.Tag().empty()) object.SetTag("Ground");
    EdgeCollider2D* collider = object.GetComponent<EdgeCollider2D>();
    if (collider == nullptr) {
        if (_points.size() < 2) return;  // nothing to stand on yet
        collider = &object.AddComponent<EdgeCollider2D>();
    }
    // An existing collider is handed even a path that has shrunk below two points; that check only
    // decides whether to add one.
    collider->SetPoints(_points);
    collider->SetGhostVertices(_before, _after);
}

}  // namespace platform
