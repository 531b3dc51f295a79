// The garage in the game as shipped: its own catalogue and scenes, loaded through the scene loader,
// played with taps, and a purchase that outlives a restart of the app.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ads/game_services_dialogs.h"
#include "garage/garage_fixture.h"
#include "garage/ui_car_selector.h"
#include "platform/loop/engine.h"
#include "platform/render/graphics_device.h"
#include "platform/services/engine_services.h"
#include "platform/ui/rect_transform.h"
#include "platform/render/sprite.h"
#include "platform/storage/temporary_directory.h"
#include "platform/ui/raw_image.h"
#include "progression/achievement_ids.h"
#include "progression/inventory_service.h"
#include "progression/play_service_manager.h"
#include "shell/localize.h"
#include "shell/scene_loader.h"
#include "shell/scene_names.h"
#include "vehicle/car_controller.h"
#include "vehicle/engine_upgrade_controller.h"

namespace rr {
namespace {

using testing::GarageScreen;

// Counts the button's marks that are switched on and carry the lit texture. A missing Marks object
// gives 0.
int LitMarks(GarageScreen& screen, const std::string& button, const platform::Sprite& lit) {
    const platform::GameObject* marks = screen.Object(button + "/Marks");
    int count = 0;
    for (std::size_t i = 0; marks != nullptr && i < marks->ChildCount(); ++i) {
        const auto* mark = marks->Child(i).GetComponent<platform::ui::RawImage>();
        // Both conditions are needed: a hidden mark may still hold the lit texture, and a visible
        // one may show the unlit picture.
        count += mark != nullptr && marks->Child(i).ActiveSelf() && mark->GetTexture() == lit.texture ? 1 : 0;
    }
    return count;
}

// Returns a fixed text when there is no car or no engine, so a failed comparison prints something
// readable and no null is followed.
std::string FittedEngine(GarageScreen& screen) {
    const CarController* car = screen.ShownCar();
    return car != nullptr && car->CurrentEngine() != nullptr ? car->CurrentEngine()->Id() : "<none>";
}

TEST(GarageScenario, AnEngineUpgradeBoughtInTheGarageIsStillOwnedAndFittedAfterARestart) {
    // Declared outside the block so that the folder outlives the first engine; the same options
    // then point the second engine at the saved data.
    platform::TemporaryDirectory data("rr-garage-data");
    testing::HeadlessOptions options;
    options.dataDirectory = data.Path();
    {
        // The inner block stands for one run of the app. Its end destroys the engine, which must
        // happen before the second one is started below.
        GarageScreen screen(options);
        const auto lit = platform::Sprite::Load("Sprites/UI/upgrade_mark_on");
        InventoryService::Instance().GiveCurrency("Coin", 1000);
        ASSERT_TRUE(screen.Open());
        screen.Headless().StepSeconds(1.0f);
        ASSERT_NE(screen.ShownCar(), nullptr);
        EXPECT_EQ(screen.ShownCar()->Id, "Jeep");
        EXPECT_EQ(FittedEngine(screen), "Jeep_Engine_0");
        EXPECT_EQ(LitMarks(screen, "UpgradeButton_Engine", *lit), 0);
        EXPECT_EQ(screen.TextOf("UpgradeButton_Engine/Price"), "$200");

        ASSERT_TRUE(screen.Tap("UpgradeButton_Engine"));
        // The stock engine is not counted: four upgrades can be bought and none is owned yet,
        // which agrees with the zero lit marks.
        EXPECT_EQ(screen.TextOf("UpgradePanel/Counter"), "0/4");
        ASSERT_TRUE(screen.Tap("GarageBuyUpgrade"));

        // One purchase of 200 must show everywhere at once: the marks, the next price of 500 on
        // the button and the panel, the counter, the balance of 1000 - 200 = 800 and the engine
        // fitted to the car.
        EXPECT_EQ(LitMarks(screen, "UpgradeButton_Engine", *lit), 1);
        EXPECT_EQ(screen.TextOf("UpgradeButton_Engine/Price"), "$500");
        EXPECT_EQ(screen.TextOf("UpgradePanel/Counter"), "1/4");
        EXPECT_EQ(screen.TextOf("UpgradePanel/Price"), Localize("GaragePrice") + ": 500");
        EXPECT_EQ(InventoryService::Instance().GetCurrencyBalance("Coin"), 800);
        EXPECT_EQ(screen.TextOf("GarageCoinsLabel"), "800");
        EXPECT_EQ(FittedEngine(screen), "Jeep_Engine_1");
    }  // the app quits: the purchase is saved with the quit

    GarageScreen again(options);
    // Loaded again because the count compares textures, and those must belong to the engine now
    // running.
    const auto lit = platform::Sprite::Load("Sprites/UI/upgrade_mark_on");
    // Asked before the garage is opened, so the ownership and the 800 coins come from the saved
    // data and not from anything the garage scene does.
    EXPECT_TRUE(InventoryService::Instance().IsUpgradePurchased("Jeep", "Jeep_Engine_1"));
    EXPECT_EQ(InventoryService::Instance().GetCurrencyBalance("Coin"), 800);
    ASSERT_TRUE(again.Open());
    again.Headless().StepSeconds(1.0f);
    EXPECT_EQ(FittedEngine(again), "Jeep_Engine_1");
    EXPECT_EQ(LitMarks(again, "UpgradeButton_Engine", *lit), 1);
    EXPECT_EQ(again.TextOf("UpgradeButton_Engine/Price"), "$500");
}

// A signed-in player buys a second car: the account unlocks "Good Start" and its notice slides in
// over the garage for a moment, with the achievement's title, then goes.
TEST(GarageScenario, BuyingTheSecondCarShowsTheUnlockNotice) {
    testing::HeadlessOptions options;
    options.screenWidth = 960;  // half size: the notice is what is looked at
    options.screenHeight = 540;
    GarageScreen screen(options);
    // Far more than needed, so the test does not depend on what the second car of the shipped
    // catalogue costs.
    InventoryService::Instance().GiveCurrency("Coin", 100000);
    PlayServiceManager::Instance().AutentificateUser();  // the headless account answers "sign in"
    // The sign-in is answered while the engine runs, so frames must pass before the result is
    // checked. It has to be in place before the purchase that earns the achievement.
    screen.Headless().StepFrames(2);
    ASSERT_TRUE(PlayServiceManager::Instance().IsUserAutentificated());
    // Hands the notice's interface over to the game services, which own it from here on. It must
    // be installed before the unlock for the notice to appear.
    platform::EngineServices::Current().GameServices().SetUi(std::make_unique<GameServicesDialogs>());
    ASSERT_TRUE(screen.Open());

    ASSERT_TRUE(screen.Tap("GarageNext"));
    ASSERT_TRUE(screen.Tap("GarageUnlock"));
    ASSERT_TRUE(screen.Headless().StepUntil([&] { return screen.Shown("CarConfirmOkButton"); }, 2.0f));
    screen.Headless().StepSeconds(0.6f);
    EXPECT_FALSE(screen.Shown("AchievementToast")) << "nothing before the purchase";
    ASSERT_TRUE(screen.Tap("CarConfirmOkButton"));
    ASSERT_TRUE(screen.Shown("AchievementToast"));
    // The first entry of the id table is compared here and the first achievement of the service at
    // the end, so the two lists must agree on their order.
    EXPECT_EQ(screen.TextOf("AchievementToastTitle"), Localize(AchievementIds::kAll[0].titleKey));

    screen.Headless().StepSeconds(0.5f);  // slid in, below the top edge
    const platform::GameObject* panel = screen.Object("AchievementToastPanel");
    ASSERT_NE(panel, nullptr);
    // The y offset is negative downwards from the top, so a value under -50 means the panel has
    // come well into view.
    EXPECT_LT(panel->GetComponent<platform::ui::RectTransform>()->AnchoredPosition.y, -50.0f);
    auto* device = screen.Headless().Engine().GetSystem<platform::GraphicsDevice>();
    ASSERT_NE(device, nullptr);
    const std::filesystem::path folder = std::filesystem::path(RR_TEST_BINARY_DIR) / "garage_screens";
    // The folder is created first so that saving does not fail for want of it. The test checks
    // only that the picture was written, not what it shows.
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(device->SaveScreenshot(folder / "en_achievement_toast.png"));

    // With the half second above, about 2.7 seconds have passed since the purchase, by which time
    // the notice must have closed by itself.
    screen.Headless().StepSeconds(2.2f);
    EXPECT_FALSE(screen.Shown("AchievementToast")) << "gone after its moment";
    // The notice is temporary but the unlock is not: the achievement stays unlocked after the
    // notice has gone.
    EXPECT_TRUE(platform::EngineServices::Current().GameServices().Achievements()[0].unlocked);
}

TEST(GarageScenario, TheBackButtonGoesToTheLevelMenu) {
    // Built from options and not from test assets, because this constructor registers every scene
    // and the level menu must exist to be loaded.
    GarageScreen screen{testing::HeadlessOptions{}};
    ASSERT_TRUE(screen.Open());
    ASSERT_TRUE(screen.Tap("GarageBack"));
    EXPECT_TRUE(screen.Headless().StepUntil(
        [&] {
            // Waits for both conditions: the loader must have finished and the level menu must be
            // the active scene. An idle loader alone would also be true before the change of scene
            // began.
            return !SceneLoader::Instance().InProgress() &&
                   screen.Headless().Engine().Scenes().ActiveScene().Name() == scenes::kLevelMenu;
        },
        5.0f));
}

}  // namespace
}  // namespace rr
