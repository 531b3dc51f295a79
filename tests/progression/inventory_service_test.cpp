/*
 * Runs the inventory service inside a headless engine and checks its answers, its events and the
 * moments at which it writes the stored text. Tests that need a particular save store the text
 * first and then make a service, because the service reads the store as it is made. Where the
 * timing of a save matters, the stored text is compared with the balance in memory, since the two
 * may differ between saves. The last test replaces the real car catalogue with a small one of its
 * own.
 */
#include "progression/inventory_service.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/log_capture.h"
#include "platform/scenes/scene_manager.h"
#include "platform/serial/json.h"
#include "platform/storage/atomic_file.h"
#include "progression/cars_settings.h"
#include "progression_fixture.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

// Restarted() has to follow StoreInventory, since a service that already exists keeps the records
// it loaded. Asking Instance() instead could return such a service.
class InventoryServiceTest : public testing::EngineTest {
protected:
    testing::HeadlessOptions Options() const override {
        testing::HeadlessOptions options;
        options.media = false;
        return options;
    }
    // A new service reading what is stored now; it becomes the instance.
    InventoryService& Restarted() { return Headless().CreateWith<InventoryService>("InventoryService"); }
};

TEST_F(InventoryServiceTest, InstanceMakesOneServiceThatSurvivesSceneLoads) {
    // An empty scene is enough here: the test needs a load to happen, not anything in the scene.
    Headless().Engine().Scenes().Register("Garage", [](platform::Scene&) {});
    InventoryService& service = InventoryService::Instance();
    EXPECT_EQ(&InventoryService::Instance(), &service);
    EXPECT_EQ(service.GetGameObject().Name(), "InventoryService");
    EXPECT_EQ(Headless().Engine().Scenes().Survivors().Find("InventoryService"), &service.GetGameObject());
    Headless().LoadScene("Garage");
    EXPECT_EQ(&InventoryService::Instance(), &service);
    // Counting the services catches a duplicate made during the load, which comparing the address
    // alone would miss.
    EXPECT_EQ(Headless().Engine().FindObjectsOfType<InventoryService>().size(), 1u);

    // Once destroyed, the next access makes a new one.
    Headless().Engine().Destroy(service.GetGameObject());
    Headless().StepFrames(1);
    InventoryService& again = InventoryService::Instance();
    // The new service is not compared with the old address, because freed memory may be used
    // again. It is enough that one service exists and that Instance() returns it.
    EXPECT_EQ(Headless().Engine().FindObjectsOfType<InventoryService>().size(), 1u);
    EXPECT_EQ(Headless().Engine().FindObjectOfType<InventoryService>(), &again);
}

// The balance in memory runs ahead of the stored one: -100 is saved by the zero gain, -150 by the
// pause and -200 by the quit. Before each of these saves the stored text is checked to be still
// the older one.
TEST_F(InventoryServiceTest, OnlyCoinGainsPauseAndQuitSaveTheInventory) {
    InventoryService& service = InventoryService::Instance();
    Headless().StepFrames(1);
    const CurrencyInfo coin{"Coin"};
    EXPECT_EQ(testing::StoredInventory(), "<none>") << "loading does not save";

    service.TakeCurrency(coin, 100);  // as a purchase does
    Headless().StepFrames(1);
    EXPECT_EQ(testing::StoredInventory(), "<none>");
    // A balance has no floor at zero, so the service itself doesn't refuse a spend the player
    // can't afford.
    EXPECT_EQ(service.GetCurrencyBalance(coin), -100);

    // A gain of zero changes no balance but still saves, and the save takes the earlier spend with
    // it.
    service.GiveCurrency("Coin", 0);
    EXPECT_NE(testing::StoredInventory().find(R"("CurrencyBalances":[{"Id":"Coin","Balance":-100}])"),
              std::string::npos);

    service.TakeCurrency(coin, 50);
    EXPECT_NE(testing::StoredInventory().find(R"("Balance":-100})"), std::string::npos);
    Headless().Engine().SetApplicationPaused(true);
    EXPECT_NE(testing::StoredInventory().find(R"("Balance":-150})"), std::string::npos);

    service.TakeCurrency(coin, 50);
    Headless().Engine().SetApplicationPaused(false);  // coming back does not save
    EXPECT_NE(testing::StoredInventory().find(R"("Balance":-150})"), std::string::npos);

    Headless().Engine().Quit();
    // The quit is carried through by running a frame, after which the last spend has to be in the
    // store.
    Headless().StepFrames(1);
    EXPECT_NE(testing::StoredInventory().find(R"("Balance":-200})"), std::string::npos);
    // The settings file on disk holds it too: the engine flushes after the quit calls.
    const std::string file = platform::ReadFileText(Headless().DataDirectory() / "settings.json").value_or("");
    // The quotes are escaped because settings.json holds the whole inventory as one string value.
    EXPECT_NE(file.find(R"(\"Balance\":-200)"), std::string::npos);
}

