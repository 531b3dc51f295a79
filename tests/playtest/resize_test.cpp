#include <SDL.h>
#include <gtest/gtest.h>

#include "hud/level_scene_fixture.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/graphics_device.h"
#include "vehicle/input_controller.h"

namespace rr {
namespace {

// The desktop's arrow key, as the window system delivers it.
void PushKey(Uint32 type, SDL_Keycode key, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
}

// Meadow started in a 1920 × 1080 window that is then made 1280 × 720 (leaving fullscreen); the
// player holds the Right key.
class PlaytestResize : public testing::LevelSceneTest {};

TEST_F(PlaytestResize, AfterALiveResizeTheGasKeyStillDrivesForward) {
    auto* device = Engine().GetSystem<platform::GraphicsDevice>();
    ASSERT_NE(device, nullptr);
    device->Resize(1920, 1080);
    Select("Jeep", "Meadow");
    ASSERT_NE(Load("Level_Meadow"), nullptr);
    Headless().StepSeconds(1.0f);  // settled on its wheels
    device->Resize(1280, 720);
    ASSERT_EQ(device->Width(), 1280);
    ASSERT_NE(car->Body(), nullptr);
    const float start = car->Body()->Position().x;

    PushKey(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    Headless().StepSeconds(2.0f);
    EXPECT_GT(InputController::Horizontal, 0.5f) << "the gas pedal, not the brake";
    EXPECT_GT(car->Body()->Position().x - start, 2.0f) << "the car drives forward";
    PushKey(SDL_KEYUP, SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    Headless().StepFrames(2);
}

}  // namespace
}  // namespace rr
