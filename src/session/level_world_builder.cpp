#include "session/level_world_builder.h"

#include <algorithm>
#include <string>

#include "platform/objects/game_object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "session/collision_layers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/terrain_path.h"
#include "platform/scenes/scene.h"
#include "session/level_definition.h"
#include "session/pickup_builder.h"
#include "session/scenery_theme.h"
#include "session/terrain_controller.h"
#include "vehicle/bg_ratio_fitter.h"
#include "vehicle/bg_controller.h"
#include "vehicle/parallax_layer.h"

namespace rr {

namespace {

using platform::GameObject;
using platform::Vector2;

CameraController& BuildCamera(platform::Scene& scene, const LevelDefinition& level,
                              const LevelWorldOptions& options) {
    GameObject& object = scene.CreateObject("Main Camera");
    object.GetTransform().SetPosition({level.Start.x, level.Start.y, options.CameraZ});
    auto& camera = object.AddComponent<platform::Camera>();
    camera.SetSize(options.Zoom.MinSize);
    camera.SetBackgroundColor(level.SkyColor);
    return object.AddComponent<CameraController>(&camera, options.Zoom);
}

// A picture drawn at a fixed world size (its height given), keeping its own aspect.
platform::SpriteRenderer& Picture(GameObject& object, const std::string& path, float height, int order) {
    auto& renderer = object.AddComponent<platform::SpriteRenderer>(platform::Sprite::Load(path));
    renderer.SetSortingOrder(order);
    if (const auto& sprite = renderer.GetSprite(); sprite != nullptr && sprite->size.y > 0.0f) {
        renderer.SetSize(Vector2{height * sprite->size.x / sprite->size.y, height});
    }
    return renderer;
}

// The sky fills the view at the widest zoom (scale 1); the camera scales it with the zoom. The
// side decorations sit just outside the 16:9 picture, where only wider screens see them.
BgController& BuildBackground(platform::Scene& scene, const LevelDefinition& level,
                              const LevelWorldOptions& options) {
    const float height = 2.0f * options.Zoom.MaxSize;
    GameObject& root = scene.CreateObject("Background");
    const float scale = options.Zoom.MinSize / options.Zoom.MaxSize;
    root.GetTransform().SetPosition({level.Start.x, level.Start.y, 0.0f});
    root.GetTransform().SetLocalScale({scale, scale, scale});

    const platform::SpriteRenderer& sky =
        Picture(root.CreateChild("Picture"), level.Background, height, kBackgroundSortingOrder);
    const float skyHalfWidth = sky.Size().x * 0.5f;

    GameObject* ears[2] = {nullptr, nullptr};
    if (!level.BackgroundSide.empty()) {
        for (int side = 0; side < 2; ++side) {
            GameObject& ear = root.CreateChild(side == 0 ? "LeftEar" : "RightEar");
            const platform::SpriteRenderer& picture =
                Picture(ear, level.BackgroundSide, height, kBackgroundSideSortingOrder);
            const float offset = skyHalfWidth + picture.Size().x * 0.5f;
            ear.GetTransform().SetLocalPosition({side == 0 ? -offset : offset, 0.0f, 0.0f});
            ears[side] = &ear;
        }
    }
    root.AddComponent<BgAspectRationFitter>(ears[0], ears[1]);
    return root.AddComponent<BgController>();
}

// The level's scenery bands, farthest first, between the background and the ground. Each is one
// picture repeated as a few tiles (enough for the widest view), so a band costs a handful of draws.
void BuildScenery(platform::Scene& scene, const LevelDefinition& level, const LevelWorldOptions& options,
                  platform::Camera& camera) {
    const std::string name = SceneryThemeName(level);
    if (name.empty()) return;
    const std::optional<SceneryTheme> theme = SceneryTheme::Load(name);
    if (!theme) return;
    const float widestView = 2.0f * options.Zoom.MaxSize * kWidestScreenAspect;
    for (std::size_t i = 0; i < theme->Layers.size(); ++i) {
        const SceneryLayerDefinition& layer = theme->Layers[i];
        const std::shared_ptr<platform::Sprite> picture = platform::Sprite::Load(layer.Sprite);
        if (picture == nullptr || picture->size.y <= 0.0f) continue;
        const Vector2 tile{layer.Height * picture->size.x / picture->size.y, layer.Height};
        GameObject& band = scene.CreateObject("Scenery_" + std::to_string(i));
        std::vector<platform::Transform*> tiles;
        for (int t = 0; t < ParallaxLayer::TilesToCover(widestView, tile.x); ++t) {
            GameObject& object = band.CreateChild("Tile_" + std::to_string(t));
            auto& renderer = object.AddComponent<platform::SpriteRenderer>(picture);
            renderer.SetSize(tile);
            renderer.SetSortingOrder(kScenerySortingOrder + static_cast<int>(i));
            tiles.push_back(&object.GetTransform());
        }
        auto& parallax = band.AddComponent<ParallaxLayer>(&camera, std::move(tiles), tile.x);
        parallax.Fraction = layer.Fraction;
        parallax.OffsetY = layer.OffsetY;
        parallax.ReferenceSize = options.Zoom.MinSize;
        parallax.Follow();
    }
}

// One piece of ground: the points (world coordinates) made local to the piece at x, with the
// level's fill and edge pictures, tagged "Ground". before/after are the neighbours' ghost points.
platform::TerrainPath& BuildGroundPiece(GameObject& parent, const std::string& name, const LevelDefinition& level,
                                        float x, const std::vector<Vector2>& worldPoints,
                                        std::optional<Vector2> before, std::optional<Vector2> after) {
    GameObject& object = parent.CreateChild(name);
    object.SetTag("Ground");
    object.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
    const auto local = [x](Vector2 world) { return Vector2{world.x - x, world.y}; };
    std::vector<Vector2> points;
    points.reserve(worldPoints.size());
    for (const Vector2& p : worldPoints) points.push_back(local(p));

    // The ground piece's chain collider, made before the path so it carries the level's surface.
    auto& collider = object.AddComponent<platform::EdgeCollider2D>();
    platform::PhysicsMaterial2D ground = collider.Material();
    ground.Friction = level.GroundFriction;
    collider.SetMaterial(ground);
    auto& path = object.AddComponent<platform::TerrainPath>();
    path.SetPoints(std::move(points));
    path.SetNeighbours(before ? std::optional<Vector2>(local(*before)) : std::nullopt,
                       after ? std::optional<Vector2>(local(*after)) : std::nullopt);
    path.SetBottomY(level.BottomY);
    path.SetFillSprite(platform::Sprite::Load(level.GroundFill));
    path.SetFillTileSize(kGroundFillTile);
    path.SetEdgeSprite(platform::Sprite::Load(level.GroundEdge));
    path.SetEdgeHeight(level.EdgeHeight);
    path.SetSortingOrder(kGroundSortingOrder);
    return path;
}

platform::TerrainPath& BuildChunk(GameObject& parent, const LevelDefinition& level, std::size_t index) {
    const LevelChunkDefinition& chunk = level.Chunks[index];
    std::optional<Vector2> before;
    std::optional<Vector2> after;
    // The first and last chunks meet the flat aprons (BuildAprons).
    before = Vector2{chunk.Points.front().x - kApronStep, chunk.Points.front().y};
    after = Vector2{chunk.Points.back().x + kApronStep, chunk.Points.back().y};
    if (index > 0) {
        const auto& previous = level.Chunks[index - 1].Points;
        before = previous[previous.size() - 2];
    }
    if (index + 1 < level.Chunks.size()) after = level.Chunks[index + 1].Points[1];
    platform::TerrainPath& path =
        BuildGroundPiece(parent, "Chunk_" + std::to_string(index), level, chunk.X, chunk.Points, before, after);
    path.GetGameObject().SetActive(false);  // the terrain controller switches chunks on as the camera nears them
    return path;
}

// Level ground going on flat from `from` over `length` world units in `direction` (-1 back, +1 on).
std::vector<Vector2> FlatGround(Vector2 from, float length, float direction) {
    std::vector<Vector2> points;
    for (float d = 0.0f; d <= length + 1e-3f; d += kApronStep) points.push_back({from.x + direction * d, from.y});
    if (direction < 0.0f) std::reverse(points.begin(), points.end());
    return points;
}

// Ground behind the start (always there, the rear wall keeps the car off it) and past the level's
// last chunk (streamed like a chunk, with an end wall the car cannot pass), so no view of a run
// ever reaches the end of the world.
platform::TerrainPath* BuildAprons(GameObject& terrain, const LevelDefinition& level) {
    if (level.Chunks.empty()) return nullptr;
    const std::vector<Vector2>& first = level.Chunks.front().Points;
    const std::vector<Vector2>& last = level.Chunks.back().Points;
    const std::vector<Vector2> lead = FlatGround(first.front(), kLeadApronLength, -1.0f);
    BuildGroundPiece(terrain, "GroundLead", level, lead.front().x, lead, std::nullopt, first[1]);
    const std::vector<Vector2> tail = FlatGround(last.back(), kTailApronLength, 1.0f);
    platform::TerrainPath& piece =
        BuildGroundPiece(terrain, "GroundTail", level, tail.front().x, tail, last[last.size() - 2], std::nullopt);
    auto& wall = piece.GetGameObject().AddComponent<platform::BoxCollider2D>();
    wall.SetSize({1.0f, kBoundHeight});
    wall.SetOffset({kTailApronLength - kEndWallInset + 0.5f, kBoundHeight * 0.5f - 50.0f});
    piece.GetGameObject().SetActive(false);
    return &piece;
}

// The chunk a pickup at world x belongs to: the last one starting at or before it.
std::size_t ChunkIndexAt(const LevelDefinition& level, float x) {
    std::size_t index = 0;
    for (std::size_t i = 0; i < level.Chunks.size() && level.Chunks[i].X <= x; ++i) index = i;
    return index;
}

GameObject& BuildBound(platform::Scene& scene, const LevelDefinition& level) {
    GameObject& bound = scene.CreateObject("Bound");
    const float x = level.Chunks.empty() ? 0.0f : level.Chunks.front().X;
    bound.GetTransform().SetPosition({x, 0.0f, 0.0f});
    // The wall's right face is the bound's x.
    auto& wall = bound.AddComponent<platform::BoxCollider2D>();
    wall.SetSize({1.0f, kBoundHeight});
    wall.SetOffset({-0.5f, kBoundHeight * 0.5f - 50.0f});
    return bound;
}

}  // namespace

LevelWorld BuildLevelWorld(platform::Scene& scene, const LevelDefinition& level,
                           const LevelWorldOptions& options) {
    platform::PhysicsWorld::Current().SetGravity({0.0f, level.Gravity});
    layers::ConfigureCollisionLayers();

    LevelWorld world;
    world.Camera = &BuildCamera(scene, level, options);
    world.Background = &BuildBackground(scene, level, options);
    if (auto* camera = world.Camera->GetComponent<platform::Camera>()) BuildScenery(scene, level, options, *camera);
    world.Bound = &BuildBound(scene, level);

    GameObject& terrainObject = scene.CreateObject("Terrain");
    std::vector<platform::TerrainPath*> chunks;
    for (std::size_t i = 0; i < level.Chunks.size(); ++i)
        chunks.push_back(&BuildChunk(terrainObject, level, i));
    if (platform::TerrainPath* tail = BuildAprons(terrainObject, level)) chunks.push_back(tail);
    if (!chunks.empty()) {
        for (const LevelCoinDefinition& coin : level.Coins) {
            const std::size_t i = ChunkIndexAt(level, coin.X);
            BuildCoin(chunks[i]->GetGameObject(), {coin.X - level.Chunks[i].X, coin.Y}, coin.Value);
        }
        for (const LevelFuelDefinition& fuel : level.Fuel) {
            const std::size_t i = ChunkIndexAt(level, fuel.X);
            BuildFuelCanister(chunks[i]->GetGameObject(), {fuel.X - level.Chunks[i].X, fuel.Y});
        }
    }

    auto& terrain = terrainObject.AddComponent<TerrainController>();
    terrain.Chunks = std::move(chunks);
    terrain.Bound = &world.Bound->GetTransform();
    terrain.TestMode = options.TestMode;
    terrain.CarTestPosition = options.CarTestPosition;
    world.Terrain = &terrain;

    world.StartPosition = {level.Start.x, level.Start.y, 0.0f};
    world.FinishPosition = {level.Finish.x, level.Finish.y, 0.0f};
    world.DustColor = level.DustColor;
    return world;
}

}  // namespace rr
