// The garage screen as the player meets it: which car is in focus, browsing, the lock, the car
// panel, buying a car, the category row and its layout.
#include <gtest/gtest.h>

#include <string>

#include "garage/garage_fixture.h"
#include "garage/ui_garage_panel_controller.h"
#include "garage/ui_upgrade_button.h"
#include "platform/render/graphics_device.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/image.h"
#include "progression/car_info.h"
#include "progression/inventory_service.h"
#include "session/gameplay_context.h"
#include "shell/localize.h"
#include "vehicle/car_controller.h"

namespace rr {
namespace {

using testing::GarageAssets;
using testing::GarageScreen;

// No selection reads as an empty string, so tests can compare ids without checking for null first.
std::string SelectedCarId() {
    const CarInfo* car = GameplayContext::Instance().SelectedCar();
    return car != nullptr ? car->Id : "";
}

// The framework builds a new fixture for each test, so every test has its own asset folder. The
// screen is a local of the test body and is therefore destroyed before the folder.
class GaragePanelTest : public ::testing::Test {
protected:
    GarageAssets _assets;
};

TEST_F(GaragePanelTest, TheFirstVisitFocusesAndSelectsTheFirstCar) {
    GarageScreen screen(_assets);
    // Checked before Open, so that the selection found afterwards is known to come from opening
    // the garage and not from an earlier test.
    ASSERT_EQ(GameplayContext::Instance().SelectedCar(), nullptr);
    ASSERT_TRUE(screen.Open());
    ASSERT_NE(screen.Garage(), nullptr);
    ASSERT_NE(screen.Garage()->FocusedCar(), nullptr);
    EXPECT_EQ(screen.Garage()->FocusedCar()->Id, "Alpha");
    EXPECT_EQ(SelectedCarId(), "Alpha");
    EXPECT_FALSE(screen.Shown("GaragePrev"));
    EXPECT_TRUE(screen.Shown("GarageNext"));
    EXPECT_TRUE(screen.Shown("CarPanel"));
    EXPECT_FALSE(screen.Shown("UpgradePanel"));
    // Alpha costs 0 and counts as owned from the start, hence no locker and no unlock button,
    // while the start button and the category row are available.
    EXPECT_FALSE(screen.Shown("GarageLocker"));
    EXPECT_TRUE(screen.Shown("GarageStart"));
    EXPECT_TRUE(screen.Shown("UpgradeCategoryPanel"));
    // A bare name finds the first object called Title in the loaded scenes; a path such as
    // "UpgradePanel/Title" is needed to reach a particular one.
    EXPECT_EQ(screen.TextOf("Title"), Localize("CarJeepName"));
    EXPECT_FALSE(screen.Shown("GarageUnlock"));
    ASSERT_NE(screen.ShownCar(), nullptr);
    EXPECT_EQ(screen.ShownCar()->Id, "Alpha");
}

TEST_F(GaragePanelTest, BrowsingIsClampedAtBothEndsAndOnlyAnOwnedCarIsSelected) {
    GarageScreen screen(_assets);
    ASSERT_TRUE(screen.Open());
    UIGaragePanelController& garage = *screen.Garage();
    // One move and the complete state expected after it.
    struct Step {
        bool next;
        const char* focused;
        bool previousShown, nextShown, locked;
        const char* shownCar;  // "" for none
    };
    // The rows are a single walk, each starting where the one before ended: Alpha, Beta, Ghost,
    // Ghost again, Beta, Alpha, Alpha again. Reordering or removing a row changes what the later
    // ones should expect.
    for (const Step& step : {
             Step{true, "Beta", true, true, true, "Beta"},
             Step{true, "Ghost", true, false, true, ""},  // no template: nothing on the spot
             Step{true, "Ghost", true, false, true, ""},  // clamped at the last car
             Step{false, "Beta", true, true, true, "Beta"}, Step{false, "Alpha", false, true, false, "Alpha"},
             Step{false, "Alpha", false, true, false, "Alpha"},  // clamped at the first car
         }) {
        // Calls the controller and not the buttons, because at either end the button is hidden and
        // the clamping still has to be tried there.
        step.next ? garage.NextCar() : garage.PreviousCar();
        screen.Headless().StepFrames(1);
        const std::string where = std::string(step.next ? "next to " : "previous to ") + step.focused;
        ASSERT_NE(garage.FocusedCar(), nullptr) << where;
        EXPECT_EQ(garage.FocusedCar()->Id, step.focused) << where;
        EXPECT_EQ(screen.Shown("GaragePrev"), step.previousShown) << where;
        EXPECT_EQ(screen.Shown("GarageNext"), step.nextShown) << where;
        EXPECT_EQ(screen.Shown("GarageLocker"), step.locked) << where;
        // The start button and the category row are the exact opposite of the lock, so one flag in
        // the table covers all three checks.
        EXPECT_EQ(screen.Shown("GarageStart"), !step.locked) << where;
        EXPECT_EQ(screen.Shown("UpgradeCategoryPanel"), !step.locked) << where;
        // No car on the turntable is turned into an empty string to match the table; this happens
        // for Ghost, which is in focus but has nothing to display.
        EXPECT_EQ(screen.ShownCar() != nullptr ? screen.ShownCar()->Id : "", step.shownCar) << where;
        // Focus and selection are separate: focus moves to Beta and Ghost, while the selection
        // stays on the one owned car.
        EXPECT_EQ(SelectedCarId(), "Alpha") << where << ": a locked car is never selected";
    }
}

TEST_F(GaragePanelTest, TheNavigationButtonsBrowse) {
    GarageScreen screen(_assets);
    ASSERT_TRUE(screen.Open());
    // Tap is false when the button is missing or nothing took the click, so these assertions also
    // prove that the button can be used.
    ASSERT_TRUE(screen.Tap("GarageNext"));
    EXPECT_EQ(screen.Garage()->FocusedCar()->Id, "Beta");
    ASSERT_TRUE(screen.Tap("GaragePrev"));
    EXPECT_EQ(screen.Garage()->FocusedCar()->Id, "Alpha");
}

TEST_F(GaragePanelTest, WithASingleCarBothNavigationButtonsAreHiddenAndBrowsingStillResetsThePanels) {
    GarageAssets single(GarageAssets::SingleCarCatalogue());
    GarageScreen screen(single);
    ASSERT_TRUE(screen.Open());
    EXPECT_FALSE(screen.Shown("GaragePrev"));
    EXPECT_FALSE(screen.Shown("GarageNext"));

    // A category is opened first to take the screen out of its default state; without this the
    // reset below would have nothing to undo.
    ASSERT_TRUE(screen.Tap("UpgradeButton_Engine"));
    ASSERT_TRUE(screen.Shown("UpgradePanel"));
    ASSERT_FALSE(screen.Shown("CarPanel"));
    auto* engine = screen.Object("UpgradeButton_Engine")->GetComponent<platform::ui::Image>();
    // Wheels is not the chosen category, so its colour serves as the unselected one to compare the
    // Engine button with.
    const platform::Color normal =
        screen.Object("UpgradeButton_Wheels")->GetComponent<platform::ui::Image>()->GetColor();
    ASSERT_NE(engine->GetColor(), normal);

    // There is no other car to move to, so the focus stays on Alpha, yet the call must still close
    // the upgrade panel and clear the highlighted category.
    screen.Garage()->NextCar();
    screen.Headless().StepFrames(1);
    EXPECT_EQ(screen.Garage()->FocusedCar()->Id, "Alpha");
    EXPECT_TRUE(screen.Shown("CarPanel"));
    EXPECT_FALSE(screen.Shown("UpgradePanel"));
    EXPECT_EQ(engine->GetColor(), normal);
    EXPECT_FALSE(screen.Shown("GaragePrev"));
    EXPECT_FALSE(screen.Shown("GarageNext"));
}

TEST_F(GaragePanelTest, ACategoryIsSelectedAloneAndOpensItsPanelInPlaceOfTheCarPanel) {
    GarageScreen screen(_assets);
    ASSERT_TRUE(screen.Open());
    // Sampled before any tap, while no category is chosen, so it is the colour of an unselected
    // button.
    const platform::Color normal =
        screen.Object("UpgradeButton_Fuel")->GetComponent<platform::ui::Image>()->GetColor();
    // Two categories in turn: the second pass shows that Wheels loses its highlight when Engine is
    // chosen. Engine must stay last, as the title check after the loop expects it.
    for (const char* chosen : {"UpgradeButton_Wheels", "UpgradeButton_Engine"}) {
        ASSERT_TRUE(screen.Tap(chosen)) << chosen;
        EXPECT_TRUE(screen.Shown("UpgradePanel")) << chosen;
        EXPECT_FALSE(screen.Shown("CarPanel")) << chosen;
        for (const char* button :
             {"UpgradeButton_Engine", "UpgradeButton_Transmission", "UpgradeButton_Suspension",
              "UpgradeButton_Wheels", "UpgradeButton_Breaks", "UpgradeButton_Fuel"}) {
            const platform::Color colour =
                screen.Object(button)->GetComponent<platform::ui::Image>()->GetColor();
            // Wrapping one side in a string compares the characters. Two char pointers would
            // compare addresses, which need not match for equal literals.
            if (std::string(button) == chosen) {
                EXPECT_NE(colour, normal) << button << " after " << chosen;
            } else {
                EXPECT_EQ(colour, normal) << button << " after " << chosen;
            }
        }
    }
    EXPECT_EQ(screen.TextOf("UpgradePanel/Title"), Localize("UpgradeEngineTitle"));
}

TEST(CarPanel, ALockedCarShowsItsPriceAndTheUnlockButton) {
    GarageAssets assets;
    GarageScreen screen(assets);
    ASSERT_TRUE(screen.Open());
    // Moves to Beta, which costs 500 and is not owned.
    screen.Garage()->NextCar();
    screen.Headless().StepFrames(1);
    EXPECT_EQ(screen.TextOf("CarPanel/Title"), Localize("CarBuggyName"));
    EXPECT_EQ(screen.TextOf("CarPanel/Description"), Localize("CarBuggyDescription"));
    EXPECT_TRUE(screen.Shown("CarPanel/Price"));
    // The label joins the translated word for the price with the plain number, whereas the upgrade
    // buttons put a dollar sign before theirs.
    EXPECT_EQ(screen.TextOf("CarPanel/Price"), Localize("GaragePrice") + ": 500");
    EXPECT_TRUE(screen.Shown("GarageUnlock"));
    EXPECT_TRUE(screen.Shown("GarageLocker"));
}

TEST(CarPanel, BuyingTheCarInFocusUnlocksAndSelectsIt) {
    GarageAssets assets;
    GarageScreen screen(assets);
    ASSERT_TRUE(screen.Open());
    // 600 coins pay for Beta's 500 and leave 100, so the balance below shows that the price was
    // taken exactly once.
    InventoryService::Instance().GiveCurrency("Coin", 600);
    ASSERT_TRUE(screen.Tap("GarageNext"));
    ASSERT_TRUE(screen.Tap("GarageUnlock"));
    // The popup may take some frames to appear, so the test waits for its button for up to two
    // seconds. Tapping the button before it exists would return false.
    ASSERT_TRUE(screen.Headless().StepUntil([&] { return screen.Shown("CarConfirmOkButton"); }, 2.0f));
    screen.Headless().StepSeconds(1.0f);  // the popup has opened
    EXPECT_FALSE(InventoryService::Instance().IsCarPurchased("Beta"))
        << "nothing is bought before the confirmation";
    ASSERT_TRUE(screen.Tap("CarConfirmOkButton"));

    EXPECT_TRUE(InventoryService::Instance().IsCarPurchased("Beta"));
    EXPECT_EQ(InventoryService::Instance().GetCurrencyBalance("Coin"), 100);
    EXPECT_FALSE(screen.Shown("CarPanel/Price"));
    EXPECT_FALSE(screen.Shown("GarageUnlock"));
    EXPECT_FALSE(screen.Shown("GarageLocker"));
    EXPECT_TRUE(screen.Shown("GarageStart"));
    EXPECT_TRUE(screen.Shown("UpgradeCategoryPanel"));
    // The purchase moves the selection from Alpha to Beta with no further tap.
    EXPECT_EQ(SelectedCarId(), "Beta");
    // Beta's ladders have a stock part at 0 and one upgrade at 100, so 100 is the next price for a
    // new owner.
    EXPECT_EQ(screen.TextOf("UpgradeButton_Engine/Price"), "$100");
}

TEST(CarPanel, TooFewCoinsShowTheLowMoneyPopupAndBuyNothing) {
    GarageAssets assets;
    GarageScreen screen(assets);
    ASSERT_TRUE(screen.Open());
    // 120 coins are fewer than Beta's 500 but not zero, so an unchanged balance proves that
    // nothing was deducted.
    InventoryService::Instance().GiveCurrency("Coin", 120);
    ASSERT_TRUE(screen.Tap("GarageNext"));
    ASSERT_TRUE(screen.Tap("GarageUnlock"));
    EXPECT_TRUE(screen.Headless().StepUntil([&] { return screen.Shown("LowMoneyOkButton"); }, 2.0f));
    // Checked once the low money popup is up: the player must get that popup in place of the
    // confirmation, not both.
    EXPECT_FALSE(screen.Shown("CarConfirmOkButton"));
    EXPECT_FALSE(InventoryService::Instance().IsCarPurchased("Beta"));
    EXPECT_EQ(InventoryService::Instance().GetCurrencyBalance("Coin"), 120);
    EXPECT_TRUE(screen.Shown("GarageLocker"));
}

TEST(GarageLayout, TheCategoryRowSpacingAndPaddingFollowTheScreenShape) {
    GarageAssets assets;
    struct Case {
        int width, height;
        float spacing;
        int side;
    };
    // The wide layout starts at a width to height ratio of 1.6: 1280x800 is exactly 1.6 and gets
    // spacing 35, while 1279x800 is about 1.599 and gets 3. The other sizes lie clearly on either
    // side, 1.33 and 1.78.
    for (const Case c : {Case{1280, 800, 35.0f, 20}, Case{1024, 768, 3.0f, 4}, Case{1920, 1080, 35.0f, 20},
                         Case{1440, 1080, 3.0f, 4}, Case{1279, 800, 3.0f, 4}}) {
        // A new engine for each size, so the layout is the one chosen on opening; reacting to a
        // resize is covered by the next test.
        GarageScreen screen(assets, c.width, c.height);
        ASSERT_TRUE(screen.Open());
        const auto* row =
            screen.Object("UpgradeCategoryPanel")->GetComponent<platform::ui::HorizontalLayoutGroup>();
        ASSERT_NE(row, nullptr);
        EXPECT_FLOAT_EQ(row->Spacing, c.spacing) << c.width << "x" << c.height;
        EXPECT_EQ(row->Padding.Left, c.side) << c.width << "x" << c.height;
        EXPECT_EQ(row->Padding.Right, c.side) << c.width << "x" << c.height;
        EXPECT_EQ(row->Padding.Top, 5) << c.width << "x" << c.height;
        EXPECT_EQ(row->Padding.Bottom, 5) << c.width << "x" << c.height;
    }
}

// The real garage in a window resized while it is open: 16:9 to 4:3, to 20:9, and back.
TEST(GarageLayout, AfterALiveResizeTheCategoryRowIsLaidOutAgainAndFitsTheScreen) {
    // No asset folder is set, so this runs on the game's own assets with all its scenes
    // registered.
    testing::HeadlessOptions options;
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    GarageScreen screen(options);
    ASSERT_TRUE(screen.Open());
    auto* device = screen.Headless().Engine().GetSystem<platform::GraphicsDevice>();
    ASSERT_NE(device, nullptr);
    struct Case {
        int width, height;
        float spacing;
    };
    // The window starts at 1920x1080, so the first case crosses into the narrow layout and the
    // second crosses back. The third stays wide but shrinks the room from 2400 to 1920.
    for (const Case c : {Case{1440, 1080, 3.0f}, Case{2400, 1080, 35.0f}, Case{1920, 1080, 35.0f}}) {
        device->Resize(c.width, c.height);
        // The scene stays open across the resize; these frames give the canvas and the row time to
        // be laid out again.
        screen.Headless().StepFrames(2);
        const auto* row = screen.Object("UpgradeCategoryPanel")->GetComponent<platform::ui::HorizontalLayoutGroup>();
        EXPECT_FLOAT_EQ(row->Spacing, c.spacing) << c.width << "x" << c.height;
        // The canvas is 1080 units high whatever the window, and its width follows the shape:
        // 1440x1080 gives 1440 units, and 1280x800 would give 1728.
        const float canvasWidth = static_cast<float>(c.width) * 1080.0f / static_cast<float>(c.height);
        // These are the two ends of the row, so if both lie within the canvas the buttons between
        // them do too.
        for (const char* end : {"UpgradeButton_Engine", "UpgradeButton_Fuel"}) {
            const platform::ui::Rect rect = screen.Object(end)->GetComponent<platform::ui::RectTransform>()->CanvasRect();
            EXPECT_GE(rect.XMin(), 0.0f) << end << " at " << c.width << "x" << c.height;
            EXPECT_LE(rect.XMax(), canvasWidth) << end << " at " << c.width << "x" << c.height;
        }
    }
}

}  // namespace
}  // namespace rr
