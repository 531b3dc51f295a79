#include "progression/inventory_json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rr {
namespace {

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
    coins.CurrencyBalances.emplace_back("Coin").Balance = 9'000'000'000'123LL;
    coins.CurrencyBalances.emplace_back("Gem").Balance = -40;

    Inventory garage;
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
    const CarConfig& truck = inventory->CarConfigs[0];
    EXPECT_EQ(truck.Id, "Truck");
    EXPECT_EQ(truck.State, CarState::Opened);
    EXPECT_TRUE(truck.EngineConfigs.empty());
    ASSERT_EQ(truck.WheelsConfigs.size(), 1u);
    EXPECT_EQ(truck.WheelsConfigs[0].State, UpgradeState::Installed);
    EXPECT_EQ(inventory->CarConfigs[1].State, CarState::Closed);
    ASSERT_EQ(inventory->LevelConfigs.size(), 1u);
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

TEST(InventoryJson, RefusesTextOfTheWrongShapeNamingTheMember) {
    struct Case {
        const char* text;
        const char* error;  // part of the message
    };
    const Case cases[] = {
        {"{\"CurrencyBalances\":[", "not valid JSON"},
        {"Inventory", "not valid JSON"},
        {"[]", "must be an object, found array"},
        {"null", "must be an object, found null"},
        {R"({"CurrencyBalances":5})", "member 'CurrencyBalances' must be an array, found number"},
        {R"({"CarConfigs":[7]})", "CarConfigs[0]: must be an object, found number"},
        {R"({"CurrencyBalances":[{"Id":"Coin","Balance":"250"}]})", "CurrencyBalances[0].Balance: member 'Balance' must be an integer, found string"},
        {R"({"CurrencyBalances":[{"Id":"Coin","Balance":9223372036854775808}]})",
         "CurrencyBalances[0].Balance: member 'Balance' is out of range for a 64-bit integer"},
        {R"({"CurrencyBalances":[{"Id":"Coin","Balance":2.5}]})", "CurrencyBalances[0].Balance: member 'Balance' must be an integer, found 2.5"},
        {R"({"CarConfigs":[{"Id":"Jeep","State":"Opened"}]})", "CarConfigs[0].State: member 'State' must be an integer, found string"},
        {R"({"CarConfigs":[{"Id":"Jeep","FuelConfigs":{"Id":"x"}}]})", "CarConfigs[0].FuelConfigs: member 'FuelConfigs' must be an array, found object"},
        {R"({"CarConfigs":[{"Id":"Jeep","BreaksConfigs":[{"Id":3}]}]})", "CarConfigs[0].BreaksConfigs[0].Id: member 'Id' must be a string, found number"},
        {R"({"LevelConfigs":[{"Id":"Moon","ReachedDistance":4294967296}]})", "LevelConfigs[0].ReachedDistance: member 'ReachedDistance' is out of range for a 32-bit integer"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InventoryJson::Read(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

}  // namespace
}  // namespace rr
