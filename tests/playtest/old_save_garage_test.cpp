#include <gtest/gtest.h>

#include <string>

#include "garage/garage_fixture.h"
#include "platform/storage/settings_store.h"
#include "progression/car_info.h"
#include "progression/cars_settings.h"
#include "progression/inventory_service.h"
#include "progression/upgrade_type.h"
#include "shell/localize.h"

namespace rr {
namespace {

// An old save: the Jeep's record names the car and nothing of its ladders. The real garage opens on
// it with every stock part owned and each category's next step for sale at its catalogue price.
TEST(PlaytestOldSave, AGarageOverCarRecordsWithoutLaddersSellsTheNextStepAtItsPrice) {
    testing::HeadlessOptions options;
    testing::GarageScreen screen(options);
    screen.Headless().Engine().Settings().SetString(
        InventoryService::kInventoryKey,
        R"({"CurrencyBalances":[{"Id":"Coin","Balance":50}],"CarConfigs":[{"Id":"Jeep","State":1}]})");
    ASSERT_TRUE(screen.Open());
    const CarInfo* jeep = CarsSettings::Instance()->GetCarInfoById("Jeep");
    ASSERT_NE(jeep, nullptr);
    for (const UpgradeType type : kUpgradeLadderOrder) {
        const std::vector<UpgradeInfo>& ladder = *jeep->GetUpgradeForType(type);
        const std::string name(ToString(type));
        ASSERT_TRUE(screen.Tap("UpgradeButton_" + name)) << name;
        EXPECT_TRUE(InventoryService::Instance().IsUpgradePurchased("Jeep", ladder.front().Id)) << name;
        EXPECT_EQ(screen.TextOf("UpgradePanel/Counter"), "0/" + std::to_string(ladder.size() - 1)) << name;
        if (ladder.size() > 1) {
            EXPECT_EQ(screen.TextOf("UpgradePanel/Price"),
                      Localize("GaragePrice") + ": " + std::to_string(ladder[1].Price))
                << name;
        }
    }
}

}  // namespace
}  // namespace rr
