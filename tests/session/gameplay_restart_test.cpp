/*
 * Runs the start-up services twice over one temporary data folder and checks what the second run
 * finds there. The first engine selects a car and a level, sets a reached distance and grants
 * coins, keeps the stored inventory text, and is destroyed at the end of its block. The second
 * engine opens the same folder, so its values can come only from disk. The stored text is compared
 * before its services start and again after a quit.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/storage/atomic_file.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temporary_directory.h"
#include "progression/app_stat.h"
#include "progression/cars_settings.h"
#include "progression/inventory_service.h"
#include "progression/level_settings.h"
#include "session/gameplay_context.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

testing::HeadlessOptions InFolder(const std::filesystem::path& data) {
    testing::HeadlessOptions options;
    options.media = false;
    options.dataDirectory = data;
    return options;
}

std::string StoredInventory() {
    return platform::Engine::Current().Settings().GetString(InventoryService::kInventoryKey, "<none>");
}

// The start-up services of a run of the app: the usage counters and the inventory service.
void StartServices(testing::HeadlessEngine& headless) {
    headless.CreateWith<AppStat>("AppStat");
    InventoryService::Instance();
    headless.StepFrames(1);
}

// The folder is declared before both engines, so it outlives each of them and is removed last.
TEST(GameplayRestart, CoinsBestDistanceSelectionsAndCountersSurviveARestart) {
    const platform::TemporaryDirectory data("rr-restart");
    std::string written;
    {
        testing::HeadlessEngine headless(InFolder(data.Path()));
        StartServices(headless);
        InventoryService& service = InventoryService::Instance();
        GameplayContext::Instance().SetSelectedCar(CarsSettings::Instance()->GetCarInfoById("Jeep"));
        GameplayContext::Instance().SetSelectedLevel(LevelSettings::Instance()->GetLevelInfoById("Meadow"));
        service.GetLevelProgress("Meadow")->ReachedDistance = 412;  // as the result window does first
        service.GiveCurrency("Coin", 180);
        service.GiveCurrency("Coin", 2'147'483'647);
        // Read before another frame runs, so the grants must already have put the text into the
        // settings. The balance is 180 + 2147483647 = 2147483827, more than a signed 32-bit
        // integer holds.
        written = StoredInventory();
        headless.StepFrames(1);
    }
    // The whole text, byte for byte: the balance past 32 bits, every catalogue car asked about at
    // start-up, the level played.
    EXPECT_TRUE(written.starts_with(
        R"({"CurrencyBalances":[{"Id":"Coin","Balance":2147483827}],"CarConfigs":[{"Id":"Jeep","State":1,)"
        R"("EngineConfigs":[{"Id":"Jeep_Engine_0","State":1},{"Id":"Jeep_Engine_1","State":0},)"))
        << written;
    EXPECT_TRUE(written.ends_with(R"(],"LevelConfigs":[{"Id":"Meadow","State":1,"ReachedDistance":412}]})"))
        << written;
    // Only the id and the start of the state member are matched, so the states of these cars are
    // left open.
    for (const char* car : {"Jeep", "Buggy", "Truck", "Tractor", "Rally"}) {
        EXPECT_NE(written.find(std::string(R"({"Id":")") + car + R"(","State":)"), std::string::npos) << car;
    }

    testing::HeadlessEngine headless(InFolder(data.Path()));
    // Compared before StartServices, so that the new inventory service has had no chance to
    // rewrite the text.
    EXPECT_EQ(StoredInventory(), written) << "restored byte for byte";
    StartServices(headless);
    InventoryService& service = InventoryService::Instance();
    EXPECT_EQ(service.GetCurrencyBalance("Coin"), 2'147'483'827LL);
    EXPECT_EQ(LevelSettings::Instance()->GetLevelInfoById("Meadow")->ReachedCup(), 2);
    EXPECT_EQ(GameplayContext::Instance().SelectedCar()->Id, "Jeep");
    EXPECT_EQ(GameplayContext::Instance().SelectedLevel()->Id, "Meadow");
    // Each StartServices adds one session, and the count from the first run carries over: 1 + 1 =
    // 2.
    EXPECT_EQ(AppStat::SessionsCount(), 2);
    EXPECT_GT(AppStat::GetFloatValue(AppStat::kPlayedTimeKey, 0.0f), 0.0f);

    // Quitting without a change writes the same text again.
    headless.Engine().Quit();
    headless.StepFrames(1);
    EXPECT_EQ(StoredInventory(), written);
}

}  // namespace
}  // namespace rr
