/*
 * Drives a virtual game controller through SDL and checks what the input state makes of it:
 * connection, pedal amounts and navigation keys. A change to the pad is seen only once a frame has
 * been stepped, so each check follows a Step. A recorder component gathers the navigation keys
 * during those frames. One long test carries the same pad from plugging in to unplugging, so its
 * sections run in order and rely on the state left before.
 */
#include "platform/input/gamepads.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/input/input.h"
#include "platform/log/log_capture.h"
#include "support/headless_engine.h"
#include "support/virtual_pad.h"

namespace platform {
namespace {

class GamepadTest : public ::testing::Test {
protected:
    // Inside the fixture this hides the platform::Input type, which is why the tests spell that
    // name out in full.
    InputState& Input() { return InputState::Current(); }
    void Step() { _headless.StepFrames(1); }

    rr::testing::HeadlessEngine _headless;
};

// The navigation keys of one frame, read between the gamepads' poll and the end of the frame.
class NavigationRecorder final : public Component {
public:
    // Grows over the frames until a test clears it, so order and repeats can both be checked.
    std::vector<NavigationKey> keys;

private:
    void OnFrame() override {
        const auto& now = InputState::Current().NavigationPresses();
        keys.insert(keys.end(), now.begin(), now.end());
    }
};

TEST_F(GamepadTest, AHotPluggedPadDrivesThePedalsAndNavigates) {
    const LogCapture log;
    auto& recorder = _headless.CreateWith<NavigationRecorder>("Recorder");
    EXPECT_FALSE(platform::Input::GamepadConnected());
    auto pad = std::make_unique<rr::testing::VirtualPad>();
    ASSERT_TRUE(pad->Plugged()) << SDL_GetError();
    Step();
    EXPECT_TRUE(platform::Input::GamepadConnected());
    EXPECT_TRUE(log.Contains("Game controller connected: "));

    // Pedals: triggers by their amount (small ones ignored), A and B fully.
    struct Case {
        float right, left;
        bool a, b;
        float gas, brake;
    };
    // Every case sets all four controls, so nothing carries over, and the last one releases them.
    // A trigger at 0.05 counts as nothing; button A gives full gas even with the trigger at 0.2.
    // The buttons also record navigation keys, which are cleared before the next section.
    for (const Case c : {Case{0.5f, 0.0f, false, false, 0.5f, 0.0f}, Case{0.0f, 0.75f, false, false, 0.0f, 0.75f},
                         Case{0.05f, 0.0f, false, false, 0.0f, 0.0f}, Case{0.2f, 0.0f, true, false, 1.0f, 0.0f},
                         Case{0.0f, 0.0f, false, true, 0.0f, 1.0f}, Case{0.0f, 0.0f, false, false, 0.0f, 0.0f}}) {
        pad->Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, c.right);
        pad->Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, c.left);
        pad->Button(SDL_CONTROLLER_BUTTON_A, c.a);
        pad->Button(SDL_CONTROLLER_BUTTON_B, c.b);
        Step();
        EXPECT_NEAR(Input().Pedals().gas, c.gas, 1e-3f) << c.right << (c.a ? " A" : "");
        EXPECT_NEAR(Input().Pedals().brake, c.brake, 1e-3f) << c.left << (c.b ? " B" : "");
    }

    // Navigation: one key per press, however long it is held; the stick counts past half way.
    recorder.keys.clear();
    pad->Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    Step();
    // A second frame with the button still down must not add another Right.
    Step();
    pad->Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 0.9f);
    Step();
    // At 0.3 the stick is back under half way, so Down ends without a new key while the other axis
    // gives Left.
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 0.3f);
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, -0.8f);
    Step();
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    pad->Button(SDL_CONTROLLER_BUTTON_A, true);
    Step();
    pad->Button(SDL_CONTROLLER_BUTTON_A, false);
    pad->Button(SDL_CONTROLLER_BUTTON_B, true);
    Step();
    pad->Button(SDL_CONTROLLER_BUTTON_B, false);
    Step();
    EXPECT_EQ(recorder.keys, (std::vector<NavigationKey>{NavigationKey::Right, NavigationKey::Down, NavigationKey::Left,
                                                         NavigationKey::Press, NavigationKey::Back}));

    // While driving, B is the brake and not Back; Start still goes back (pauses).
    recorder.keys.clear();
    // The same B press gave Back a moment ago; in pedal mode it must reach only the brake.
    Input().SetPedalMode(true);
    pad->Button(SDL_CONTROLLER_BUTTON_B, true);
    Step();
    EXPECT_TRUE(recorder.keys.empty());
    EXPECT_FLOAT_EQ(Input().Pedals().brake, 1.0f);
    pad->Button(SDL_CONTROLLER_BUTTON_B, false);
    pad->Button(SDL_CONTROLLER_BUTTON_START, true);
    Step();
    EXPECT_EQ(recorder.keys, std::vector<NavigationKey>{NavigationKey::Back});
    Input().SetPedalMode(false);

    // Unplugged mid-press: the pedals let go.
    pad->Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    Step();
    EXPECT_FLOAT_EQ(Input().Pedals().gas, 1.0f);
    // The trigger is still fully pressed here, so gas can fall to zero only through the
    // disconnection.
    pad->Unplug();
    Step();
    EXPECT_FALSE(platform::Input::GamepadConnected());
    EXPECT_FLOAT_EQ(Input().Pedals().gas, 0.0f);
    EXPECT_TRUE(log.Contains("Game controller disconnected: "));

    // And plugged in again.
    pad = std::make_unique<rr::testing::VirtualPad>();
    Step();
    EXPECT_TRUE(platform::Input::GamepadConnected());
}

}  // namespace
}  // namespace platform
