/*
 * Checks the inventory records directly, without the service that saves them. A lookup by id finds
 * a record or makes it from the catalogue, and callers then edit it through the pointer they were
 * given, so the tests look at both the answer and what the lookup left behind. Tests that go
 * through an Inventory run in an engine, where the catalogues can be reached; the last one builds
 * a car record by hand and needs none. InventoryJson turns records into text and back where the
 * stored form matters.
 */
#include "progression/inventory.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/log/log_capture.h"
#include "progression/car_info.h"
#include "progression/cars_settings.h"
#include "progression/inventory_json.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

class InventoryRecords : public testing::EngineTest {
protected:
    testing::HeadlessOptions Options() const override {
        testing::HeadlessOptions options;
        options.media = false;
        return options;
    }
};

TEST_F(InventoryRecords, BalancesAreMadeAtZeroAndMayGoNegativeOrPast32Bits) {
    Inventory inventory;
    // Asking for a balance is not a pure read: it adds an entry of 0, which then appears in the
    // written text.
    EXPECT_EQ(inventory.GetCurrencyBalance("Gem"), 0);
    EXPECT_EQ(InventoryJson::Write(inventory),
              R"({"CurrencyBalances":[{"Id":"Gem","Balance":0}],"CarConfigs":[],"LevelConfigs":[]})");

    inventory.GiveCurrency("Coin", -30);  // a missing entry is made first
    EXPECT_EQ(inventory.GetCurrencyBalance("Coin"), -30);
    inventory.TakeCurrency("Coin", 70);
    EXPECT_EQ(inventory.GetCurrencyBalance("Coin"), -100);
    for (int i = 0; i < 3; ++i) inventory.GiveCurrency("Coin", 2'147'483'647);
    EXPECT_EQ(inventory.GetCurrencyBalance("Coin"), 3LL * 2'147'483'647 - 100);
    // The amount is spelled as a subtraction because 2147483648 doesn't fit in an int. Taking it
    // adds 2147483648, one more than a further 2147483647, so -100 becomes -99 and the factor goes
    // from 3 to 4. Negating it in 32 bits would overflow.
    inventory.TakeCurrency("Coin", -2'147'483'647 - 1);  // the 32-bit amount is sign-extended
    EXPECT_EQ(inventory.GetCurrencyBalance("Coin"), 4LL * 2'147'483'647 - 99);
    EXPECT_EQ(inventory.CurrencyBalances.size(), 2u);
}

TEST_F(InventoryRecords, CarsAndLevelsAreMadeFromTheCatalogueOnFirstQuestion) {
    Inventory inventory;
    const CarConfig* jeep = inventory.GetCarConfig("Jeep");
    ASSERT_NE(jeep, nullptr);
    EXPECT_EQ(jeep->State, CarState::Opened);  // price 0
    const CarInfo& jeepInfo = *CarsSettings::Instance()->GetCarInfoById("Jeep");
    // Ends the test if the lists differ in length, before steps 0 and 1 are indexed.
    ASSERT_EQ(jeep->EngineConfigs.size(), jeepInfo.EngineUpgradesInfo.size());
    EXPECT_EQ(jeep->EngineConfigs[0].Id, "Jeep_Engine_0");
    EXPECT_EQ(jeep->EngineConfigs[0].State, UpgradeState::Opened);  // the free stock part
    EXPECT_EQ(jeep->EngineConfigs[1].State, UpgradeState::Closed);
    EXPECT_EQ(jeep->FuelConfigs.size(), jeepInfo.FuelUpgradesInfo.size());

    EXPECT_EQ(inventory.GetCarConfig("Buggy")->State, CarState::Closed);
    EXPECT_EQ(inventory.GetLevelConfig("Meadow")->State, LevelState::Opened);
    EXPECT_EQ(inventory.GetLevelConfig("Desert")->State, LevelState::Closed);
    // The Buggy's record was added in between, so the comparison also shows that the Jeep's did
    // not move.
    EXPECT_EQ(inventory.GetCarConfig("Jeep"), jeep) << "a second question finds the same record";
    EXPECT_EQ(inventory.CarConfigs.size(), 2u);
    EXPECT_EQ(inventory.LevelConfigs.size(), 2u);
}

// Callers hold on to these pointers, so the containers must not move their elements as they grow.
// One that reallocates, as std::vector does, would leave both pointers dangling.
TEST_F(InventoryRecords, RecordsHandedOutStayValidWhileOthersAreAdded) {
    Inventory inventory;
    LevelProgress* meadow = inventory.GetLevelConfig("Meadow");
    CarConfig* jeep = inventory.GetCarConfig("Jeep");
    for (const char* level : {"Desert", "Mountain", "Forest", "Moon"}) inventory.GetLevelConfig(level);
    for (const char* car : {"Buggy", "Truck", "Tractor", "Rally"}) inventory.GetCarConfig(car);
    // Written through the old pointers after the additions and read back through the containers,
    // which shows that the pointers lead to the records themselves and not to copies.
    meadow->ReachedDistance = 300;
    jeep->State = CarState::Closed;
    EXPECT_EQ(inventory.LevelConfigs.front().ReachedDistance, 300);
    EXPECT_EQ(inventory.CarConfigs.front().State, CarState::Closed);
}

TEST_F(InventoryRecords, AnIdOutsideTheCatalogueIsRefusedWithAMessage) {
    const platform::LogCapture log;
    Inventory inventory;
    EXPECT_EQ(inventory.GetCarConfig("jeep"), nullptr);  // ids are case-sensitive
    EXPECT_EQ(inventory.GetLevelConfig("Atlantis"), nullptr);
    EXPECT_TRUE(log.Contains("Car 'jeep' is not in the car catalogue", platform::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Level 'Atlantis' is not in the level catalogue", platform::LogLevel::Error));
    // A refused id leaves no empty record behind, so it can't reach the next save.
    EXPECT_TRUE(inventory.CarConfigs.empty());
    EXPECT_TRUE(inventory.LevelConfigs.empty());
}

TEST_F(InventoryRecords, AFreeCarIsOpenedOnLookupButAFreeLevelKeepsItsStoredState) {
    std::optional<Inventory> inventory = InventoryJson::Read(
        R"({"CarConfigs":[{"Id":"Jeep","State":0},{"Id":"Buggy","State":0},{"Id":"OldCar","State":0}],)"
        R"("LevelConfigs":[{"Id":"Meadow","State":0}]})");
    ASSERT_TRUE(inventory);
    EXPECT_EQ(inventory->GetCarConfig("Jeep")->State, CarState::Opened);
    EXPECT_EQ(inventory->GetCarConfig("Buggy")->State, CarState::Closed);   // priced: stays closed
    EXPECT_EQ(inventory->GetCarConfig("OldCar")->State, CarState::Closed);  // gone from the catalogue: kept
    // A new Meadow record would start as opened, but a stored one is returned as it is. Only the
    // car lookup corrects the state of a free item.
    EXPECT_EQ(inventory->GetLevelConfig("Meadow")->State, LevelState::Closed);
    // The lookup changed the record itself, so the Jeep is written as owned although it was loaded
    // with state 0.
    EXPECT_NE(InventoryJson::Write(*inventory).find(R"({"Id":"Jeep","State":1,)"), std::string::npos);
    EXPECT_NE(InventoryJson::Write(*inventory).find(R"({"Id":"Meadow","State":0,)"), std::string::npos);
}

TEST(InventoryCarConfig, StateComesFromTheEarliestCategoryAndEntriesAreLive) {
    CarConfig car;
    // The lists are filled in an order that differs from the search order, so the result can't
    // come from the order of insertion.
    car.FuelConfigs.emplace_back("Shared", UpgradeState::Opened);
    car.BreaksConfigs.emplace_back("Shared", UpgradeState::Installed);
    car.TransmissionConfigs.emplace_back("Shared", UpgradeState::Closed);
    car.WheelsConfigs.emplace_back("Wheels_1", UpgradeState::Installed);
    EXPECT_EQ(car.GetUpgradeState("Shared"), UpgradeState::Closed);  // transmission comes before brakes, fuel
    EXPECT_EQ(car.GetUpgradeState("Wheels_1"), UpgradeState::Installed);
    EXPECT_EQ(car.GetUpgradeState("Unknown"), UpgradeState::Closed);
    EXPECT_EQ(car.GetUpgradeConfig("Unknown"), nullptr);

    // Only the first match is changed: the brakes and fuel entries with the same id keep their
    // states, as the list below shows.
    car.GetUpgradeConfig("Shared")->State = UpgradeState::Opened;
    EXPECT_EQ(car.TransmissionConfigs[0].State, UpgradeState::Opened);
    // The list holds copies made at this moment, in the order transmission, wheels, brakes, fuel.
    // It is taken after the edit, so its first entry is already opened.
    const std::vector<UpgradeConfig> all = car.AllUpgrades();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].State, UpgradeState::Opened);  // transmission
    EXPECT_EQ(all[1].Id, "Wheels_1");
    EXPECT_EQ(all[2].State, UpgradeState::Installed);  // brakes before fuel
    EXPECT_EQ(all[3].State, UpgradeState::Opened);
}

}  // namespace
}  // namespace rr
