// A pedal key held when the window loses focus, released while it is away: the release never
// reaches the game, so the engine lets go of every touch at focus loss.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "session/gameplay_controller.h"
#include "support/headless_engine.h"
#include "vehicle/input_controller.h"

namespace rr {
namespace {

void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
}

void PushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

class PedalFocusTest : public ::testing::TestWithParam<Uint8> {
protected:
    void SetUp() override { GameplayController::State = GameplayState::Play; }
    void TearDown() override {
        GameplayController::State = GameplayState::Menu;
        InputController::Horizontal = 0.0f;
        InputController::Vertical = 0.0f;
    }
};

TEST_P(PedalFocusTest, GasKeyReleasedWhileTheWindowIsAwayDoesNotStayHeld) {
    testing::HeadlessEngine headless;  // the real window system reads the events
    headless.CreateWith<InputController>("Input");
    PushKey(SDL_KEYDOWN, SDLK_RIGHT);
    headless.StepFrames(20);
    ASSERT_GT(InputController::Horizontal, 0.5f);

    PushWindowEvent(GetParam());  // the key goes up while another window has the keyboard
    headless.StepFrames(2);
    PushWindowEvent(GetParam() == SDL_WINDOWEVENT_MINIMIZED ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_FOCUS_GAINED);
    headless.StepFrames(30);
    EXPECT_EQ(InputController::Horizontal, 0.0f);
    EXPECT_EQ(platform::Input::TouchCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(FocusLossAndMinimise, PedalFocusTest,
                         ::testing::Values(SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED));

}  // namespace
}  // namespace rr
