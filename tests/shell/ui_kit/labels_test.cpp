/*
 * Checks the kit's text helpers: how a label's outline and shadow scale with its font, where a
 * caption sits under its button, and when a word is shrunk to a width. Each case creates text on
 * the fixture's canvas and reads the resulting properties; only the caption case steps a frame,
 * because it compares laid-out rectangles.
 */
#include "shell/ui_kit/labels.h"

#include <gtest/gtest.h>

#include "platform/objects/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/ui_kit/nodes.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

// The canvas lives in the engine made by the base SetUp, so that call comes first and the pointer
// must not be used after TearDown.
class UiKitLabels : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = &ui::MakeCanvas("Canvas", 0);
    }
    platform::GameObject* canvas = nullptr;
};

// The menus' bold outline and the level interface's finer one.
TEST_F(UiKitLabels, ALabelsOutlineAndShadowFollowItsFontSizeByTheGivenShare) {
    struct Case {
        const char* name;
        float outline;
    };
    // The same size of 50 is used with two shares, so a fixed outline width could not satisfy both
    // cases.
    for (const Case c : {Case{"Menu", ui::kMenuOutline}, Case{"Hud", ui::kHudOutline}}) {
        SCOPED_TRACE(c.name);
        platform::ui::Text& label =
            ui::AddLabel(*canvas, c.name, "42", 50.0f, ui::Placement::Fill(),
                         platform::ui::TextAnchor::MiddleLeft, ui::kTextColor, c.outline);
        EXPECT_FLOAT_EQ(label.OutlineWidth, 50.0f * c.outline);
        // The shadow falls downwards by as much as the outline is wide, hence the minus sign with
        // y pointing up.
        EXPECT_FLOAT_EQ(label.ShadowOffset.y, -50.0f * c.outline);
        EXPECT_EQ(label.OutlineColor, ui::kOutlineColor);
        EXPECT_TRUE(label.Bold);
        EXPECT_FALSE(label.RaycastTarget);
    }
    // Leaving out the last argument must give the menus' share.
    EXPECT_FLOAT_EQ(ui::AddLabel(*canvas, "Default", "", 50.0f, ui::Placement::Fill()).OutlineWidth,
                    50.0f * ui::kMenuOutline);
}

TEST_F(UiKitLabels, ACaptionHangsBelowItsButton) {
    platform::GameObject& button =
        ui::Node(*canvas, "Button", ui::Placement::At({0.5f, 0.5f}, {0, 0}, {160, 160}));
    platform::ui::Text& caption = ui::AddCaptionBelow(button, "Go", 40.0f, 280.0f, 8.0f);
    Headless().StepFrames(1);
    const platform::ui::Rect under = button.GetComponent<platform::ui::RectTransform>()->CanvasRect();
    const platform::ui::Rect box = caption.GetRectTransform().CanvasRect();
    EXPECT_EQ(caption.GetGameObject().Name(), "ButtonCaption");
    // The y axis points up, so the caption's top edge lies 8 units under the button's bottom edge.
    EXPECT_NEAR(box.YMax(), under.YMin() - 8.0f, 1e-3f);
    EXPECT_NEAR(box.Center().x, under.Center().x, 1e-3f);
    EXPECT_NEAR(box.width, 280.0f, 1e-3f);
    EXPECT_EQ(caption.GetColor(), ui::kPanelTextColor);
    EXPECT_FALSE(caption.RaycastTarget);
}

TEST_F(UiKitLabels, FitWidthShrinksOnlyAWordThatRunsOver) {
    platform::ui::Text& wide =
        ui::AddPanelText(*canvas, "Wide", "Достижения и рекорды", 46.0f, ui::Placement::Fill());
    const float natural = wide.PreferredSize().x;
    // Guards the case itself: if the word already fitted in 300, the shrinking below would not be
    // exercised.
    ASSERT_GT(natural, 300.0f);
    ui::FitWidth(wide, 300.0f);
    // The size shrinks in proportion to the overrun; a natural width of 400, for example, would
    // give 46 * 300 / 400 = 34.5.
    EXPECT_NEAR(wide.FontSize, 46.0f * 300.0f / natural, 1e-3f);

    platform::ui::Text& narrow = ui::AddPanelText(*canvas, "Narrow", "Ok", 46.0f, ui::Placement::Fill());
    ui::FitWidth(narrow, 300.0f);
    // A word with room to spare keeps its size and is not stretched to fill the width.
    EXPECT_FLOAT_EQ(narrow.FontSize, 46.0f);
}

}  // namespace
}  // namespace rr
