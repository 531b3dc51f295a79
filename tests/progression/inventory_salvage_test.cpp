// A damaged stored inventory keeps everything that is well formed: the real catalogue, the real
// service, the real settings file.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/log/log_capture.h"
#include "platform/serial/json.h"
#include "platform/storage/atomic_file.h"
#include "progression/inventory_service.h"
#include "progression_fixture.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

using platform::Json;

// These tests exercise loading and saving alone, so the engines they start do without media.
testing::HeadlessOptions CoreOnly() {
    testing::HeadlessOptions options;
    options.media = false;
    return options;
}

// A well-played inventory saved by the real service: coins, the Rally bought with upgrades, best
// distances on three levels. Every catalogue car has its record, so a later save adds none.
std::string PlayedInventory() {
    testing::HeadlessEngine headless(CoreOnly());
    InventoryService& service = InventoryService::Instance();
    service.GiveCurrency("Coin", 50'000);
    // The cases below address level records by position, and a level's record is added when it is
    // first asked for. The order of these calls therefore matters: Desert has to land at index 1.
    service.GetLevelProgress("Meadow")->ReachedDistance = 700;
    service.GetLevelProgress("Desert")->ReachedDistance = 12;
    service.GetLevelProgress("Moon")->ReachedDistance = 95;
    // The distances are written straight into the records, which saves nothing by itself, and the
    // save made by GiveCurrency came before them. Without this call the stored text would lack all
    // three.
    service.Sync();
    Json json = *platform::ParseJson(testing::StoredInventory());
    // The Rally is bought by editing the text instead of going through a purchase. State 1 is
    // owned and 2 is installed, so the upgrades cover both kinds of owned state.
    for (Json& car : json["CarConfigs"]) {
        if (car["Id"] != "Rally") continue;
        car["State"] = 1;
        car["EngineConfigs"][1]["State"] = 1;
        car["WheelsConfigs"][2]["State"] = 2;
    }
    return platform::DumpJson(json);
}

// The pointer leads into the given document, so edits through it change that document. It is null
// when no car has the id; the cases below dereference it unchecked because PlayedInventory always
// yields a Rally record.
Json* CarNamed(Json& json, std::string_view id) {
    for (Json& car : json["CarConfigs"]) {
        if (car["Id"] == id) return &car;
    }
    return nullptr;
}

// Each case damages one copy of the played text and resets the same place in another. The service
// loads the first and saves, and the result has to equal the second. Comparing whole texts also
// catches a lost record, a changed order or a number written differently.
TEST(InventorySalvage, OneBadValueLosesOnlyItselfAndEverythingElseIsSavedByteForByte) {
    const std::string played = PlayedInventory();
    struct Case {
        const char* name;
        std::function<void(Json&)> damage;  // one bad value in one place
        std::function<void(Json&)> fresh;   // that place as a fresh inventory has it
        // Matched as a substring of the log. The car cases start at the dot, so they don't depend
        // on the Rally's index in CarConfigs.
        const char* dropped;                // the logged path and reason
    };
    // How much is lost depends on where the bad value sits. A distance of 12.5 costs Desert only
    // its distance, which becomes 0, while an array in place of the Desert record, or an id that
    // is not a string, costs the whole record.
    const Case cases[] = {
        {"balance", [](Json& j) { j["CurrencyBalances"][0]["Balance"] = "50000"; },
         [](Json& j) { j["CurrencyBalances"][0]["Balance"] = 0; },
         "CurrencyBalances[0].Balance: expected an integer, found string"},
        {"a car's state", [](Json& j) { (*CarNamed(j, "Rally"))["State"] = "Opened"; },
         [](Json& j) { (*CarNamed(j, "Rally"))["State"] = 0; }, ".State: expected an integer, found string"},
        {"an upgrade entry", [](Json& j) { (*CarNamed(j, "Rally"))["EngineConfigs"][1]["State"] = 1.5; },
         [](Json& j) { (*CarNamed(j, "Rally"))["EngineConfigs"][1]["State"] = 0; },
         ".EngineConfigs[1].State: expected an integer, found 1.5"},
        {"a level's distance", [](Json& j) { j["LevelConfigs"][1]["ReachedDistance"] = 12.5; },
         [](Json& j) { j["LevelConfigs"][1]["ReachedDistance"] = 0; },
         "LevelConfigs[1].ReachedDistance: expected an integer, found 12.5"},
        {"a whole record of the wrong shape", [](Json& j) { j["LevelConfigs"][1] = Json::array({"Desert", 1, 12}); },
         [](Json& j) { j["LevelConfigs"].erase(1); }, "LevelConfigs[1]: expected an object, found array"},
        {"a record whose id is not a string", [](Json& j) { j["LevelConfigs"][2]["Id"] = 7; },
         [](Json& j) { j["LevelConfigs"].erase(2); }, "LevelConfigs[2].Id: expected a string, found 7"},
        {"a list of the wrong shape", [](Json& j) { (*CarNamed(j, "Rally"))["FuelConfigs"] = "full"; },
         [](Json& j) {
             // The dropped list is completed from the catalogue when loaded: every step, the free
             // stock part owned.
             Json& fuel = (*CarNamed(j, "Rally"))["FuelConfigs"];
             for (Json& step : fuel) step["State"] = 0;
             if (!fuel.empty()) fuel[0]["State"] = 1;
         },
         ".FuelConfigs: expected an array, found string"},
    };
    for (const Case& c : cases) {
        Json damaged = *platform::ParseJson(played);
        c.damage(damaged);
        const std::string damagedText = platform::DumpJson(damaged);
        Json expected = *platform::ParseJson(played);
        c.fresh(expected);

        testing::HeadlessEngine headless(CoreOnly());
        // This has to come before the first Instance() call in this engine, because the service
        // reads the stored text as it is made.
        testing::StoreInventory(damagedText);
        // Capturing starts before the service exists, since the messages about dropped values are
        // logged while it loads.
        const platform::LogCapture log;
        InventoryService& service = InventoryService::Instance();
        service.GiveCurrency("Coin", 0);  // a save, as after a run

        EXPECT_EQ(testing::StoredInventory(), platform::DumpJson(expected)) << c.name;
        EXPECT_EQ(log.Count("Stored inventory: dropped", platform::LogLevel::Error), 1u) << c.name;
        EXPECT_TRUE(log.Contains(c.dropped, platform::LogLevel::Error)) << c.name;
        // The save has already replaced the stored text, so the damaged original has to be found
        // in a file of its own, unchanged to the byte.
        const std::vector<std::filesystem::path> kept = testing::BadFiles(headless.DataDirectory(), "Inventory.");
        // An assertion that ends the test, because kept[0] is read below.
        ASSERT_EQ(kept.size(), 1u) << c.name;
        EXPECT_EQ(platform::ReadFileText(kept[0]), damagedText) << c.name;
        EXPECT_EQ(InventoryService::TakeSalvageNotice(), kept[0].filename().string()) << c.name;
        // Taking the notice clears it, so a second call finds nothing.
        EXPECT_EQ(InventoryService::TakeSalvageNotice(), std::nullopt) << c.name << ": told once";
    }
}

TEST(InventorySalvage, TheReportedDamageKeepsTheCoinsTheRallyAndTheBestDistance) {
    // One level's distance stored as a fraction used to cost the whole inventory at the next save.
    Json json = *platform::ParseJson(PlayedInventory());
    json["LevelConfigs"][1]["ReachedDistance"] = 12.5;
    testing::HeadlessEngine headless(CoreOnly());
    testing::StoreInventory(platform::DumpJson(json));
    InventoryService& service = InventoryService::Instance();
    service.GiveCurrency("Coin", 70);
    // 50,000 from the played inventory plus the 70 given here, so the balance was loaded and not
    // restarted from zero.
    EXPECT_EQ(service.GetCurrencyBalance("Coin"), 50'070);
    EXPECT_TRUE(service.IsCarPurchased("Rally"));
    EXPECT_EQ(service.GetLevelProgress("Meadow")->ReachedDistance, 700);
    EXPECT_EQ(service.GetLevelProgress("Desert")->ReachedDistance, 0);
}

// Two rules are checked for each balance: an integer too large for 64 bits is clamped without
// counting as damage, and a later gain stops at the limit instead of wrapping round.
TEST(InventorySalvage, BalancesPastSixtyFourBitsSaturateAndNegativeOnesAreKept) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        // Kept as text because values such as 18446744073709551616, which is two to the power 64,
        // fit no 64-bit integer literal.
        const char* balance;
        std::int64_t read;
    };
    // What counts is the value and not its spelling: 4.0e3 is a whole number and reads as 4000,
    // whereas the 12.5 in the tests above is dropped.
    const Case cases[] = {
        {"9223372036854775807", kMax},  {"9223372036854775808", kMax}, {"18446744073709551616", kMax},
        {"1e30", kMax},                 {"-9223372036854775809", kMin}, {"-1e300", kMin},
        {"-500", -500},                 {"4.0e3", 4000},
    };
    for (const Case& c : cases) {
        testing::HeadlessEngine headless(CoreOnly());
        testing::StoreInventory(std::string(R"({"CurrencyBalances":[{"Id":"Coin","Balance":)") + c.balance + "}]}");
        const platform::LogCapture log;
        InventoryService& service = InventoryService::Instance();
        EXPECT_EQ(service.GetCurrencyBalance("Coin"), c.read) << c.balance;
        EXPECT_FALSE(log.Contains("Stored inventory: dropped")) << c.balance;
        EXPECT_EQ(InventoryService::TakeSalvageNotice(), std::nullopt) << c.balance;
        service.GiveCurrency("Coin", 1);
        // From -500 the gain gives -499, and from the minimum it gives the minimum plus one. The
        // maximum is handled apart so that the expected value does not itself overflow.
        EXPECT_EQ(service.GetCurrencyBalance("Coin"), c.read == kMax ? kMax : c.read + 1) << c.balance;
    }
}

