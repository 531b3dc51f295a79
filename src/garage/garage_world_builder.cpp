/*
 * Creates the garage's world objects: the camera, the fitted background picture, the floor under
 * the turntable and the spawn point above it. All of them take their measures from
 * GarageWorldLayout, so picture, floor and cars agree on one turntable point. The returned struct
 * holds plain pointers to the camera and the spawn object, which the scene owns.
 */
#include "garage/garage_world_builder.h"

#include "garage/garage_background_fitter.h"
#include "platform/objects/game_object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scenes/scene.h"

namespace rr {

namespace {
constexpr const char* kBackgroundSprite = "Sprites/UI/garage_background";
constexpr int kBackgroundSortingOrder = -100;  // behind everything of the cars
// Puts the camera in front of the plane z = 0, where the picture, the floor and the spawn point
// lie.
constexpr float kCameraDepth = -10.0f;
constexpr platform::PhysicsMaterial2D kFloorMaterial{1.0f, 0.0f};  // rubber on the turntable's mat
}  // namespace

GarageWorld BuildGarageWorld(platform::Scene& scene) {
    using Layout = GarageWorldLayout;
    GarageWorld world;

    platform::GameObject& cameraObject = scene.CreateObject("GarageCamera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, kCameraDepth});
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    camera.SetSize(Layout::kCameraSize);
    camera.SetBackgroundColor(platform::Color::FromHex("#3a2a22"));
    world.Camera = &camera;

    platform::GameObject& background = scene.CreateObject("GarageBackground");
    auto& picture =
        background.AddComponent<platform::SpriteRenderer>(platform::Sprite::Load(kBackgroundSprite));
    picture.SetSortingOrder(kBackgroundSortingOrder);
    // Fit is called at once so that the picture has its size and place before the component's
    // first frame. It reads the view's dimensions, so the camera's size must be set before this
    // line.
    background.AddComponent<GarageBackgroundFitter>(&picture, &camera, Layout::kTurntable).Fit();

    platform::GameObject& floor = scene.CreateObject("GarageFloor");
    // A box is placed by its centre; lowering it by half its height puts its top surface exactly
    // at the turntable's y.
    floor.GetTransform().SetPosition(
        {Layout::kTurntable.x, Layout::kTurntable.y - 0.5f * Layout::kFloorSize.y, 0.0f});
    auto& collider = floor.AddComponent<platform::BoxCollider2D>();
    collider.SetSize(Layout::kFloorSize);
    collider.SetMaterial(kFloorMaterial);

    platform::GameObject& spawn = scene.CreateObject("CarSpawn");
    spawn.GetTransform().SetPosition(
        {Layout::kTurntable.x, Layout::kTurntable.y + Layout::kSpawnHeight, 0.0f});
    world.Spawn = &spawn;
    return world;
}

}  // namespace rr
