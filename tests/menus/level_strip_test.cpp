/*
 * Drives the level strip of the real menu scene with taps and simulated finger drags, and checks
 * where it comes to rest and what its cards show. A tap or a fling clears the focused card, the
 * strip snaps, and the card it stops on becomes both the focused one and the selected level in the
 * gameplay context. Tests therefore prepare coins, distances or a selection first, open the menu,
 * act, and wait for a focused card before they check. A second fixture repeats the drags on a
 * catalogue with a single level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "progression/progression_fixture.h"
#include "menus/level_menu_scene.h"
#include "menus/ui_confirm_level_purchase_popup_controller.h"
#include "menus/ui_level_scroll_controller.h"
#include "menus/ui_level_view.h"
#include "platform/input/input.h"
#include "platform/render/graphics_device.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "progression/inventory_service.h"
#include "progression/level_progress.h"
#include "progression/level_settings.h"
#include "session/gameplay_context.h"
#include "shell/localize.h"
#include "shell/scene_loader.h"

namespace rr {
namespace {

constexpr float kStripCentreY = 590.0f;  // pixels from the bottom on the 1920 × 1080 test screen
// The pointer id must be the same for press, move and release, or they would not form one drag.
constexpr int kFinger = 7;

class LevelStrip : public testing::MenuTest {
protected:
    // A bare scene stands in for the garage, so reaching it shows as one marker object and needs
    // none of the garage's own content.
    void SetUp() override {
        MenuTest::SetUp();
        GetEngine().Scenes().Register("GarageMenu", [](platform::Scene& scene) { scene.CreateObject("GarageMarker"); });
    }
    // Call this before using the strip or the other helpers. It may be called again in the same
    // test: the menu is rebuilt and the strip pointer refreshed. The size check makes it valid to
    // index cards and levels together.
    void OpenMenu() {
        LoadBuiltScene("LevelMenu", BuildLevelMenu);
        Headless().StepFrames(2);
        strip = FindComponent<UILevelScrollController>("LevelStrip");
        ASSERT_NE(strip, nullptr);
        ASSERT_EQ(strip->Items().size(), LevelSettings::Instance()->LevelsInfo.size());
    }
    UILevelView* Card(const std::string& id) { return FindComponent<UILevelView>("LevelCard_" + id); }
    platform::ui::ScrollRect& Scroll() { return *FindComponent<platform::ui::ScrollRect>("LevelStrip"); }
    // The position is 0 on the first card and 1 on the last. With n cards there are n - 1 steps
    // between them, so five cards lie 0.25 apart; the step needs at least two levels.
    float Position() { return Scroll().HorizontalNormalizedPosition(); }
    /// The strip's normalised position from one card to the next.
    static float CardStep() { return 1.0f / static_cast<float>(LevelSettings::Instance()->LevelsInfo.size() - 1); }
    // An empty text stands for no selected level, so a comparison fails with a readable message
    // instead of using a null pointer.
    std::string Selected() {
        const LevelInfo* level = GameplayContext::Instance().SelectedLevel();
        return level != nullptr ? level->Id : "";
    }
    // The search is by name over the loaded objects. For names that occur on several cards, look
    // below the card itself instead.
    std::string Text(const std::string& name) {
        auto* text = FindComponent<platform::ui::Text>(name);
        return text != nullptr ? text->GetText() : "<none>";
    }
    // This reads the part's own switch and not that of its parents. A child that does not exist
    // counts as not shown, so a misspelt name would also satisfy a check for false.
    bool Shown(UILevelView& card, const std::string& child) {
        platform::GameObject* part = card.GetGameObject().FindChild(child);
        return part != nullptr && part->ActiveSelf();
    }
    // A finger dragging the strip from x0 to x1 (pixels) over `frames` frames, then lifted.
    void Fling(float x0, float x1, int frames, int holdFrames = 0) {
        // The press gets a frame of its own, so the drag has a starting point before the first
        // move arrives.
        platform::InputState& input = platform::InputState::Current();
        input.Press(kFinger, {x0, kStripCentreY});
        Headless().StepFrames(1);
        for (int i = 1; i <= frames; ++i) {
            // Even steps give a steady speed. From 1500 to 1150 over 8 frames the finger moves
            // 43.75 pixels per frame, reaching 1456.25 first and exactly 1150 last.
            input.MoveTo(kFinger, {x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(frames), kStripCentreY});
            Headless().StepFrames(1);
        }
        // Holding still before the release lets the drag speed fall; with the default of 0 the
        // strip is let go at full speed.
        Headless().StepFrames(holdFrames);
        input.Release(kFinger);
        Headless().StepFrames(1);
    }
    bool Settled() {
        return Headless().StepUntil([&] { return strip->FocusedItem() != nullptr; }, 6.0f);
    }

    // Points into the loaded menu scene and is null until the menu has been opened.
    UILevelScrollController* strip = nullptr;
};

// The position is multiplied by count - 1 and rounded. For five cards 0.125 gives 0.5 and goes
// down to 0, while 0.375 gives 1.5 and goes up to 2. Positions beyond the ends stay on the end
// cards, a single card gives 0, and an empty strip gives -1.
TEST(LevelStripIndex, TheClosestCardIsRoundedHalfToEvenAndClampedIntoTheStrip) {
    struct Case {
        float position;
        int count;
        int index;
    };
    for (const Case c : {Case{0.0f, 5, 0}, Case{0.125f, 5, 0}, Case{0.375f, 5, 2}, Case{0.26f, 5, 1}, Case{1.0f, 5, 4},
                         Case{-0.3f, 5, 0}, Case{1.4f, 5, 4}, Case{0.5f, 2, 0}, Case{0.7f, 1, 0}, Case{-2.0f, 1, 0},
                         Case{0.3f, 0, -1}}) {
        EXPECT_EQ(UILevelScrollController::ClosestIndex(c.position, c.count), c.index) << c.position << " of " << c.count;
    }
}

// The padding depends on the screen width, so one computed at start-up alone would leave the end
// cards off centre after a resize. The expected values are 440, 920 and 680.
TEST_F(LevelStrip, AfterALiveResizeThePaddingFollowsAndTheEndCardsStillCentre) {
    OpenMenu();
    auto* device = GetEngine().GetSystem<platform::GraphicsDevice>();
    ASSERT_NE(device, nullptr);
    const auto* layout = Find("Content")->GetComponent<platform::ui::HorizontalLayoutGroup>();
    const auto centreX = [](const platform::GameObject& object) {
        return object.GetComponent<platform::ui::RectTransform>()->WorldPosition().x;
    };
    const std::string last = LevelSettings::Instance()->LevelsInfo.back().Id;
    // The menu opens at 1920, so the order covers a narrower screen, a wider one and the return to
    // the first size.
    for (const int width : {1440, 2400, 1920}) {  // 4:3, 20:9 and back to 16:9, all 1080 high
        device->Resize(width, 1080);
        Headless().StepFrames(2);
        EXPECT_EQ(layout->Padding.Left, width / 2 - 280) << width;
        EXPECT_EQ(layout->Padding.Right, layout->Padding.Left) << width;
        for (const std::string& end : {std::string("Meadow"), last}) {
            // With false the card is expected in place after two frames, without waiting for the
            // strip to snap.
            strip->FocusOnViewItem(Card(end), false);
            Headless().StepFrames(2);
            // Comparing the card with the strip in world space tests the result itself, whatever
            // the padding or scroll position may be.
            EXPECT_NEAR(centreX(Card(end)->GetGameObject()), centreX(Scroll().GetGameObject()), 1.0f)
                << end << " at " << width;
        }
    }
}

TEST_F(LevelStrip, OneCardPerLevelWithPaddingThatLetsTheEndCardsCentre) {
    OpenMenu();
    const LevelSettings& levels = *LevelSettings::Instance();
    // The cards must follow the catalogue order, because positions on the strip are turned into
    // card indices.
    for (std::size_t i = 0; i < levels.LevelsInfo.size(); ++i) {
        EXPECT_EQ(strip->Items()[i]->GetLevelInfo()->Id, levels.LevelsInfo[i].Id);
    }
    const auto* layout = Find("Content")->GetComponent<platform::ui::HorizontalLayoutGroup>();
    EXPECT_EQ(layout->Padding.Left, 1920 / 2 - 280);
    EXPECT_EQ(layout->Padding.Right, layout->Padding.Left);
    // Opening the menu with no selection must also store one, so that the rest of the game has a
    // level without any tap.
    EXPECT_EQ(strip->FocusedItem(), Card("Meadow")) << "nothing selected: the first card";
    EXPECT_EQ(Selected(), "Meadow");
    EXPECT_NEAR(Position(), 0.0f, 1e-4f);

    UILevelView& meadow = *Card("Meadow");
    EXPECT_FALSE(meadow.IsLocked);
    EXPECT_EQ(Text("Title"), Localize("LevelMeadowName"));
    // Every card has children of the same names, so this looks below Meadow's own object.
    EXPECT_EQ(meadow.GetGameObject().FindChild("Best")->GetComponent<platform::ui::Text>()->GetText(),
              Localize("MenuBest") + ": 0m");
    EXPECT_TRUE(Shown(meadow, "Cups"));
    EXPECT_FALSE(Shown(meadow, "Locker"));
    EXPECT_FALSE(Shown(meadow, "Price"));

    // A locked card swaps the parts: the locker and price show where an open card has its best
    // distance and cups.
    UILevelView& desert = *Card("Desert");
    EXPECT_TRUE(desert.IsLocked);
    EXPECT_TRUE(Shown(desert, "Locker"));
    EXPECT_TRUE(Shown(desert, "Price"));
    EXPECT_FALSE(Shown(desert, "Best"));
    EXPECT_FALSE(Shown(desert, "Cups"));
    EXPECT_EQ(desert.GetGameObject().FindChild("Price")->GetComponent<platform::ui::Text>()->GetText(), "1500");
    const auto* icon = desert.GetGameObject().FindChild("Icon")->GetComponent<platform::ui::Image>();
    EXPECT_NE(icon->GetSprite(), nullptr) << "Objects/Levels/Desert";
    EXPECT_LT(icon->GetColor().r, 0.9f) << "tinted while locked";
}

TEST_F(LevelStrip, StartsOnTheSelectedLevel) {
    // The selection must be made before the menu opens, since the strip takes its starting card
    // from it.
    GameplayContext::Instance().SetSelectedLevel(LevelSettings::Instance()->GetLevelInfoById("Mountain"));
    OpenMenu();
    EXPECT_EQ(strip->FocusedItem(), Card("Mountain"));
    // Mountain is the third card, so it lies two steps from the start.
    EXPECT_NEAR(Position(), 2.0f * CardStep(), 1e-4f);
}

TEST_F(LevelStrip, ATapFocusesACardAndASecondTapOpensTheGarage) {
    OpenMenu();
    ASSERT_TRUE(Tap("LevelCard_Desert"));
    // The focus is gone from the moment of the tap until the strip stops. A tap in that time finds
    // no focused card to open.
    EXPECT_EQ(strip->FocusedItem(), nullptr) << "snapping";
    ASSERT_TRUE(Settled());
    EXPECT_EQ(strip->FocusedItem(), Card("Desert"));
    EXPECT_EQ(Selected(), "Desert");
    EXPECT_NEAR(Position(), CardStep(), 1e-4f);
    EXPECT_EQ(Text("PlayButtonCaption"), Localize("MenuUnlock"));
    EXPECT_FALSE(SceneLoader::Instance().InProgress()) << "the first tap only focuses";

    // The second half uses Meadow because it is open: a second tap on locked Desert would lead to
    // a purchase popup and not to the garage.
    ASSERT_TRUE(Tap("LevelCard_Meadow"));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Text("PlayButtonCaption"), Localize("MenuPlayButton"));
    ASSERT_TRUE(Tap("LevelCard_Meadow"));
    EXPECT_TRUE(Headless().StepUntil([&] { return Find("GarageMarker") != nullptr; }, 5.0f));
    EXPECT_EQ(Selected(), "Meadow");
}

// How far the strip coasts is not fixed here, so the test reads which card it stopped on and
// checks that position, focus and selection agree on it.
TEST_F(LevelStrip, AFlungStripSnapsToTheCardNearestItsCentre) {
    OpenMenu();
    Fling(1500.0f, 1150.0f, 8);
    EXPECT_EQ(strip->FocusedItem(), nullptr) << "coasting";
    ASSERT_TRUE(Settled());
    const UILevelView* focused = strip->FocusedItem();
    const auto& items = strip->Items();
    // Comparing pointers gives the card's place in the strip. Zero would mean that the fling fell
    // back to the first card.
    const auto index = std::find(items.begin(), items.end(), focused) - items.begin();
    EXPECT_GT(index, 0) << "the fling moved it on";
    EXPECT_NEAR(Position(), static_cast<float>(index) * CardStep(), 1e-4f);
    EXPECT_EQ(Selected(), focused->GetLevelInfo()->Id);

    // It stays on that card (at an end the spring may still settle it by a hair).
    Headless().StepSeconds(1.0f);
    EXPECT_EQ(strip->FocusedItem(), focused);
    EXPECT_NEAR(Position(), static_cast<float>(index) * CardStep(), 1e-4f);
}

TEST_F(LevelStrip, AStripPulledPastItsStartSpringsBackAndSnapsToTheFirstCard) {
    OpenMenu();
    // Dragging to the right from the first card pulls the strip 400 pixels beyond its start. The
    // 20 held frames take away most of the speed, so the return comes from the spring.
    Fling(600.0f, 1000.0f, 6, 20);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(strip->FocusedItem(), Card("Meadow"));
    EXPECT_NEAR(Position(), 0.0f, 1e-4f);
}

TEST_F(LevelStrip, ADragReleasedWithoutMovementLeavesTheStripUnfocused) {
    OpenMenu();
    // With no speed left at the release there is no coasting and so no snap: the strip stays where
    // it was let go, with a closest card but no focused one.
    Fling(1200.0f, 900.0f, 6, 90);  // held still long enough for the drag speed to die away
    Headless().StepSeconds(1.0f);
    EXPECT_EQ(strip->FocusedItem(), nullptr);
    EXPECT_NE(strip->ClosestItem(), nullptr);
    const float rest = Position();
    // The button takes the click, yet nothing may follow: no scene change and no movement, which
    // the exact comparison of the position checks.
    ASSERT_TRUE(Tap("PlayButton"));
    Headless().StepSeconds(0.5f);
    EXPECT_FALSE(SceneLoader::Instance().InProgress()) << "the play button has no focused card to act on";
    EXPECT_FLOAT_EQ(Position(), rest);
}

// The purchase takes effect at once, while the card catches up over about a second. The checks go
// through that order: lock and balance first, the caption a frame later, the parts of the card
// last.
TEST_F(LevelStrip, BuyingALevelFromItsCardUnlocksItWithTheAnimation) {
    InventoryService::Instance().GiveCurrency("Coin", 2000);
    OpenMenu();
    ASSERT_TRUE(Tap("LevelCard_Desert"));
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Tap("PlayButton")) << "the play button acts as a tap on the focused card";
    auto* popup = FindComponent<UIConfirmLevelPurchasePopupController>("LevelConfirmPopup");
    ASSERT_NE(popup, nullptr);
    // The popup ignores its purpose while it is locked, so the confirm button is tapped only after
    // the lock is off.
    ASSERT_TRUE(Headless().StepUntil([&] { return !popup->Locked; }, 2.0f));
    ASSERT_TRUE(Tap("LevelConfirmOkButton"));

    UILevelView& desert = *Card("Desert");
    EXPECT_FALSE(desert.IsLocked);
    EXPECT_EQ(InventoryService::Instance().GetCurrencyBalance("Coin"), 500);
    EXPECT_EQ(Text("CoinBalanceLabel"), "500");
    Headless().StepFrames(1);
    EXPECT_EQ(Text("PlayButtonCaption"), Localize("MenuPlayButton")) << "on the next frame";
    EXPECT_TRUE(Shown(desert, "Locker")) << "still shrinking";
    Headless().StepSeconds(0.5f);
    // Half a second in, the locker must be partly shrunk. A scale of 0 or 1 here would mean that
    // it vanished at once or had not started.
    const float midway = desert.GetGameObject().FindChild("Locker")->GetTransform().LocalScale().x;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    Headless().StepSeconds(0.5f);
    EXPECT_FALSE(Shown(desert, "Locker"));
    EXPECT_FALSE(Shown(desert, "Price"));
    EXPECT_TRUE(Shown(desert, "Best"));
    EXPECT_TRUE(Shown(desert, "Cups"));
    // The cups grow in after the locker has gone, so their final scale is checked as well as their
    // being shown.
    EXPECT_NEAR(desert.GetGameObject().FindChild("Cups")->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(desert.GetGameObject().FindChild("Icon")->GetComponent<platform::ui::Image>()->GetColor(),
              platform::Color::White());
}

// The pairs 149 and 150, and 799 and 800, show that a cup is earned on reaching its distance
// exactly. Far beyond the last limit the count stays at three.
TEST_F(LevelStrip, CupsFollowTheBestDistance) {
    struct Case {
        int best;
        int cups;
    };
    for (const Case c : {Case{149, 0}, Case{150, 1}, Case{400, 2}, Case{799, 2}, Case{800, 3}, Case{5000, 3}}) {
        // The distance is written before the menu is opened, and the menu is rebuilt for every
        // case so that the card reads the new value.
        InventoryService::Instance().GetLevelProgress("Meadow")->ReachedDistance = c.best;
        OpenMenu();
        UILevelView& meadow = *Card("Meadow");
        platform::GameObject& panel = *meadow.GetGameObject().FindChild("Cups");
        int shown = 0;
        for (std::size_t i = 0; i < panel.ChildCount(); ++i) shown += panel.Child(i).FindChild("Cup")->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.cups) << c.best;
        // The count alone would accept any cups; this also demands that the earned ones fill the
        // panel from the front.
        for (int i = 0; i < c.cups; ++i) EXPECT_TRUE(panel.Child(static_cast<std::size_t>(i)).FindChild("Cup")->ActiveSelf());
        EXPECT_EQ(meadow.GetGameObject().FindChild("Best")->GetComponent<platform::ui::Text>()->GetText(),
                  Localize("MenuBest") + ": " + std::to_string(c.best) + "m");
    }
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

// A catalogue of one level: the strip has nothing to scroll, yet it rests on its card and answers.
class OneLevelStrip : public testing::MenuTest {
protected:
    // Points the engine at the small asset folder of this fixture instead of the usual one, so the
    // catalogue has just the one level.
    testing::HeadlessOptions Options() const override {
        testing::HeadlessOptions options;
        options.assetsRoot = assets.Root();
        return options;
    }
    // The files must exist before the base set-up starts the engine, which reads its settings from
    // them. The car list is written too, because the replaced folder holds nothing but what is put
    // there.
    void SetUp() override {
        assets.Write("Settings/Levels/LevelSettings.json",
                     R"({"LevelsInfo":[{"Id":"Only","Price":0,"Currency":"Coin","SceneName":"Level_Only",)"
                     R"("BronzeCupDistance":100,"SilverCupDistance":200,"GoldCupDistance":300}]})");
        assets.Write("Settings/Cars/CarsSettings.json", R"({"CarsInfos":[{"Id":"Car","Price":0,"Currency":"Coin"}]})");
        MenuTest::SetUp();
    }

    testing::TestAssets assets;
};

TEST_F(OneLevelStrip, RestsOnItsOnlyCardAfterADrag) {
    LoadBuiltScene("LevelMenu", BuildLevelMenu);
    Headless().StepFrames(2);
    auto* strip = FindComponent<UILevelScrollController>("LevelStrip");
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->Items().size(), 1u);
    // The card is focused straight after opening, although the strip has no distance to scroll.
    EXPECT_EQ(strip->FocusedItem(), strip->Items().front());
    EXPECT_EQ(strip->ClosestItem(), strip->Items().front());

    // One drag goes 440 pixels to the right and the next 460 to the left, so the card is pulled
    // past both ends. The second drag also shows that the strip still answers after the first.
    for (const float to : {1400.0f, 500.0f}) {
        platform::InputState& input = platform::InputState::Current();
        input.Press(3, {960.0f, 590.0f});
        Headless().StepFrames(1);
        for (int i = 1; i <= 6; ++i) {
            input.MoveTo(3, {960.0f + (to - 960.0f) * static_cast<float>(i) / 6.0f, 590.0f});
            Headless().StepFrames(1);
        }
        // Checked while the finger is still down: even off its place, the only card remains the
        // closest one.
        EXPECT_EQ(strip->ClosestItem(), strip->Items().front()) << "pulled past an end";
        input.Release(3);
        EXPECT_TRUE(Headless().StepUntil([&] { return strip->FocusedItem() != nullptr; }, 3.0f)) << to;
        Headless().StepSeconds(0.5f);
        // With a single card there are no steps to measure a position by, so the test uses the
        // card's place on the screen; 960 is the middle of 1920.
        const float cardX = strip->Items().front()->GetGameObject().GetComponent<platform::ui::RectTransform>()->WorldPosition().x;
        EXPECT_NEAR(cardX, 960.0f, 1.0f) << "the card sits in the middle again";
    }
}

}  // namespace
}  // namespace rr
