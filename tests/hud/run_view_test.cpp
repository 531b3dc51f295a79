// What the player sees of the world during whole runs on the shipped Meadow: the view never
// reaches the end of the ground, backwards from the start or forwards past the finish, the
// scenery bands move at their own pace, and after the run the car stays in view behind the result
// window.
#include <gtest/gtest.h>

#include <string>

#include "hud/level_scene_fixture.h"
#include "platform/input/input.h"
#include "platform/objects/transform.h"
#include "platform/render/camera.h"
#include "platform/render/graphics_device.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/terrain_path.h"
#include "vehicle/camera_controller.h"
#include "vehicle/parallax_layer.h"

namespace rr::testing {
namespace {

class RunView : public LevelSceneTest {
protected:
    struct View {
        float left;
        float right;
    };
    View CameraView() {
        const auto* camera = CameraController::MainCamera->GetComponent<platform::Camera>();
        const float x = camera->GetTransform().Position().x;
        return {x - camera->ViewWidth() * 0.5f, x + camera->ViewWidth() * 0.5f};
    }
    // The world x where the ground begins and ends.
    float GroundStart() {
        platform::GameObject& lead = Object("GroundLead");
        return lead.GetTransform().Position().x +
               lead.GetComponent<platform::TerrainPath>()->Points().front().x;
    }
    float GroundEnd() {
        platform::GameObject& tail = Object("GroundTail");
        return tail.GetTransform().Position().x +
               tail.GetComponent<platform::TerrainPath>()->Points().back().x;
    }
    void Hold(bool gas) {
        const platform::Vector2 zone{640.0f * (gas ? 0.75f : 0.25f), 360.0f * 0.4f};
        platform::InputState::Current().Press(gas ? 1000 : 1001, zone, true);
    }
};

TEST_F(RunView, ReversingFromTheStartNeverShowsTheEndOfTheGround) {
    Engine().GetSystem<platform::GraphicsDevice>()->SetDrawEveryFrame(false);  // only positions matter
    Select("Jeep", "Meadow");
    ASSERT_NE(Load("Level_Meadow"), nullptr);
    const float groundStart = GroundStart();
    const float startX = car->GetTransform().Position().x;
    Hold(false);
    for (int frame = 0; frame < 60 * 6; ++frame) {
        Headless().StepFrames(1);
        ASSERT_GT(CameraView().left, groundStart) << "frame " << frame;
    }
    EXPECT_LT(car->GetTransform().Position().x, startX - 1.0f)
        << "the car should have reversed to the rear wall";
}

// Every band shows Fraction of the camera's motion, and its tiles leave no gap across the view.
void ExpectScenery(platform::Engine& engine, float cameraMoved, const std::vector<float>& bandOffsetAtStart,
                   float viewLeft, float viewRight) {
    const std::vector<ParallaxLayer*> bands = engine.FindObjectsOfType<ParallaxLayer>();
    ASSERT_EQ(bands.size(), bandOffsetAtStart.size());
    const float cameraX = CameraController::MainCamera->GetTransform().Position().x;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const platform::Transform& band = bands[i]->GetTransform();
        platform::GameObject& bandObject = bands[i]->GetGameObject();
        const float shift = (band.Position().x - cameraX) - bandOffsetAtStart[i];
        EXPECT_NEAR(shift, -bands[i]->Fraction * cameraMoved, 0.01f * cameraMoved) << "band " << i;
        float left = 1e9f;
        float right = -1e9f;
        float previous = -1e9f;
        for (std::size_t t = 0; t < bandObject.ChildCount(); ++t) {
            const auto* tile = bandObject.Child(t).GetComponent<platform::SpriteRenderer>();
            const float half = tile->Size().x * band.LocalScale().x * 0.5f;
            const float x = bandObject.Child(t).GetTransform().Position().x;
            if (t > 0) {
                EXPECT_NEAR(x - half, previous, 1e-3f * half) << "a seam between tiles of band " << i;
            }
            previous = x + half;
            left = std::min(left, x - half);
            right = std::max(right, x + half);
        }
        EXPECT_LE(left, viewLeft) << "band " << i;
        EXPECT_GE(right, viewRight) << "band " << i;
    }
}

// The stock Jeep runs dry short of the finish; the stock Truck drives through it and rolls on.
class WholeRunView : public RunView, public ::testing::WithParamInterface<const char*> {};

TEST_P(WholeRunView, ShowsMovingSceneryNoEdgeAndKeepsTheCarInViewAfterTheRun) {
    Engine().GetSystem<platform::GraphicsDevice>()->SetDrawEveryFrame(false);  // only positions matter
    Select(GetParam(), "Meadow");
    ASSERT_NE(Load("Level_Meadow"), nullptr);
    const float groundStart = GroundStart();
    const float groundEnd = GroundEnd();
    const float cameraAtStart = CameraController::MainCamera->GetTransform().Position().x;
    std::vector<float> bandOffsets;
    for (ParallaxLayer* band : Engine().FindObjectsOfType<ParallaxLayer>()) {
        bandOffsets.push_back(band->GetTransform().Position().x - cameraAtStart);
    }
    ASSERT_GE(bandOffsets.size(), 2u) << "Meadow shows its scenery bands";

    Hold(true);
    bool sceneryChecked = false;
    int framesAfterFinish = 0;
    for (int frame = 0; frame < 60 * 120 && framesAfterFinish < 60 * 6; ++frame) {
        Headless().StepFrames(1);
        const View view = CameraView();
        ASSERT_GT(view.left, groundStart) << "frame " << frame;
        ASSERT_LT(view.right, groundEnd) << "frame " << frame;
        if (!sceneryChecked && car->Distance() >= 200) {
            const float moved = CameraController::MainCamera->GetTransform().Position().x - cameraAtStart;
            ExpectScenery(Engine(), moved, bandOffsets, view.left, view.right);
            sceneryChecked = true;
        }
        if (GameplayController::State == GameplayState::Finised) {
            ++framesAfterFinish;
            const float x = car->GetTransform().Position().x;
            ASSERT_TRUE(x > view.left + 1.0f && x < view.right - 1.0f)
                << "the car left the view after the finish";
            if (framesAfterFinish == 60 * 3) {
                // By now the car stands clear of the result window in the middle of the screen.
                EXPECT_LT(x, view.left + 0.2f * (view.right - view.left))
                    << "the result window hides the car";
            }
        }
    }
    EXPECT_TRUE(sceneryChecked) << "the run never reached 200 m";
    EXPECT_EQ(framesAfterFinish, 60 * 6) << "the run did not end";
    if (std::string(GetParam()) == "Truck") {
        EXPECT_GE(car->Distance(), 800) << "the Truck reaches the finish";
    }
}

INSTANTIATE_TEST_SUITE_P(StockCars, WholeRunView, ::testing::Values("Jeep", "Truck"));

}  // namespace
}  // namespace rr::testing