TEST_F(InventoryServiceTest, BalanceEventsCarryTheNewBalanceInSubscriptionOrder) {
    InventoryService& service = InventoryService::Instance();
    std::vector<std::string> calls;
    service.OnCurrencyBalanceChanged.Subscribe([&](const std::string& id, std::int64_t balance) {
        calls.push_back("first " + id + " " + std::to_string(balance));
    });
    service.OnCurrencyBalanceChanged.Subscribe([&](const std::string& id, std::int64_t balance) {
        // This subscriber asks the service for the balance from inside the event. It gets the new
        // value, so the change is made before anyone is told of it.
        calls.push_back("second " + id + " " + std::to_string(balance) + " " +
                        std::to_string(service.GetCurrencyBalance(id)));
    });
    service.GiveCurrency("Coin", 300);
    service.GiveCurrency(CurrencyInfo{"Coin"}, 0);
    service.TakeCurrency(CurrencyInfo{"Coin"}, 120);
    // Three changes with two subscribers make six calls. The zero gain in the middle is announced
    // too, with the balance still at 300, and the spend then gives 300 - 120 = 180.
    EXPECT_EQ(calls, (std::vector<std::string>{"first Coin 300", "second Coin 300 300", "first Coin 300",
                                               "second Coin 300 300", "first Coin 180", "second Coin 180 180"}));
}

TEST_F(InventoryServiceTest, OwnershipAnswersFollowTheStoredStates) {
    // The save is incomplete on purpose: the Truck has no fuel list, and the Jeep, Meadow and Moon
    // have no records, so some answers below have to come from the catalogue.
    testing::StoreInventory(
        R"({"CarConfigs":[{"Id":"Truck","State":1,"EngineConfigs":[{"Id":"Truck_Engine_0","State":1},)"
        R"({"Id":"Truck_Engine_1","State":2},{"Id":"Truck_Engine_2","State":0}]},{"Id":"Buggy","State":0}],)"
        R"("LevelConfigs":[{"Id":"Desert","State":1,"ReachedDistance":70}]})");
    InventoryService& service = Restarted();
    struct Case {
        const char* car;
        const char* upgrade;
        bool owned;
    };
    // States 1 and 2 both count as owned. Truck_Fuel_0 and Jeep_Fuel_0 are free stock parts filled
    // in from the catalogue. A part asked for under the wrong car, or under an unknown one, is
    // simply not owned.
    for (const Case c : {Case{"Truck", "Truck_Engine_0", true}, Case{"Truck", "Truck_Engine_1", true},
                         Case{"Truck", "Truck_Engine_2", false}, Case{"Truck", "Truck_Fuel_0", true},
                         Case{"Jeep", "Jeep_Fuel_0", true}, Case{"Jeep", "Jeep_Fuel_1", false},
                         Case{"Jeep", "Truck_Engine_0", false}, Case{"Nope", "Nope_Engine_0", false}}) {
        EXPECT_EQ(service.IsUpgradePurchased(c.car, c.upgrade), c.owned) << c.car << " " << c.upgrade;
    }
    EXPECT_TRUE(service.IsCarPurchased("Truck"));
    EXPECT_FALSE(service.IsCarPurchased("Buggy"));
    EXPECT_TRUE(service.IsCarPurchased("Jeep"));
    EXPECT_TRUE(service.IsLevelPurchased("Desert"));
    EXPECT_TRUE(service.IsLevelPurchased("Meadow"));
    EXPECT_FALSE(service.IsLevelPurchased("Moon"));
    EXPECT_FALSE(service.IsLevelPurchased("Atlantis"));
    EXPECT_EQ(service.GetLevelProgress("Desert")->ReachedDistance, 70);
    // An unknown level gives a null pointer here, while IsLevelPurchased above answers false, so
    // callers of this one have to check.
    EXPECT_EQ(service.GetLevelProgress("Atlantis"), nullptr);
}

