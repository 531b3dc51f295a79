// Drawing the car between physics steps must not change how a run plays out: every shipped car on
// every shipped level, played whole by the game binary, reports the same with interpolation on and
// off. Streaming the ground around the drawn car once broke this for 41 of the 100 pairs.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "game_binary.h"
#include "progression/car_info.h"
#include "progression/cars_settings.h"
#include "shipped_levels.h"

namespace rr {
namespace {

class PlaytestInterpolation : public testing::ShippedLevelPlaytest {
protected:
    PlaytestInterpolation() : ShippedLevelPlaytest("rr-playtest-interpolation") {}

    // The report of a whole run from a fresh data folder, without its wall time.
    std::string Report(const std::string& car, const std::string& extra) {
        const std::filesystem::path folder = _data.Path() / (car + (extra.empty() ? "-on" : "-off"));
        const testing::GameRun run =
            testing::RunGame(folder, "--run-level " + GetParam() + " --car " + car + " --input gas " + extra);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return std::regex_replace(run.LastLine(), std::regex(R"("wall_seconds":[0-9.e+-]+,?)"), "");
    }
};

TEST_P(PlaytestInterpolation, EveryCarReportsTheSameWithInterpolationOnAndOff) {
    for (const CarInfo& car : CarsSettings::Instance()->CarsInfos) {
        const std::string interpolated = Report(car.Id, "");
        ASSERT_NE(interpolated.find("\"distance\""), std::string::npos) << car.Id << ": " << interpolated;
        EXPECT_EQ(interpolated, Report(car.Id, "--no-interpolation")) << car.Id << " on " << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, PlaytestInterpolation, ::testing::ValuesIn(testing::ShippedLevelIds()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace rr
