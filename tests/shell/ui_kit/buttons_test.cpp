/*
 * Checks the kit's pills and round buttons by building them on a fresh canvas, stepping a frame
 * and reading back rectangles, font sizes and click results. The geometry cases compare the word's
 * box with the pill's picture in canvas units, while the tap case sends clicks and a raycast
 * through the current UI system. Every case relies on the engine made by the fixture's SetUp.
 */
#include "shell/ui_kit/buttons.h"

#include <gtest/gtest.h>

#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "shell/ui_kit/nodes.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

// Gives each case its own engine and an empty canvas; the base SetUp must run first because the
// canvas is created in the engine it makes.
class UiKitButtons : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = &ui::MakeCanvas("Canvas", 0);
    }
    // The part's object must carry a RectTransform, as the pointer is used without a check.
    static platform::ui::Rect CanvasRect(const platform::Component& part) {
        return part.GetGameObject().GetComponent<platform::ui::RectTransform>()->CanvasRect();
    }

    // Owned by the engine, so it is valid only until the base TearDown destroys that engine.
    platform::GameObject* canvas = nullptr;
};

struct PillCase {
    const char* name;
    float lift;  // canvas units per 120 of height
    float ends;  // share of the height
};

// The overlays' pill and the menus' (set a little higher, with rounder ends) on the shipped picture.
TEST_F(UiKitButtons, APillsWordSitsAboveItsMiddleBetweenItsEnds) {
    for (const PillCase c : {PillCase{"Overlay", 4.0f, 0.6f}, PillCase{"Menu", 4.8f, 0.5f}}) {
        SCOPED_TRACE(c.name);
        // The height differs from the 120 reference on purpose: at 132 the scale is 1.1, so a lift
        // or border that ignored the height would be caught.
        constexpr platform::Vector2 kSize{360.0f, 132.0f};
        ui::PillWord word;
        word.text = "Go";
        word.lift = c.lift;
        word.ends = c.ends;
        const ui::Pill pill = ui::AddPill(*canvas, c.name, "Sprites/UI/button_green",
                                          ui::Placement::At({0.5f, 0.5f}, {0, 0}, kSize), word);
        // One frame is run before the rectangles are read, so that layout has had its turn.
        Headless().StepFrames(1);

        EXPECT_EQ(pill.face.Type, platform::ui::ImageType::Sliced);
        EXPECT_FLOAT_EQ(pill.face.BorderScale, kSize.y / 120.0f) << "the round ends keep their shape";
        EXPECT_EQ(pill.word.GetGameObject().Name(), std::string(c.name) + "Caption");
        EXPECT_FLOAT_EQ(pill.word.FontSize, kSize.y * 0.42f);
        const platform::ui::Rect face = CanvasRect(pill.face);
        const platform::ui::Rect box = CanvasRect(pill.word);
        EXPECT_NEAR(box.Center().x, face.Center().x, 1e-3f);
        // The lift grows with the height: 4 * 132 / 120 = 4.4 units for the first case and 4.8 *
        // 1.1 = 5.28 for the second.
        EXPECT_NEAR(box.Center().y - face.Center().y, c.lift * kSize.y / 120.0f, 1e-3f);
        // The ends take their share of the height from the width: 360 - 0.6 * 132 = 280.8, and 360
        // - 0.5 * 132 = 294.
        EXPECT_NEAR(box.width, kSize.x - c.ends * kSize.y, 1e-3f);
    }
}

TEST_F(UiKitButtons, ALongWordIsSetSmallerToFitThePillAndALaterOneIsLeftToItsLocaliser) {
    ui::PillWord longWord;
    longWord.text = "Продолжить без рекламы";
    const ui::Pill narrow = ui::AddPill(*canvas, "Narrow", "Sprites/UI/button_grey",
                                        ui::Placement::At({0.5f, 0.5f}, {0, 200}, {300, 100}), longWord);
    // 42 is the unshrunk size for this pill, 0.42 of its height of 100.
    EXPECT_LT(narrow.word.FontSize, 42.0f);
    // The room is the width less 0.6 of the height, 300 - 60 = 240, and the tolerance lets the
    // word reach 252.
    EXPECT_LE(narrow.word.PreferredSize().x, (300.0f - 60.0f) * 1.05f) << "within a few per cent of the room";

    ui::PillWord later;
    // With no text there is nothing to measure, so the given size must come through unchanged for
    // the word that is filled in later.
    later.fontSize = 48.0f;
    const ui::Pill empty = ui::AddPill(*canvas, "Later", "Sprites/UI/button_grey",
                                       ui::Placement::At({0.5f, 0.5f}, {0, -200}, {300, 100}), later);
    EXPECT_FLOAT_EQ(empty.word.FontSize, 48.0f);
    EXPECT_TRUE(empty.word.GetText().empty());
}

TEST_F(UiKitButtons, PillAndRoundButtonsTakeTheTapOnTheirPictureButNotOnTheWord) {
    auto& pill = ui::AddPillButton(*canvas, "Pill", "Sprites/UI/button_green",
                                   ui::Placement::At({0.5f, 0.5f}, {-300, 0}, {360, 120}), {.text = "Go"});
    auto& round = ui::AddRoundButton(*canvas, "Round", "Sprites/UI/button_close",
                                     ui::Placement::At({0.5f, 0.5f}, {300, 0}, {128, 128}));
    int clicks = 0;
    pill.OnClick.Subscribe([&] { ++clicks; });
    // Adding ten instead of one makes the sum tell the buttons apart: 11 means exactly one click
    // on each.
    round.OnClick.Subscribe([&] { clicks += 10; });
    Headless().StepFrames(1);
    platform::ui::UiSystem& input = platform::ui::UiSystem::Current();
    EXPECT_TRUE(input.Click(pill.GetGameObject()));
    EXPECT_TRUE(input.Click(round.GetGameObject()));
    EXPECT_EQ(clicks, 11);
    platform::GameObject* word = Headless().Find("PillCaption");
    ASSERT_NE(word, nullptr);
    // The ray is cast at the middle of the word, where word and pill overlap, so the pill is hit
    // only if the word ignores taps.
    EXPECT_EQ(input.RaycastAt(word->GetComponent<platform::ui::RectTransform>()->ScreenRect().Center()),
              &pill.GetGameObject())
        << "the word lets the tap through to its pill";
}

}  // namespace
}  // namespace rr