// An old or hand-edited save: car records without some or all of their ladder entries.
TEST_F(InventoryServiceTest, LoadedCarRecordsAreCompletedFromTheCatalogueKeepingEverythingOwned) {
    // Three kinds of record are loaded together: the Jeep without any upgrade lists, the Buggy
    // with a partial engine list that includes a step the catalogue lacks, and a car the catalogue
    // doesn't know at all.
    testing::StoreInventory(
        R"({"CarConfigs":[{"Id":"Jeep","State":1},{"Id":"Buggy","State":1,"EngineConfigs":[)"
        R"({"Id":"Buggy_Engine_2","State":1},{"Id":"Buggy_Engine_Retired","State":1}]},{"Id":"Hovercraft","State":1}]})");
    InventoryService& service = Restarted();
    Headless().StepFrames(1);
    const platform::Json stored = platform::ParseJson(testing::StoredInventory()).value_or(nullptr);
    ASSERT_TRUE(stored.is_object()) << "the completed records are written back at once";
    // A list that is absent reads as an empty array, so a missing one shows up as a failed
    // comparison below and not as an error in the lookup.
    const auto list = [&stored](std::size_t car, const char* name) {
        return stored["CarConfigs"][car].value(name, platform::Json::array());
    };

    const std::vector<std::pair<std::string, int>> jeepEngine = {{"Jeep_Engine_0", 1},
                                                                 {"Jeep_Engine_1", 0},
                                                                 {"Jeep_Engine_2", 0},
                                                                 {"Jeep_Engine_3", 0},
                                                                 {"Jeep_Engine_4", 0}};
    // Buggy_Engine_2 was stored first and moves to its place in the ladder with its state kept.
    // The step the catalogue lacks follows after the ladder, so something the player owned is not
    // thrown away.
    const std::vector<std::pair<std::string, int>> buggyEngine = {
        {"Buggy_Engine_0", 1}, {"Buggy_Engine_1", 0}, {"Buggy_Engine_2", 1},      {"Buggy_Engine_3", 0},
        {"Buggy_Engine_4", 0}, {"Buggy_Engine_5", 0}, {"Buggy_Engine_Retired", 1}};
    // The numbers are positions in CarConfigs, which keep the order of the stored text: Jeep 0,
    // Buggy 1.
    for (const auto& [car, expected] : {std::pair{0u, jeepEngine}, std::pair{1u, buggyEngine}}) {
        std::vector<std::pair<std::string, int>> engine;
        for (const platform::Json& entry : list(car, "EngineConfigs")) {
            engine.emplace_back(entry["Id"], entry["State"]);
        }
        EXPECT_EQ(engine, expected) << "in ladder order, the free stock step owned, nothing dropped";
    }
    const platform::Json fuel = list(0, "FuelConfigs");
    EXPECT_EQ(fuel.empty() ? platform::Json() : fuel[0], (platform::Json{{"Id", "Jeep_Fuel_0"}, {"State", 1}}));
    EXPECT_EQ(list(2, "EngineConfigs").size(), 0u) << "a car the catalogue lacks stays as it is";
    EXPECT_TRUE(service.IsUpgradePurchased("Jeep", "Jeep_Wheels_0"));
    EXPECT_FALSE(service.IsUpgradePurchased("Jeep", "Jeep_Wheels_1"));
}

