/*
 * Builds a small scene in code to exercise physics, drawing and interface widgets.
 * RegisterSandboxScene hands BuildSandbox to the scene manager under the scene's name;
 * BuildSandbox sets up the camera and then calls one builder per part. The builders pass no
 * objects to each other. What links them is GroundHeight, from which the terrain, the car and the
 * coins take their heights, so changing the curve moves them together.
 */
#include "app/sandbox_scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/wheel_joint_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/terrain_path.h"
#include "platform/scenes/scene_manager.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "shell/ui_kit/nodes.h"

namespace rr {

namespace {
using platform::Vector2;

constexpr float kCarStartX = 2.0f;  // world units

// Two sine waves of different length; their amplitudes add up to 1.7, so the ground stays between
// -1.7 and 1.7.
float GroundHeight(float x) { return 1.2f * std::sin(x * 0.18f) + 0.5f * std::sin(x * 0.53f); }

void BuildGround(platform::Scene& scene) {
    std::vector<Vector2> points;
    // Steps of 0.5 are exact in floating point, so the loop does reach 60 and yields 161 points.
    for (float x = -20.0f; x <= 60.0f; x += 0.5f) points.push_back({x, GroundHeight(x)});
    auto& ground = scene.CreateObject("Ground").AddComponent<platform::TerrainPath>();
    ground.SetPoints(std::move(points));
    ground.SetBottomY(-12.0f);
    ground.SetFillSprite(platform::Sprite::Load("Sprites/Ground/meadow_fill"));
    ground.SetFillTileSize(2.56f);
    ground.SetEdgeSprite(platform::Sprite::Load("Sprites/Ground/meadow_edge"));
    ground.SetEdgeHeight(0.45f);
}

// A plain box on two motorised wheels: enough to see physics, joints and drawing work together.
void BuildBoxCar(platform::Scene& scene) {
    platform::GameObject& body = scene.CreateObject("BoxCar");
    body.GetTransform().SetPosition({kCarStartX, GroundHeight(kCarStartX) + 1.2f});
    auto& rigidbody = body.AddComponent<platform::Rigidbody2D>();  // mass from the box's density
    body.AddComponent<platform::BoxCollider2D>().SetSize({2.0f, 0.6f});
    auto& look = body.AddComponent<platform::SpriteRenderer>(platform::Sprite::Load("Sprites/UI/panel_dark"));
    // The picture has the collider's size, so what is drawn is what collides; the wheels do the
    // same with 0.7 for a radius of 0.35.
    look.SetSize(Vector2{2.0f, 0.6f});
    (void)rigidbody;
    for (const float x : {-0.7f, 0.7f}) {
        platform::GameObject& wheel = scene.CreateObject("Wheel");
        // Both wheels use the ground height at the car's centre, not at their own x, so that they
        // line up with the body's anchors. Their lowest point starts 0.4 above that height, and
        // the car drops onto the track.
        wheel.GetTransform().SetPosition({kCarStartX + x, GroundHeight(kCarStartX) + 0.75f});
        auto& wheelBody = wheel.AddComponent<platform::Rigidbody2D>();
        wheel.AddComponent<platform::CircleCollider2D>().SetRadius(0.35f);
        wheel.AddComponent<platform::SpriteRenderer>(platform::Sprite::Load("Sprites/Wheels/offroad"))
            .SetSize(Vector2{0.7f, 0.7f});
        auto& joint = body.AddComponent<platform::WheelJoint2D>();
        joint.SetConnectedBody(&wheelBody);
        // Has to match the wheel's start position: the body starts 1.2 above the ground height,
        // and 1.2 - 0.45 = 0.75 is the height given to the wheel. Changing one of these alone
        // would start the joint pulled out of place.
        joint.SetAnchor({x, -0.45f});
        joint.SetSuspension({0.5f, 7.0f, 90.0f});
        // 1260 degrees a second is 3.5 turns; with a radius of 0.35 the rim moves at about 7.7
        // units a second.
        joint.SetMotor({-1260.0f, 15.0f});  // about -22 rad/s
        joint.SetUseMotor(true);
    }
}

void BuildSprites(platform::Scene& scene) {
    const char* coins[] = {"coin_5", "coin_10", "coin_25", "coin_50"};
    for (int i = 0; i < 4; ++i) {
        // Puts the coins at x = 6, 9, 12 and 15. They get a renderer but no collider, so the car
        // passes them without contact.
        const float x = 6.0f + 3.0f * static_cast<float>(i);
        platform::GameObject& coin = scene.CreateObject(std::string("Sprite_") + coins[i]);
        coin.GetTransform().SetPosition({x, GroundHeight(x) + 1.5f});
        coin.AddComponent<platform::SpriteRenderer>(platform::Sprite::Load(std::string("Sprites/Pickups/") + coins[i]));
    }
}

void BuildInterface(platform::Scene& scene) {
    platform::GameObject& canvas = ui::MakeCanvas(scene.CreateObject("SandboxCanvas"), 0);
    ui::AddText(canvas, "Title", "Sandbox", 56, ui::Placement::At({0.5f, 1.0f}, {0, -60}, {800, 80}));

    platform::GameObject& sliderObject = ui::Node(canvas, "Slider", ui::Placement::At({0.2f, 0.9f}, {0, 0}, {480, 48}));
    ui::AddImage(sliderObject, "Back", "Sprites/UI/slider_back", ui::Placement::Fill());
    auto& fill = ui::AddImage(sliderObject, "Fill", "Sprites/UI/slider_fill", ui::Placement::Fill());
    auto& knob = ui::AddImage(sliderObject, "Knob", "Sprites/UI/slider_knob", ui::Placement::At({0, 0.5f}, {0, 0}, {72, 72}));
    auto& slider = sliderObject.AddComponent<platform::ui::Slider>();
    slider.SetFillRect(&fill.GetRectTransform());
    slider.SetHandleRect(&knob.GetRectTransform());
    slider.SetValue(0.6f);

    platform::GameObject& view = ui::Node(canvas, "ScrollView", ui::Placement::At({0.5f, 0.72f}, {0, 0}, {1200, 240}));
    platform::GameObject& viewport = ui::Node(view, "Viewport", ui::Placement::Fill());
    viewport.AddComponent<platform::ui::RectMask>();
    platform::GameObject& content = ui::Node(viewport, "Content", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
    auto& layout = content.AddComponent<platform::ui::HorizontalLayoutGroup>();
    layout.Padding = {20, 20, 20, 20};
    layout.Spacing = 20;
    // Five pictures of 320, four gaps of 20 and a padding of 20 at each end make 1720, wider than
    // the 1200 view, which leaves 520 to scroll.
    const char* icons[] = {"Meadow", "Desert", "Mountain", "Forest", "Moon"};
    for (const char* icon : icons) {
        ui::AddImage(content, icon, std::string("Objects/Levels/") + icon, ui::Placement::At({0, 0.5f}, {0, 0}, {320, 200}));
    }
    auto& scroll = view.AddComponent<platform::ui::ScrollRect>();
    scroll.SetViewport(viewport.GetComponent<platform::ui::RectTransform>());
    scroll.SetContent(content.GetComponent<platform::ui::RectTransform>());
}

void BuildSandbox(platform::Scene& scene) {
    platform::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.GetTransform().SetPosition({8.0f, 1.5f, -10.0f});
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    camera.SetSize(6.0f);
    camera.SetBackgroundColor(platform::Color::FromHex("#8fd3ff"));
    BuildGround(scene);
    BuildBoxCar(scene);
    BuildSprites(scene);
    BuildInterface(scene);
}
}  // namespace

void RegisterSandboxScene(platform::SceneManager& scenes) { scenes.Register(kSandboxSceneName, BuildSandbox); }

}  // namespace rr
