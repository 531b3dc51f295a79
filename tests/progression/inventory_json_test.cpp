/*
 * Pins down the JSON form of the player's inventory in both directions. Writing is compared
 * character by character, so member order, spacing and escaping are part of the contract. Reading
 * is lenient: it takes members by name, fills in defaults and drops malformed pieces while noting
 * their paths, and it gives up only on text that is not JSON. Most checks write the result back,
 * which lets one string comparison cover the whole structure.
 */
#include "progression/inventory_json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rr {
namespace {

// Fills only the engine ladder; the other five stay empty and must still appear in the output as
// empty arrays.
CarConfig Car(std::string id, CarState state, std::vector<UpgradeConfig> engine = {}) {
    CarConfig car;
    car.Id = std::move(id);
    car.State = state;
    car.EngineConfigs = std::move(engine);
    return car;
}

TEST(InventoryJson, WritesTheExactCompactText) {
    Inventory fresh;

    Inventory coins;
    // Too large for 32 bits, so a balance narrowed anywhere on the way out or back would change
    // the text.
    coins.CurrencyBalances.emplace_back("Coin").Balance = 9'000'000'000'123LL;
    coins.CurrencyBalances.emplace_back("Gem").Balance = -40;

    Inventory garage;
    // The records cover the three upgrade states, which are stored as numbers: Closed as 0, Opened
    // as 1 and Installed as 2.
    garage.CarConfigs.push_back(Car("Jeep", CarState::Opened,
                                    {{"Jeep_Engine_0", UpgradeState::Opened}, {"Jeep_Engine_1", UpgradeState::Installed}}));
    garage.CarConfigs.back().FuelConfigs.emplace_back("Jeep_Fuel_0", UpgradeState::Closed);
    garage.LevelConfigs.emplace_back().Id = "Meadow";
    garage.LevelConfigs.back().State = LevelState::Opened;
    garage.LevelConfigs.back().ReachedDistance = 412;

    Inventory escaped;
    escaped.CurrencyBalances.emplace_back("Coin \"gold\"\\ \u0001 Монета");

    struct Case {
        const char* name;
        // A reference, so the inventories above must outlive the table; they are locals of the
        // same test declared before it.
        const Inventory& inventory;
        std::string text;
    };
    const Case cases[] = {
        {"fresh", fresh, R"({"CurrencyBalances":[],"CarConfigs":[],"LevelConfigs":[]})"},
        {"64-bit and negative balances", coins,
         R"({"CurrencyBalances":[{"Id":"Coin","Balance":9000000000123},{"Id":"Gem","Balance":-40}],)"
         R"("CarConfigs":[],"LevelConfigs":[]})"},
        {"car and level records", garage,
         R"({"CurrencyBalances":[],"CarConfigs":[{"Id":"Jeep","State":1,"EngineConfigs":)"
         R"([{"Id":"Jeep_Engine_0","State":1},{"Id":"Jeep_Engine_1","State":2}],"TransmissionConfigs":[],)"
         R"("SuspensionConfigs":[],"WheelsConfigs":[],"BreaksConfigs":[],"FuelConfigs":[{"Id":"Jeep_Fuel_0","State":0}]}],)"
         R"("LevelConfigs":[{"Id":"Meadow","State":1,"ReachedDistance":412}]})"},
        {"string escaping", escaped,
         "{\"CurrencyBalances\":[{\"Id\":\"Coin \\\"gold\\\"\\\\ \\u0001 Монета\",\"Balance\":0}],"
         "\"CarConfigs\":[],\"LevelConfigs\":[]}"},
    };
    for (const Case& c : cases) {
        const std::string text = InventoryJson::Write(c.inventory);
        EXPECT_EQ(text, c.text) << c.name;
        // What is written reads back to the same text.
        const std::optional<Inventory> back = InventoryJson::Read(text);
        // Must hold before the next line, which dereferences the result.
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(InventoryJson::Write(*back), c.text) << c.name;
    }
}

TEST(InventoryJson, ReadsMembersByNameAndLeavesMissingOnesFresh) {
    // Members out of order, unknown members, missing lists and members, integral 3.0, a stored 2.
    const std::optional<Inventory> inventory = InventoryJson::Read(
        R"({"Future":{"x":[1,2]},"LevelConfigs":[{"ReachedDistance":3.0,"Id":"Desert","Extra":true}],)"
        R"("CarConfigs":[{"State":1,"Id":"Truck","WheelsConfigs":[{"State":2,"Id":"Truck_Wheels_1"}]},{"Id":"Buggy"}]})");
    ASSERT_TRUE(inventory);
    EXPECT_TRUE(inventory->CurrencyBalances.empty());
    ASSERT_EQ(inventory->CarConfigs.size(), 2u);
    // The state is written before the id in this record, so the values below come out right only
    // if members are matched by name and not by position.
    const CarConfig& truck = inventory->CarConfigs[0];
    EXPECT_EQ(truck.Id, "Truck");
    EXPECT_EQ(truck.State, CarState::Opened);
    EXPECT_TRUE(truck.EngineConfigs.empty());
    ASSERT_EQ(truck.WheelsConfigs.size(), 1u);
    EXPECT_EQ(truck.WheelsConfigs[0].State, UpgradeState::Installed);
    // The second car has no state in the text and gets Closed, the same value a new record has.
    EXPECT_EQ(inventory->CarConfigs[1].State, CarState::Closed);
    ASSERT_EQ(inventory->LevelConfigs.size(), 1u);
    // A number written with a fraction of zero is accepted as an integer, so 3.0 becomes 3. A real
    // fraction such as 2.5 is refused, as the next test shows.
    EXPECT_EQ(inventory->LevelConfigs[0].ReachedDistance, 3);
    EXPECT_EQ(inventory->LevelConfigs[0].State, LevelState::Closed);
    // Written back with every list present and nothing unknown.
    EXPECT_EQ(InventoryJson::Write(*inventory),
              R"({"CurrencyBalances":[],"CarConfigs":[{"Id":"Truck","State":1,"EngineConfigs":[],)"
              R"("TransmissionConfigs":[],"SuspensionConfigs":[],"WheelsConfigs":[{"Id":"Truck_Wheels_1","State":2}],)"
              R"("BreaksConfigs":[],"FuelConfigs":[]},{"Id":"Buggy","State":0,"EngineConfigs":[],"TransmissionConfigs":[],)"
              R"("SuspensionConfigs":[],"WheelsConfigs":[],"BreaksConfigs":[],"FuelConfigs":[]}],)"
              R"("LevelConfigs":[{"Id":"Desert","State":0,"ReachedDistance":3}]})");
}

// The damage stays as small as possible. A list of the wrong kind becomes empty, an entry that is
// not an object is skipped, a bad id drops its record, and another bad member falls back to its
// default while the record stays.
TEST(InventoryJson, DropsOnlyWhatIsMalformedNamingItsPath) {
    struct Case {
        const char* text;
        const char* kept;     // the salvaged inventory, written back
        const char* dropped;  // the one drop noted
    };
    // Paths use positions in the stored text: 7 is dropped as CarConfigs[0], and the Jeep behind
    // it moves to the front. In the last case 4294967296 is 2 to the power of 32, which would wrap
    // to 0 in 32 bits. The default is also 0, so it is the note that proves the value was refused
    // and not truncated.
    const Case cases[] = {
        {"[]", R"({"CurrencyBalances":[],"CarConfigs":[],"LevelConfigs":[]})", "(top level): expected an object, found array"},
        {R"({"CurrencyBalances":5,"LevelConfigs":[{"Id":"Moon"}]})",
         R"({"CurrencyBalances":[],"CarConfigs":[],"LevelConfigs":[{"Id":"Moon","State":0,"ReachedDistance":0}]})",
         "CurrencyBalances: expected an array, found 5"},
        {R"({"CarConfigs":[7,{"Id":"Jeep","State":1}]})",
         R"({"CurrencyBalances":[],"CarConfigs":[{"Id":"Jeep","State":1,"EngineConfigs":[],"TransmissionConfigs":[],)"
         R"("SuspensionConfigs":[],"WheelsConfigs":[],"BreaksConfigs":[],"FuelConfigs":[]}],"LevelConfigs":[]})",
         "CarConfigs[0]: expected an object, found 7"},
        {R"({"CurrencyBalances":[{"Id":"Coin","Balance":2.5},{"Id":"Gem","Balance":3}]})",
         R"({"CurrencyBalances":[{"Id":"Coin","Balance":0},{"Id":"Gem","Balance":3}],"CarConfigs":[],"LevelConfigs":[]})",
         "CurrencyBalances[0].Balance: expected an integer, found 2.5"},
        {R"({"CarConfigs":[{"Id":"Jeep","EngineConfigs":[{"Id":"E0","State":1},{"Id":3,"State":1}]}]})",
         R"({"CurrencyBalances":[],"CarConfigs":[{"Id":"Jeep","State":0,"EngineConfigs":[{"Id":"E0","State":1}],)"
         R"("TransmissionConfigs":[],"SuspensionConfigs":[],"WheelsConfigs":[],"BreaksConfigs":[],"FuelConfigs":[]}],"LevelConfigs":[]})",
         "CarConfigs[0].EngineConfigs[1].Id: expected a string, found 3; the record is dropped"},
        {R"({"CarConfigs":[{"Id":"Jeep","EngineConfigs":[{"Id":"E0","State":1},{"Id":"E1","State":"2"}]}]})",
         R"({"CurrencyBalances":[],"CarConfigs":[{"Id":"Jeep","State":0,"EngineConfigs":[{"Id":"E0","State":1},{"Id":"E1","State":0}],)"
         R"("TransmissionConfigs":[],"SuspensionConfigs":[],"WheelsConfigs":[],"BreaksConfigs":[],"FuelConfigs":[]}],"LevelConfigs":[]})",
         "CarConfigs[0].EngineConfigs[1].State: expected an integer, found string"},
        {R"({"LevelConfigs":[{"Id":"Moon","State":1,"ReachedDistance":4294967296}]})",
         R"({"CurrencyBalances":[],"CarConfigs":[],"LevelConfigs":[{"Id":"Moon","State":1,"ReachedDistance":0}]})",
         "LevelConfigs[0].ReachedDistance: expected an integer from -2147483648 to 2147483647, found 4294967296"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> dropped;
        const std::optional<Inventory> inventory = InventoryJson::Read(c.text, nullptr, &dropped);
        ASSERT_TRUE(inventory) << c.text;
        EXPECT_EQ(InventoryJson::Write(*inventory), c.kept) << c.text;
        // Compares the whole list, so a second note or a missing one fails as well.
        EXPECT_EQ(dropped, std::vector<std::string>{c.dropped}) << c.text;
    }
    std::string error;
    // Broken syntax is the case where nothing is salvaged and no inventory is returned. It differs
    // from "[]" above, which is valid JSON of the wrong kind and gives an empty inventory with a
    // note.
    EXPECT_FALSE(InventoryJson::Read("{\"CurrencyBalances\":[", &error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
}

}  // namespace
}  // namespace rr
