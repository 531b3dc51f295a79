#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "game_binary.h"
#include "shipped_levels.h"
#include "platform/resources/resources.h"
#include "platform/serial/json.h"
#include "platform/storage/temporary_directory.h"
#include "progression/car_info.h"
#include "progression/cars_settings.h"
#include "progression/level_info.h"
#include "progression/level_settings.h"
#include "session/level_definition.h"
#include "support/headless_engine.h"
#include "vehicle/car_controller.h"
#include "vehicle/car_template_reader.h"

namespace rr {
namespace {

constexpr float kEmptyTankTimeOut = 3.0f;  // game seconds an empty tank runs before the run ends
constexpr float kMargin = 2.0f;            // game seconds played past the end of a run never refuelled

// Game seconds the stock tank of a car lasts with the gas held: capacity over consumption.
float StockTankSeconds(const std::string& carId) {
    const auto json =
        platform::Engine::Current().GetResources().LoadJson(std::string(CarInfo::kTemplateFolder) + carId);
    const std::optional<CarTemplate> car = json ? ReadCarTemplate(*json, carId) : std::nullopt;
    if (!car || car->Engine.empty() || car->Fuel.empty() || car->Engine.front().FuelConsumption <= 0.0f)
        return 0.0f;
    return car->Fuel.front().Capacity / car->Engine.front().FuelConsumption;
}

// Every shipped car on one shipped level, gas held, played by the game binary. A car that reaches
// the level's first canister on its first tank must take it, and so drive on past the time an
// unfilled tank ends the run. A run is played only that far: the first tank, the empty-tank time
// and a little more.
class PlaytestFuel : public testing::ShippedLevelPlaytest {
protected:
    PlaytestFuel() : ShippedLevelPlaytest("rr-playtest-fuel") {}
};

TEST_P(PlaytestFuel, EveryCarThatReachesTheFirstCanisterTakesItAndDrivesOn) {
    const LevelInfo* level = LevelSettings::Instance()->GetLevelInfoById(GetParam());
    ASSERT_NE(level, nullptr);
    const std::unique_ptr<LevelDefinition> scene = LevelDefinition::Load(level->SceneName);
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->Fuel.empty()) << "a level without canisters";
    const auto first = std::min_element(
        scene->Fuel.begin(), scene->Fuel.end(),
        [](const LevelFuelDefinition& a, const LevelFuelDefinition& b) { return a.X < b.X; });
    const int canisterMetres = static_cast<int>((first->X - scene->Start.x) / CarController::kUnitsPerMetre);

    int reached = 0;
    for (const CarInfo& car : CarsSettings::Instance()->CarsInfos) {
        const float tank = StockTankSeconds(car.Id);
        ASSERT_GT(tank, 0.0f) << car.Id;
        const float unfilled = tank + kEmptyTankTimeOut;
        const testing::GameRun run = testing::RunGame(
            _data.Path() / car.Id, "--run-level " + level->Id + " --car " + car.Id +
                                       " --input gas --max-seconds " + std::to_string(unfilled + kMargin));
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const platform::Json report = platform::ParseJson(run.LastLine()).value_or(nullptr);
        ASSERT_TRUE(report.is_object()) << run.output;
        std::cout << "[playtest] " << run.LastLine() << " (first canister at " << canisterMetres << " m)\n";
        if (report["distance"].get<int>() < canisterMetres) continue;  // on its roof or stuck before it
        ++reached;
        EXPECT_GE(report["fuel_pickups"].get<int>(), 1)
            << car.Id << " passed the canister at " << canisterMetres << " m";
        EXPECT_FALSE(report["result"] == "OutOfFuel" &&
                     report["game_seconds"].get<double>() <= unfilled + 0.05)
            << car.Id << " ran dry as if never refuelled: " << run.LastLine();
    }
    EXPECT_GT(reached, 0) << "no car reached the first canister of " << level->Id;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, PlaytestFuel, ::testing::ValuesIn(testing::ShippedLevelIds()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace rr
