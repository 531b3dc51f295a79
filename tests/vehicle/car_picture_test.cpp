#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "car_test_world.h"
#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/graphics_device.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/temporary_directory.h"
#include "session/gameplay_controller.h"
#include "session/level_definition.h"
#include "vehicle/camera_controller.h"
#include "vehicle/car_controller.h"
#include "vehicle/input_controller.h"

namespace rr {
namespace {

// A Jeep pulling away on the Meadow, drawn by the offscreen renderer. The picture is saved in a
// temporary folder, or in RR_VEHICLE_SCREENSHOT_DIR when that is set (to look at it).
TEST(CarPicture, AJeepOnTheMeadowShowsItsBodyDustAndExhaust) {
    testing::DriveScope scope(GameplayState::Play);
    testing::HeadlessOptions options;
    options.screenWidth = 1280;
    options.screenHeight = 720;
    testing::HeadlessEngine headless(options);
    auto* device = headless.Engine().GetSystem<platform::GraphicsDevice>();
    ASSERT_NE(device, nullptr);
    const std::unique_ptr<LevelDefinition> level = LevelDefinition::Load("Level_Meadow");
    ASSERT_NE(level, nullptr);

    testing::BuildMeadowGround(3, true);
    // Dropped onto the first rise, so the hills are in view and the landing spins the wheels up.
    const platform::Vector3 start{24.0f, 2.0f, 0.0f};
    CarController* car = testing::InstantiateCar("Jeep", start);
    ASSERT_NE(car, nullptr);
    car->SetParticlesColor(level->DustColor);

    platform::GameObject& cameraObject = headless.CreateObject("Main Camera");
    cameraObject.GetTransform().SetPosition({start.x, start.y, -10.0f});
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    camera.SetSize(3.8f);
    camera.SetBackgroundColor(level->SkyColor);
    auto& follow = cameraObject.AddComponent<CameraController>();
    car->SetCamera(&follow);
    platform::GameObject& sky = cameraObject.CreateChild("Sky");
    auto& skyPicture = sky.AddComponent<platform::SpriteRenderer>(platform::Sprite::Load(level->Background));
    skyPicture.SetSortingOrder(-100);
    skyPicture.SetSize(platform::Vector2(camera.ViewWidth() * 1.6f, camera.ViewHeight() * 1.6f));

    InputController::Horizontal = 1.0f;
    headless.StepSeconds(0.9f);

    const char* keep = std::getenv("RR_VEHICLE_SCREENSHOT_DIR");
    platform::TemporaryDirectory folder("rr-vehicle-picture");
    const std::filesystem::path file =
        (keep != nullptr ? std::filesystem::path(keep) : folder.Path()) / "vehicle_meadow.png";
    ASSERT_TRUE(device->SaveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 10000u);

    EXPECT_GT(car->ExhaustParticles()->ParticleCount(), 0);
    EXPECT_GT(car->WheelsParticles()[0]->ParticleCount(), 0);  // the rear wheel spun up on landing

    // The body's centre is drawn in the body's own colours, not the sky's.
    const std::vector<std::uint8_t> pixels = device->ReadPixels();
    ASSERT_EQ(pixels.size(), 1280u * 720u * 4u);
    const platform::Vector2 centre = camera.WorldToScreen(car->GetTransform().Position().XY());
    const auto x = static_cast<std::size_t>(centre.x);
    const auto y = static_cast<std::size_t>(720.0f - centre.y);
    const std::uint8_t* pixel = &pixels[(y * 1280u + x) * 4u];
    const platform::Color sky_ = level->SkyColor;
    EXPECT_FALSE(pixel[0] == sky_.R8() && pixel[1] == sky_.G8() && pixel[2] == sky_.B8());
}

}  // namespace
}  // namespace rr