TEST_F(InventoryServiceTest, StoredStatesOutOfRangeReadAsNotOwnedAreLoggedOnceAndWrittenBackValid) {
    testing::StoreInventory(
        R"({"CarConfigs":[{"Id":"Buggy","State":7,"EngineConfigs":[{"Id":"Buggy_Engine_0","State":1},)"
        R"({"Id":"Buggy_Engine_1","State":9},{"Id":"Buggy_Engine_2","State":2}]}],)"
        R"("LevelConfigs":[{"Id":"Desert","State":-3,"ReachedDistance":70}]})");
    // Has to exist before the service does, because the message is logged during loading.
    const platform::LogCapture log;
    InventoryService& service = Restarted();
    EXPECT_FALSE(service.IsCarPurchased("Buggy"));
    EXPECT_FALSE(service.IsUpgradePurchased("Buggy", "Buggy_Engine_1"));
    EXPECT_TRUE(service.IsUpgradePurchased("Buggy", "Buggy_Engine_2")) << "Installed is a state of its own";
    EXPECT_FALSE(service.IsLevelPurchased("Desert"));
    // The bad state costs the level only its state; the distance in the same record is kept.
    EXPECT_EQ(service.GetLevelProgress("Desert")->ReachedDistance, 70);
    // Three bad states, 7, 9 and -3, are gathered into one message instead of three.
    EXPECT_EQ(log.Count("states out of range, read as not owned"), 1u);
    EXPECT_TRUE(
        log.Contains("car 'Buggy' State 7, upgrade 'Buggy_Engine_1' of car 'Buggy' State 9, level 'Desert' "
                     "State -3",
                     platform::LogLevel::Error));

    Headless().StepFrames(1);
    const std::string stored = testing::StoredInventory();
    // The states are written back as 0, so the next load finds nothing out of range.
    EXPECT_NE(stored.find(R"({"Id":"Buggy","State":0,)"), std::string::npos) << stored;
    EXPECT_NE(stored.find(R"({"Id":"Buggy_Engine_1","State":0})"), std::string::npos) << stored;
    EXPECT_NE(stored.find(R"({"Id":"Desert","State":0,"ReachedDistance":70})"), std::string::npos) << stored;
}

TEST_F(InventoryServiceTest, TheRewardIsTheLargestOfTheOwnedCars) {
    struct Case {
        const char* stored;
        int reward;
    };
    for (const Case c : {Case{"", 50}, Case{R"({"CarConfigs":[{"Id":"Buggy","State":0}]})", 50},
                         Case{R"({"CarConfigs":[{"Id":"Truck","State":1}]})", 120},
                         Case{R"({"CarConfigs":[{"Id":"Rally","State":1},{"Id":"Truck","State":1}]})", 200}}) {
        testing::StoreInventory(c.stored);
        // A new service is made for each case, so cars owned in the previous one don't carry over.
        // The rewards are not added up: with the Rally and the Truck the answer is 200, although
        // the Truck alone gives 120.
        EXPECT_EQ(Restarted().CurrentRewardValue(), c.reward) << c.stored;
    }
}

// Both cars in this catalogue have a price, so a fresh inventory owns none of them. The real
// catalogue can't show this case, because its Jeep is free.
TEST(InventoryServiceRewards, NoOwnedCarPaysNothing) {
    const testing::TestAssets assets;
    assets.Write("Settings/Cars/CarsSettings.json",
                 R"({"CarsInfos":[{"Id":"A","Price":10,"RewardAdsValue":70},{"Id":"B","Price":20,"RewardAdsValue":90}]})");
    const platform::TemporaryDirectory data("rr-data");
    testing::CustomEngine engine(assets.Root(), data.Path());
    EXPECT_EQ(InventoryService::Instance().CurrentRewardValue(), 0);
    testing::StoreInventory(R"({"CarConfigs":[{"Id":"B","State":1}]})");
    // Instance() would return the service made above, which loaded before the text was stored. A
    // second one is added by hand to read the new text, and it answers with the 90 of car B.
    EXPECT_EQ(engine.Engine().CreateObject("Again").AddComponent<InventoryService>().CurrentRewardValue(), 90);
}

}  // namespace
}  // namespace rr
