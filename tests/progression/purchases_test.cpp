/*
 * Runs the shop's purchases end to end on a headless engine. A request for a car or level goes to
 * the inventory service, which opens either a confirmation or the low-money popup; confirming
 * leads to payment, events, analytics and achievements. Upgrades skip the confirmation and answer
 * with a bool. The fixture writes a small catalogue, builds a scene with the popups, signs the
 * player in and records the service's events as text, so that tests can check their order. Popups
 * need time to open, so tests step the engine before they confirm or cancel.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "menus/ui_confirm_car_purchase_popup_controller.h"
#include "menus/ui_confirm_level_purchase_popup_controller.h"
#include "menus/ui_low_money_popup_controller.h"
#include "menus/ui_popup_manager.h"
#include "platform/serial/json.h"
#include "platform/services/engine_services.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temporary_directory.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "progression/cars_settings.h"
#include "progression/inventory_service.h"
#include "progression/play_service_manager.h"
#include "progression_fixture.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

// Cars "Car0" (free) to "Car9", each costing 100 × its number, with a two-step engine ladder;
// levels "Hill" (free) and "Peak" (100).
std::string Catalogue() {
    // Builds the JSON by hand, with a comma before each car but the first. For i = 3 the entry is
    // Car3 at 300, with Car3_Engine_1 at 70 and a fuel ladder priced 0, 30 and 40. Step ids carry
    // the car's id, so a step of one car can be tried on another.
    std::string cars;
    for (int i = 0; i < 10; ++i) {
        const std::string id = "Car" + std::to_string(i);
        cars += std::string(i == 0 ? "" : ",") + "{\"Id\":\"" + id + "\",\"Price\":" + std::to_string(100 * i) +
                ",\"Currency\":\"Coin\",\"EngineUpgradesInfo\":[{\"Id\":\"" + id + "_Engine_0\",\"Price\":0},{\"Id\":\"" +
                id + "_Engine_1\",\"Price\":70}],\"FuelUpgradesInfo\":[{\"Id\":\"" + id +
                "_Fuel_0\",\"Price\":0},{\"Id\":\"" + id + "_Fuel_1\",\"Price\":30},{\"Id\":\"" + id +
                "_Fuel_2\",\"Price\":40}]}";
    }
    return "{\"CarsInfos\":[" + cars + "]}";
}

constexpr const char* kLevels =
    R"({"LevelsInfo":[{"Id":"Hill","Price":0,"Currency":"Coin","SceneName":"Level_Hill",)"
    R"("BronzeCupDistance":100,"SilverCupDistance":200,"GoldCupDistance":300},)"
    R"({"Id":"Peak","Price":100,"Currency":"Coin","SceneName":"Level_Peak",)"
    R"("BronzeCupDistance":100,"SilverCupDistance":200,"GoldCupDistance":300}]})";

// A shop scene with plain popups (no art) and a signed-in player, over the catalogue above.
class Purchases : public ::testing::Test {
protected:
    // The order matters: the catalogue files must exist before the engine starts over them, and
    // the scene must be registered before it is loaded. Listeners come last, so nothing raised
    // during start-up or sign-in is recorded. One test calls this a second time to restart over
    // the same two folders.
    void SetUp() override {
        assets.Write("Settings/Cars/CarsSettings.json", Catalogue());
        assets.Write("Settings/Levels/LevelSettings.json", kLevels);
        testing::HeadlessOptions options;
        options.media = false;
        options.assetsRoot = assets.Root();
        options.dataDirectory = data.Path();
        headless = std::make_unique<testing::HeadlessEngine>(options);
        headless->Engine().Scenes().Register("Shop", [this](platform::Scene& scene) { BuildShop(scene); });
        headless->LoadScene("Shop");
        service = &InventoryService::Instance();  // activates the game services
        PlayServiceManager::Instance().AutentificateUser();
        headless->StepFrames(2);
        service->OnCurrencyBalanceChanged.Subscribe(
            [this](const std::string& id, std::int64_t balance) { events.push_back(id + " " + std::to_string(balance)); });
        service->OnCarPurchased.Subscribe([this](const std::string& id) { events.push_back("car " + id); });
        service->OnLevelPurchased.Subscribe([this](const std::string& id) { events.push_back("level " + id); });
        service->OnUpgradePurchased.Subscribe(
            [this](const std::string& car, const std::string& upgrade) { events.push_back("upgrade " + car + " " + upgrade); });
    }

    // Runs while the Shop scene loads and fills the fixture's popup pointers. The label is created
    // before the low-money popup because the popup takes it in its constructor, and the manager is
    // added last because its definition needs the finished popups.
    void BuildShop(platform::Scene& scene) {
        platform::GameObject& root = scene.CreateObject("Popups");
        UIPopupManagerDef def;
        def.BackgroundTilt = &root.CreateChild("Tilt").AddComponent<platform::ui::RawImage>();
        carPopup = &root.CreateChild("Car").AddComponent<UIConfirmCarPurchasePopupController>();
        levelPopup = &root.CreateChild("Level").AddComponent<UIConfirmLevelPurchasePopupController>();
        lowMoneyLabel = &root.CreateChild("LowMoneyText").AddComponent<platform::ui::Text>();
        lowMoneyPopup = &root.CreateChild("LowMoney").AddComponent<UILowMoneyPopupController>("PopupLowMoneyMessage",
                                                                                               lowMoneyLabel);
        def.CofirmCarPurchasePopup = carPopup;
        def.CofirmLevelPurchasePopup = levelPopup;
        def.LowMoneyPopup = lowMoneyPopup;
        root.AddComponent<UIPopupManager>(def);
    }

    // Takes the whole balance and then gives the wanted amount, so the result does not depend on
    // what the player started with. The balance must fit in an int. The record is cleared last,
    // which leaves a test with only the events of its own purchases.
    void SetBalance(int coins) {
        service->TakeCurrency(CurrencyInfo{"Coin"}, static_cast<int>(service->GetCurrencyBalance("Coin")));
        service->GiveCurrency("Coin", coins);
        events.clear();
    }
    // Waits for the popup to finish opening, then confirms it.
    template <class Popup>
    void ConfirmWhenOpen(Popup& popup) {
        // A failed ASSERT leaves only this helper, so Confirm is skipped but the calling test runs
        // on to its next expectation.
        ASSERT_TRUE(headless->StepUntil([&] { return !popup.Locked; }, 2.0f));
        popup.Confirm();
    }
    // Reads the missing amount from the parameters the low-money popup was last shown with. The
    // result is -1 when there are none or they are of another type, which no expected amount
    // equals.
    std::int64_t MissingShown() const {
        const auto* parameters = dynamic_cast<const LowMoneyPopupParameters*>(lowMoneyPopup->Parameters.get());
        return parameters != nullptr ? parameters->Delta : -1;
    }
    // Keeps the order in which the game services list the achievements, so expected lists must
    // follow that order too.
    std::vector<std::string> Reported() const {
        std::vector<std::string> ids;
        for (const auto& status : platform::EngineServices::Current().GameServices().Achievements()) {
            if (status.unlocked) ids.push_back(status.id);
        }
        return ids;
    }
    // Returns the whole analytics file as text, or an empty string when it cannot be read; tests
    // search it for a fragment of JSON.
    std::string Analytics() const {
        return platform::ReadFileText(platform::EngineServices::Current().AnalyticsFile().File()).value_or("");
    }

    // Members are destroyed in reverse order, so the engine goes before the two folders it works
    // on.
    testing::TestAssets assets;
    platform::TemporaryDirectory data{"rr-purchases"};
    std::unique_ptr<testing::HeadlessEngine> headless;
    // These plain pointers own nothing. The popups and the label belong to the loaded scene, so
    // the pointers are good only while the current engine runs.
    InventoryService* service = nullptr;
    UIConfirmCarPurchasePopupController* carPopup = nullptr;
    UIConfirmLevelPurchasePopupController* levelPopup = nullptr;
    UILowMoneyPopupController* lowMoneyPopup = nullptr;
    platform::ui::Text* lowMoneyLabel = nullptr;
    std::vector<std::string> events;
};

// Car0 is free and owned from the start. The balance would cover any car here, so it is ownership
// that keeps the popup closed.
TEST_F(Purchases, AnOpenCarIsNotOfferedAgain) {
    SetBalance(1000);
    service->BuyCar("Car0");
    headless->StepFrames(2);
    EXPECT_FALSE(carPopup->GetGameObject().ActiveSelf());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(service->GetCurrencyBalance("Coin"), 1000);
}

TEST_F(Purchases, ConfirmingACarTakesThePriceThenRaisesThePurchaseAndLogsIt) {
    SetBalance(300);  // exactly the price
    service->BuyCar("Car3");
    ASSERT_TRUE(carPopup->GetGameObject().ActiveSelf()) << "the confirmation is asked for";
    EXPECT_TRUE(events.empty()) << "nothing happens before the player confirms";
    EXPECT_FALSE(service->IsCarPurchased("Car3"));
    ConfirmWhenOpen(*carPopup);
    EXPECT_EQ(service->GetCurrencyBalance("Coin"), 0);
    EXPECT_TRUE(service->IsCarPurchased("Car3"));
    EXPECT_EQ(events, (std::vector<std::string>{"Coin 0", "car Car3"})) << "the balance change comes first";
    // The search text fixes the event name, the parameter name and their order in the file, so
    // renaming any of them breaks this test.
    EXPECT_NE(Analytics().find(R"("name":"OpenCar","parameters":{"CarName":"Car3"})"), std::string::npos) << Analytics();
}

TEST_F(Purchases, TooFewCoinsShowTheMissingAmountAndChangeNothing) {
    SetBalance(40);
    service->BuyLevel("Peak");
    EXPECT_FALSE(levelPopup->GetGameObject().ActiveSelf()) << "no confirmation";
    EXPECT_TRUE(lowMoneyPopup->GetGameObject().ActiveSelf());
    // Peak costs 100 and the player has 40, so 60 is missing. The label is searched only for the
    // number, which leaves the wording free to change with the language.
    EXPECT_EQ(MissingShown(), 60);
    EXPECT_NE(lowMoneyLabel->GetText().find("60"), std::string::npos) << lowMoneyLabel->GetText();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(service->IsLevelPurchased("Peak"));

    headless->StepSeconds(1.0f);
    lowMoneyPopup->Cancel();
    headless->StepSeconds(1.0f);
    // A second refusal must replace the amount of the first: 900 - 40 = 860, not the earlier 60.
    service->BuyCar("Car9");
    EXPECT_EQ(MissingShown(), 860);
    EXPECT_EQ(service->GetCurrencyBalance("Coin"), 40);
}

TEST_F(Purchases, ABalanceBelowZeroIsNeverTakenFurtherDown) {
    SetBalance(300);
    service->BuyCar("Car3");
    ASSERT_TRUE(headless->StepUntil([&] { return !carPopup->Locked; }, 2.0f));
    // TakeCurrency itself does not stop at zero: 300 - 350 leaves -50. Confirming therefore has to
    // check the balance again, and the missing amount becomes 300 - (-50) = 350.
    service->TakeCurrency(CurrencyInfo{"Coin"}, 350);  // spent while the confirmation was open
    carPopup->Confirm();
    EXPECT_FALSE(service->IsCarPurchased("Car3"));
    EXPECT_EQ(service->GetCurrencyBalance("Coin"), -50);
    EXPECT_EQ(MissingShown(), 350);
    headless->StepSeconds(1.0f);
    lowMoneyPopup->Cancel();
    headless->StepSeconds(1.0f);

    // With -50 coins both an upgrade and a level are still refused, and neither refusal moves the
    // balance.
    EXPECT_FALSE(service->BuyUpgrade("Car0", "Car0_Engine_1"));
    service->BuyLevel("Peak");
    EXPECT_FALSE(levelPopup->GetGameObject().ActiveSelf());
    EXPECT_EQ(service->GetCurrencyBalance("Coin"), -50);

    // The lowest balance a stored text can hold: the missing amount is held at the top of the range.
    testing::StoreInventory(R"({"CurrencyBalances":[{"Id":"Coin","Balance":-9223372036854775808}]})");
    // A second service is created so that the stored text is read afresh. The recording listeners
    // stay on the first one, so this part checks balances and the popup, not events.
    service = &headless->CreateWith<InventoryService>("Again");
    headless->StepSeconds(1.0f);
    lowMoneyPopup->Cancel();
    headless->StepSeconds(1.0f);
    service->BuyCar("Car9");
    // The true difference is 900 + 9223372036854775808, which is 901 more than a signed 64-bit
    // integer can hold. Plain subtraction would overflow, so the largest value is shown instead.
    EXPECT_EQ(MissingShown(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(service->GetCurrencyBalance("Coin"), std::numeric_limits<std::int64_t>::min());
}

TEST_F(Purchases, ASecondConfirmationOfTheSameCarPaysNothing) {
    SetBalance(700);
    service->BuyCar("Car3");
    ASSERT_TRUE(headless->StepUntil([&] { return !carPopup->Locked; }, 2.0f));
    // The request is kept before confirming so that the very same one can be shown again
    // afterwards.
    const auto parameters = carPopup->Parameters;
    carPopup->Confirm();
    headless->StepSeconds(1.0f);
    carPopup->Show(parameters, 0.1f);  // the same request confirmed again
    ConfirmWhenOpen(*carPopup);
    // After the first payment 400 coins are left, enough for another 300. Only the check that the
    // car is already owned keeps the balance from falling to 100.
    EXPECT_EQ(service->GetCurrencyBalance("Coin"), 400);
    EXPECT_EQ(events, (std::vector<std::string>{"Coin 400", "car Car3"}));
}

TEST_F(Purchases, CancellingAConfirmationChangesNothing) {
    SetBalance(500);
    service->BuyLevel("Peak");
    ASSERT_TRUE(headless->StepUntil([&] { return !levelPopup->Locked; }, 2.0f));
    levelPopup->Cancel();
    headless->StepSeconds(1.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(service->IsLevelPurchased("Peak"));
    EXPECT_EQ(service->GetCurrencyBalance("Coin"), 500);
}

TEST_F(Purchases, ConfirmingALevelOpensItAndLogsIt) {
    SetBalance(150);
    service->BuyLevel("Peak");
    ConfirmWhenOpen(*levelPopup);
    EXPECT_TRUE(service->IsLevelPurchased("Peak"));
    EXPECT_EQ(events, (std::vector<std::string>{"Coin 50", "level Peak"}));
    EXPECT_NE(Analytics().find(R"("name":"OpenLevel","parameters":{"LevelName":"Peak"})"), std::string::npos);
}

TEST_F(Purchases, OwnedCarCountsReportTheCollectionAchievements) {
    struct Step {
        int cars;  // owned after the purchase
        std::vector<std::string> reported;
    };
    // Each row lists everything unlocked so far, not just what is new. The row for three cars
    // proves that nothing is added between two and four; the rows do not tell where between five
    // and ten the last three unlock.
    const std::vector<Step> steps = {
        {2, {"achievement_good_start"}},
        {3, {"achievement_good_start"}},
        {4, {"achievement_good_start", "achievement_newby_collector"}},
        {10, {"achievement_good_start", "achievement_newby_collector", "achievement_big_collector",
              "achievement_super_collector", "achievement_mega_collector"}},
    };
    SetBalance(10000);
    EXPECT_TRUE(Reported().empty()) << "one free car";
    // The count starts at one for the free Car0, so it is also the number of the next car to buy:
    // with one owned, Car1 is bought.
    int owned = 1;
    for (const Step& step : steps) {
        while (owned < step.cars) {
            service->BuyCar("Car" + std::to_string(owned));
            ConfirmWhenOpen(*carPopup);
            // Time passes after each confirmation so that the next request does not meet a popup
            // still closing.
            headless->StepSeconds(0.6f);
            ++owned;
        }
        EXPECT_EQ(Reported(), step.reported) << step.cars << " cars";
    }
    // The nine prices add up to 4500, so 5500 coins are left.
    EXPECT_EQ(service->GetCurrencyBalance("Coin"), 10000 - 100 * (1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9));
}

TEST_F(Purchases, AnUpgradeStepIsBoughtAtOnceOrRefusedWhenShort) {
    SetBalance(50);
    EXPECT_FALSE(service->BuyUpgrade("Car0", "Car0_Engine_1"));
    // The step costs 70, so 20 is missing from 50. The refusal uses the same popup as cars and
    // levels, although the call also returns false.
    EXPECT_EQ(MissingShown(), 20);
    EXPECT_FALSE(service->IsUpgradePurchased("Car0", "Car0_Engine_1"));
    EXPECT_TRUE(events.empty());

    headless->StepSeconds(1.0f);
    lowMoneyPopup->Cancel();
    headless->StepSeconds(1.0f);
    SetBalance(100);
    EXPECT_TRUE(service->BuyUpgrade("Car0", "Car0_Engine_1"));
    EXPECT_TRUE(service->IsUpgradePurchased("Car0", "Car0_Engine_1"));
    EXPECT_EQ(service->GetCurrencyBalance("Coin"), 30);
    EXPECT_EQ(events, (std::vector<std::string>{"Coin 30", "upgrade Car0 Car0_Engine_1"}));
    EXPECT_EQ(Analytics().find("Upgrade"), std::string::npos) << "no analytics for upgrades";
}

TEST_F(Purchases, AStepMissingFromAnOldCarRecordIsAddedToItsLadderAndBought) {
    // Stored before the catalogue gained Car0_Fuel_1: the record knows only steps 0 and 2.
    headless.reset();
    {
        // A separate engine over the same data folder writes the old record. The inner scope ends
        // it before SetUp starts the next engine, which then loads this text as a returning
        // player's inventory.
        testing::HeadlessOptions options;
        options.media = false;
        options.assetsRoot = assets.Root();
        options.dataDirectory = data.Path();
        testing::HeadlessEngine before(options);
        testing::StoreInventory(
            R"({"CurrencyBalances":[{"Id":"Coin","Balance":100}],"CarConfigs":[{"Id":"Car0","State":1,)"
            R"("EngineConfigs":[{"Id":"Car0_Engine_0","State":1}],)"
            R"("FuelConfigs":[{"Id":"Car0_Fuel_0","State":1},{"Id":"Car0_Fuel_2","State":0}]}]})");
        before.StepFrames(1);
    }
    SetUp();
    events.clear();
    EXPECT_TRUE(service->BuyUpgrade("Car0", "Car0_Fuel_1"));
    EXPECT_TRUE(service->IsUpgradePurchased("Car0", "Car0_Fuel_1"));
    EXPECT_EQ(service->GetCurrencyBalance("Coin"), 70);
    // Buying an upgrade does not save by itself, so Sync is needed before the stored text can show
    // the new step.
    service->Sync();
    const platform::Json stored = platform::ParseJson(testing::StoredInventory()).value_or(nullptr);
    const platform::Json& fuel = stored["CarConfigs"][0]["FuelConfigs"];
    // The record held steps 0 and 2; the bought step is inserted between them and not appended,
    // which makes three.
    ASSERT_EQ(fuel.size(), 3u);
    EXPECT_EQ(fuel[1]["Id"], "Car0_Fuel_1") << "in ladder order";
    EXPECT_EQ(fuel[1]["State"], 1);
    EXPECT_EQ(stored["CarConfigs"][0]["EngineConfigs"].size(), 2u) << "completed from the catalogue at load";

    // An id none of the car's ladders holds is refused and takes nothing.
    EXPECT_FALSE(service->BuyUpgrade("Car0", "Car1_Engine_1"));
    EXPECT_EQ(service->GetCurrencyBalance("Coin"), 70);
}

TEST_F(Purchases, APurchaseIsSavedOnlyWithTheNextSave) {
    SetBalance(500);  // a coin gain saves
    const std::string saved = testing::StoredInventory();
    service->BuyLevel("Peak");
    ConfirmWhenOpen(*levelPopup);
    EXPECT_TRUE(service->BuyUpgrade("Car0", "Car0_Fuel_1"));
    // The level and the upgrade have changed the live state, yet the stored text is still the one
    // from before both.
    EXPECT_EQ(testing::StoredInventory(), saved);
    // A gain of zero changes no amount but still saves, so the text now holds 500 - 100 - 30 =
    // 370.
    service->GiveCurrency("Coin", 0);
    const platform::Json stored = platform::ParseJson(testing::StoredInventory()).value_or(nullptr);
    EXPECT_EQ(stored["CurrencyBalances"][0]["Balance"], 370);
}

}  // namespace
}  // namespace rr
