/*
 * Checks which pictures let a tap through and which stop it. The fixture puts a round button in
 * the middle of the canvas, each case lays a picture, panel or backdrop over it, and a simulated
 * click tells whether the button is still reachable.
 */
#include "shell/ui_kit/pictures.h"

#include <gtest/gtest.h>

#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/ui_system.h"
#include "shell/ui_kit/buttons.h"
#include "shell/ui_kit/nodes.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

class UiKitPictures : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = &ui::MakeCanvas("Canvas", 0);
        // Created before anything a case adds, so later siblings on the canvas are drawn over it.
        button = &ui::AddRoundButton(*canvas, "Behind", "Sprites/UI/button_play",
                                     ui::Placement::At({0.5f, 0.5f}, {0, 0}, {160, 160}));
    }
    // Steps a frame first so that objects just added, hidden or shown count, then reports whether
    // the click reached the button.
    bool ButtonAnswers() {
        Headless().StepFrames(1);
        return platform::ui::UiSystem::Current().Click(button->GetGameObject());
    }

    platform::GameObject* canvas = nullptr;
    platform::ui::Button* button = nullptr;
};

TEST_F(UiKitPictures, APictureLetsTheTapThroughToTheButtonBehindIt) {
    ui::AddPicture(*canvas, "Over", "Sprites/UI/icon_coin",
                   ui::Placement::At({0.5f, 0.5f}, {0, 0}, {200, 200}));
    EXPECT_TRUE(ButtonAnswers());
}

TEST_F(UiKitPictures, APanelTakesTheTapOnIt) {
    platform::ui::Image& panel = ui::AddPanel(*canvas, "Over", "Sprites/UI/panel",
                                              ui::Placement::At({0.5f, 0.5f}, {0, 0}, {400, 300}));
    EXPECT_EQ(panel.Type, platform::ui::ImageType::Sliced);
    // The panel covers the whole button, so the click must not get past it.
    EXPECT_FALSE(ButtonAnswers());
}

TEST_F(UiKitPictures, AClearBackdropCoversTheScreenAndTakesEveryTapBehindIt) {
    platform::ui::RawImage& backdrop = ui::AddBackdrop(*canvas, "Backdrop");
    // Fully transparent, yet it must still stop taps: blocking does not depend on being visible.
    EXPECT_FLOAT_EQ(backdrop.Alpha(), 0.0f);
    EXPECT_FALSE(ButtonAnswers());

    // Hidden so that the next check depends on the dark backdrop alone.
    backdrop.GetGameObject().SetActive(false);
    auto& dark = ui::AddBackdrop<platform::ui::Image>(*canvas, "Dark", {0.0f, 0.0f, 0.0f, 0.55f});
    EXPECT_FLOAT_EQ(dark.Alpha(), 0.55f);
    EXPECT_FALSE(ButtonAnswers());
    dark.GetGameObject().SetActive(false);
    // With both backdrops inactive the button answers again, which shows that they were what
    // blocked it.
    EXPECT_TRUE(ButtonAnswers());
}

}  // namespace
}  // namespace rr
