// The controls hint of a player's first level start, in the real Meadow level.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/ui_controls_hint_controller.h"
#include "level_scene_fixture.h"
#include "platform/localization/localization.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/text_fit.h"
#include "support/virtual_pad.h"

namespace rr {
namespace {

class ControlsHintTest : public testing::LevelSceneTest {
protected:
    UIControlsHintController* Hint() {
        return Object("ControlsHint").GetComponent<UIControlsHintController>();
    }
    bool HintShown() { return Object("ControlsHint").ActiveSelf(); }
    float PanelHeight() {
        return Object("ControlsHintPanel").GetComponent<platform::ui::RectTransform>()->Size().y;
    }
    void Key(SDL_Keycode key, Uint32 type) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&event);
    }
    void ExpectEveryTextFits(const char* language) {
        const testing::TextFit fit = testing::CheckTextsFitTheirBoxes(Engine());
        EXPECT_EQ(fit.overflowing, std::vector<std::string>{}) << language;
    }
};

// Shown at the first start while the run goes on; the first press of the gas takes it away; the next
// start of a level does not show it again.
TEST_F(ControlsHintTest, TheFirstStartShowsItUntilThePedalAndNeverAgain) {
    Select("Jeep", "Meadow");
    ASSERT_NE(Load("Level_Meadow"), nullptr);
    Headless().StepSeconds(0.5f);
    ASSERT_TRUE(HintShown());
    EXPECT_TRUE(Hint()->Showing());
    EXPECT_TRUE(UIControlsHintController::Seen()) << "remembered as soon as it is shown";
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f) << "the run is not paused";
    EXPECT_FALSE(Object("ControlsHintPad").ActiveSelf()) << "no gamepad connected";
    ExpectEveryTextFits("en");

    const float start = car->GetGameObject().GetTransform().Position().x;
    Key(SDLK_RIGHT, SDL_KEYDOWN);
    Headless().StepSeconds(1.0f);
    EXPECT_FALSE(Hint()->Showing());
    EXPECT_FALSE(HintShown()) << "gone at the first press of the gas";
    EXPECT_GT(car->GetGameObject().GetTransform().Position().x, start + 0.5f) << "the car drives";
    Key(SDLK_RIGHT, SDL_KEYUP);

    ASSERT_NE(Load("Level_Meadow"), nullptr);
    Headless().StepSeconds(0.3f);
    EXPECT_FALSE(HintShown()) << "shown once";
}

// Asked for again from the settings, with a gamepad plugged in: the pad's row is there, in Russian
// every word fits, and without a press the hint goes by itself.
TEST_F(ControlsHintTest, WithAGamepadItShowsThePadsRowAndGoesByItself) {
    UIControlsHintController::SetSeen(true);
    UIControlsHintController::SetSeen(false);  // the settings button
    ASSERT_TRUE(Engine().GetLocalization().SetLanguage("ru"));
    testing::VirtualPad pad;
    ASSERT_TRUE(pad.Plugged());
    Select("Jeep", "Meadow");
    ASSERT_NE(Load("Level_Meadow"), nullptr);
    Headless().StepSeconds(0.5f);
    ASSERT_TRUE(HintShown());
    EXPECT_TRUE(Object("ControlsHintPad").ActiveSelf());
    ExpectEveryTextFits("ru");
    const float withPad = PanelHeight();

    pad.Unplug();
    Headless().StepFrames(2);
    EXPECT_FALSE(Object("ControlsHintPad").ActiveSelf()) << "unplugged";
    EXPECT_LT(PanelHeight(), withPad) << "the panel ends under its last row";

    Headless().StepSeconds(8.0f);
    EXPECT_FALSE(HintShown()) << "gone after its time";
}

}  // namespace
}  // namespace rr
