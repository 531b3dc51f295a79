/*
 * Runs the camera controller in a headless engine and checks its position, zoom and background
 * against numbers worked out by hand. The tests that move or zoom it build a CameraRig and step
 * one frame, so that the background has registered and a frame time exists. They then call the
 * controller directly and read the transforms without another frame. The zoom curve is tested as a
 * plain static function, and the side decorations with a small object tree of their own.
 */
#include "vehicle/camera_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "support/headless_engine.h"
#include "vehicle/bg_ratio_fitter.h"
#include "vehicle/bg_controller.h"

namespace rr {
namespace {

using platform::Vector3;
using testing::HeadlessEngine;
using testing::HeadlessOptions;

TEST(CameraZoom, TargetSizeFollowsSpeed) {
    const CameraZoomSettings defaults;
    struct Case {
        float speed;
        float size;
    };
    // The sizes stay at 3.8 up to speed 1, rise in a straight line and stay at 7.5 from speed 9.
    // At 4.5 the share is (4.5 − 1) / (9 − 1) = 0.4375, which gives 3.8 + 0.4375 × 3.7 = 5.41875.
    for (const Case c : {Case{0.0f, 3.8f}, Case{0.5f, 3.8f}, Case{1.0f, 3.8f}, Case{4.5f, 5.41875f},
                         Case{9.0f, 7.5f}, Case{30.0f, 7.5f}}) {
        EXPECT_NEAR(CameraController::TargetSize(c.speed, defaults), c.size, 1e-4f) << c.speed;
    }
}

HeadlessOptions Screen(int width, int height) {
    HeadlessOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

// A level camera at the start size with a background holding a 16:9 sky picture.
struct CameraRig {
    explicit CameraRig(HeadlessEngine& headless, CameraZoomSettings zoom = {}) {
        platform::GameObject& cameraObject = headless.CreateObject("Main Camera");
        cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cameraObject.AddComponent<platform::Camera>();
        // The size is set before the controller is added, because the look-ahead is fixed at
        // creation and the tests expect it to come from the start size.
        camera->SetSize(zoom.MinSize);
        controller = &cameraObject.AddComponent<CameraController>(camera, zoom);

        background = &headless.CreateObject("Background");
        platform::GameObject& picture = background->CreateChild("Picture");
        sky = &picture.AddComponent<platform::SpriteRenderer>(
            platform::Sprite::Load("Sprites/Backgrounds/meadow"));
        bg = &background->AddComponent<BgController>();
    }

    platform::Camera* camera = nullptr;
    CameraController* controller = nullptr;
    platform::GameObject* background = nullptr;
    platform::SpriteRenderer* sky = nullptr;
    BgController* bg = nullptr;
};

TEST(CameraFollow, LocksOnTheCarAQuarterViewAheadAndCarriesTheBackground) {
    HeadlessEngine headless(Screen(1920, 1080));
    CameraRig rig(headless);
    headless.StepFrames(1);  // the background registers at its start
    ASSERT_EQ(CameraController::MainCamera, rig.controller);
    ASSERT_EQ(rig.controller->Background(), rig.bg);

    // The size is half the view's height, so size × aspect is half its width (6.756) and half of
    // that a quarter of the width (3.378).
    const float quarterView = 3.8f * (1920.0f / 1080.0f) * 0.5f;
    EXPECT_NEAR(rig.controller->Delta(), quarterView, 1e-4f);

    // Speed 0.5 is below the start of the zoom, so the size stays 3.8 and only the movement is
    // tested. The target's depth of 7 must reach neither the camera nor the background.
    rig.controller->SetSettings({40.0f, 3.0f, 7.0f}, 0.5f);
    const Vector3 camera = rig.camera->GetTransform().Position();
    EXPECT_NEAR(camera.x, 40.0f + quarterView, 1e-4f);
    EXPECT_FLOAT_EQ(camera.y, 3.0f);
    EXPECT_FLOAT_EQ(camera.z, -10.0f) << "the camera keeps its own depth";
    const Vector3 background = rig.background->GetTransform().Position();
    EXPECT_NEAR(background.x, 40.0f + quarterView, 1e-4f);
    EXPECT_FLOAT_EQ(background.y, 3.0f);
    EXPECT_FLOAT_EQ(background.z, 0.0f);
    // The background is scaled by size / largest size, here 3.8 / 7.5 = 0.507, so it reaches its
    // full scale only at the widest zoom.
    EXPECT_NEAR(rig.background->GetTransform().LocalScale().x, 3.8f / 7.5f, 1e-5f);
}

TEST(CameraFollow, ZoomApproachesTheTargetAtZoomSpeedAndScalesTheBackground) {
    HeadlessEngine headless(Screen(1920, 1080));
    CameraRig rig(headless);
    headless.StepFrames(1);
    const float dt = 1.0f / 60.0f;

    // Full speed: target 7.5; one frame closes dt × 1 of the gap.
    rig.controller->SetSettings({0.0f, 0.0f, 0.0f}, 20.0f);
    // With the default zoom speed of 1 this is 3.8 + 3.7 / 60 = 3.8617, and the background's scale
    // becomes 0.5149.
    const float expected = 3.8f + (7.5f - 3.8f) * dt;
    EXPECT_NEAR(rig.camera->Size(), expected, 1e-4f);
    const Vector3 scale = rig.background->GetTransform().LocalScale();
    EXPECT_NEAR(scale.x, expected / 7.5f, 1e-5f);
    EXPECT_NEAR(scale.y, expected / 7.5f, 1e-5f);
    EXPECT_NEAR(scale.z, expected / 7.5f, 1e-5f);

    // The look-ahead stays what it was at creation while the view zooms.
    EXPECT_NEAR(rig.controller->Delta(), 3.8f * (1920.0f / 1080.0f) * 0.5f, 1e-4f);
}

TEST(CameraFollow, AZoomStepOfAFullFrameOrMoreJumpsToTheTarget) {
    HeadlessEngine headless(Screen(1920, 1080));
    CameraZoomSettings fast;
    fast.ZoomSpeed = 90.0f;  // × 1/60 s = 1.5
    CameraRig rig(headless, fast);
    headless.StepFrames(1);
    // The share of the gap has to be capped at 1: an uncapped 1.5 would overshoot to 3.8 + 1.5 ×
    // 1.61875 = 6.228.
    rig.controller->SetSettings({0.0f, 0.0f, 0.0f}, 4.5f);
    EXPECT_NEAR(rig.camera->Size(), 5.41875f, 1e-4f);
}

TEST(CameraFollow, FollowThePositionMovesAtMostFollowSpeedPerFrame) {
    HeadlessEngine headless(Screen(1920, 1080));
    CameraRig rig(headless);
    headless.StepFrames(1);              // a frame time of 1/60 s
    rig.controller->FollowSpeed = 6.0f;  // 0.1 per frame
    // The target is 5 units away in the plane, so a step of 0.1 along (0.6, 0.8) gives (0.06,
    // 0.08). If the depth of 99 counted towards the distance, the step in x and y would be much
    // shorter.
    rig.controller->FollowThePosition({3.0f, 4.0f, 99.0f});
    Vector3 p = rig.camera->GetTransform().Position();
    EXPECT_NEAR(p.x, 0.06f, 1e-5f);
    EXPECT_NEAR(p.y, 0.08f, 1e-5f);
    EXPECT_FLOAT_EQ(p.z, -10.0f);
    // Each call moves the camera by itself, with no frame stepped in between. The way takes 50
    // calls of 0.1, so the remaining ones show that it stops on the target instead of swinging
    // past it.
    for (int i = 0; i < 60; ++i) rig.controller->FollowThePosition({3.0f, 4.0f, 99.0f});
    p = rig.camera->GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 3.0f);
    EXPECT_FLOAT_EQ(p.y, 4.0f);
}

TEST(CameraBackground, WidensThePictureOnlyOnScreensWiderThanIt) {
    struct Case {
        int width;
        int height;
        float scale;
    };
    // A 2160 × 1080 screen has an aspect of 2 and needs 2 / 1.778 = 1.125, applied to both axes so
    // the picture keeps its shape. The 4:3 screen must not shrink it below 1.
    for (const Case c :
         {Case{2160, 1080, 2.0f / (16.0f / 9.0f)}, Case{1920, 1080, 1.0f}, Case{1440, 1080, 1.0f}}) {
        HeadlessEngine headless(Screen(c.width, c.height));
        CameraRig rig(headless);
        headless.StepFrames(1);
        const Vector3 scale = rig.sky->GetTransform().LocalScale();
        EXPECT_NEAR(scale.x, c.scale, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(scale.y, c.scale, 1e-3f) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(scale.z, 1.0f);
    }
}

TEST(CameraBackground, SideDecorationsShowOnlyOnScreensWiderThanSixteenByNine) {
    struct Case {
        int width;
        int height;
        bool shown;
    };
    for (const Case c : {Case{2160, 1080, true}, Case{1920, 1080, false}, Case{1440, 1080, false}}) {
        HeadlessEngine headless(Screen(c.width, c.height));
        platform::GameObject& background = headless.CreateObject("Background");
        platform::GameObject& left = background.CreateChild("LeftEar");
        platform::GameObject& right = background.CreateChild("RightEar");
        // One side starts inactive and the other active, so the wide case shows that the fitter
        // switches a hidden decoration on and leaves a visible one on.
        left.SetActive(false);
        // On narrower screens the decorations are destroyed, not hidden. The tokens are taken
        // before the frame because afterwards the references may dangle, which is also why
        // ActiveSelf() is read only in the shown case.
        const std::weak_ptr<void> leftAlive = left.LifetimeToken();
        const std::weak_ptr<void> rightAlive = right.LifetimeToken();
        background.AddComponent<BgAspectRationFitter>(&left, &right);
        headless.StepFrames(1);

        EXPECT_EQ(!leftAlive.expired(), c.shown) << c.width << "x" << c.height;
        EXPECT_EQ(!rightAlive.expired(), c.shown) << c.width << "x" << c.height;
        if (c.shown) {
            EXPECT_TRUE(left.ActiveSelf());
            EXPECT_TRUE(right.ActiveSelf());
        }
    }
}

TEST(CameraFollow, MainCameraIsClearedWhenItsCameraGoes) {
    HeadlessEngine headless(Screen(1920, 1080));
    CameraRig rig(headless);
    ASSERT_EQ(CameraController::MainCamera, rig.controller);
    // From the next frame on, the rig's camera and controller pointers are stale, so only the
    // static pointer is looked at. Left uncleared, it would outlive this engine and point at a
    // dead controller.
    headless.Engine().Destroy(rig.camera->GetGameObject());
    headless.StepFrames(1);
    EXPECT_EQ(CameraController::MainCamera, nullptr);
}

}  // namespace
}  // namespace rr
