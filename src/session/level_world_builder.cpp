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
#include "session/terrain_controller.h"
#include "vehicle/bg_ratio_fitter.h"
#include "vehicle/bg_controller.h"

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

platform::TerrainPath& BuildChunk(GameObject& parent, const LevelDefinition& level, std::size_t index) {
    const LevelChunkDefinition& chunk = level.Chunks[index];
    GameObject& object = parent.CreateChild("Chunk_" + std::to_string(index));
    object.SetActive(false);  // the terrain controller switches chunks on as the camera nears them
    object.SetTag("Ground");
    object.GetTransform().SetLocalPosition({chunk.X, 0.0f, 0.0f});

    const auto local = [&chunk](Vector2 world) { return Vector2{world.x - chunk.X, world.y}; };
    std::vector<Vector2> points;
    points.reserve(chunk.Points.size());
    for (const Vector2& p : chunk.Points) points.push_back(local(p));

    // The ground piece's chain collider, made before the path so it carries the level's surface.
    auto& collider = object.AddComponent<platform::EdgeCollider2D>();
    platform::PhysicsMaterial2D ground = collider.Material();
    ground.Friction = level.GroundFriction;
    collider.SetMaterial(ground);
    auto& path = object.AddComponent<platform::TerrainPath>();
    path.SetPoints(std::move(points));
    std::optional<Vector2> before;
    std::optional<Vector2> after;
    if (index > 0) {
        const auto& previous = level.Chunks[index - 1].Points;
        before = local(previous[previous.size() - 2]);
    }
    if (index + 1 < level.Chunks.size()) after = local(level.Chunks[index + 1].Points[1]);
    path.SetNeighbours(before, after);
    path.SetBottomY(level.BottomY);
    path.SetFillSprite(platform::Sprite::Load(level.GroundFill));
    path.SetFillTileSize(kGroundFillTile);
    path.SetEdgeSprite(platform::Sprite::Load(level.GroundEdge));
    path.SetEdgeHeight(level.EdgeHeight);
    path.SetSortingOrder(kGroundSortingOrder);
    return path;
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
    world.Bound = &BuildBound(scene, level);

    GameObject& terrainObject = scene.CreateObject("Terrain");
    std::vector<platform::TerrainPath*> chunks;
    for (std::size_t i = 0; i < level.Chunks.size(); ++i)
        chunks.push_back(&BuildChunk(terrainObject, level, i));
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