// A stored text that is not JSON at all, or not an object, leaves nothing to salvage: the player
// goes on from a fresh inventory, and the text is kept and reported like any damage.
TEST(InventorySalvage, TextThatIsNotAnInventoryAtAllStartsFreshAndIsKept) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // The first text lacks its closing brackets. Its 250 coins are not recovered, and the balance
    // below is 0. The second is valid JSON, but a string where the object should be.
    const Case cases[] = {
        {"not JSON", R"({"CurrencyBalances":[{"Id":"Coin","Balance":250})", "not valid JSON"},
        {"not an object", R"("Inventory")", "(top level): expected an object, found string"},
    };
    for (const Case& c : cases) {
        testing::HeadlessEngine headless(CoreOnly());
        testing::StoreInventory(c.text);
        const platform::LogCapture log;

        InventoryService& service = InventoryService::Instance();
        // Nothing has been saved at this point: keeping the text and reporting it are both done
        // while the service is being made.
        EXPECT_TRUE(log.Contains(c.reason, platform::LogLevel::Error)) << c.name;
        const std::vector<std::filesystem::path> kept = testing::BadFiles(headless.DataDirectory(), "Inventory.");
        ASSERT_EQ(kept.size(), 1u) << c.name;
        EXPECT_EQ(platform::ReadFileText(kept[0]).value_or(""), c.text) << c.name;
        EXPECT_TRUE(log.Contains(kept[0].string(), platform::LogLevel::Error)) << c.name;
        EXPECT_EQ(InventoryService::TakeSalvageNotice(), kept[0].filename().string()) << c.name;

        EXPECT_EQ(service.GetCurrencyBalance("Coin"), 0) << c.name;
        EXPECT_TRUE(service.IsCarPurchased("Jeep")) << c.name;
        service.GiveCurrency("Coin", 40);
        // Only the beginning is compared, which is enough to show that the new save replaced the
        // bad text with 40 coins and an owned Jeep.
        EXPECT_TRUE(testing::StoredInventory().starts_with(
            R"({"CurrencyBalances":[{"Id":"Coin","Balance":40}],"CarConfigs":[{"Id":"Jeep","State":1,)"))
            << c.name;
    }
}

}  // namespace
}  // namespace rr
