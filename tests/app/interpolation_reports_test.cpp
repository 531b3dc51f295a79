// Drawing the car between physics steps must not change how a run plays out: every shipped car on
// every shipped level gives the same report with interpolation on and off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/level_run.h"
#include "hud/level_scene_fixture.h"
#include "platform/physics/physics_world.h"

namespace rr {
namespace {

constexpr float kGameSeconds = 6.0f;  // per run: short, past the start, the first coins and hills

class InterpolationReportsTest : public testing::LevelSceneTest {
protected:
    // One session of runs, one after another, in which every level and every car is played.
    std::vector<std::string> PlayEverything(bool interpolate) {
        platform::PhysicsWorld::Current().SetInterpolationEnabled(interpolate);
        std::string error;
        const std::vector<PedalPhase> input = ParsePedalScript("gas:0-4,idle:4-5,brake:5-6", error).value();
        const auto& levels = LevelSettings::Instance()->LevelsInfo;
        const auto& cars = CarsSettings::Instance()->CarsInfos;
        std::vector<std::string> reports;
        for (std::size_t i = 0; i < std::max(levels.size(), cars.size()); ++i) {
            RunReport report = RunHeadlessLevel(Engine(), levels[i % levels.size()].Id, cars[i % cars.size()].Id,
                                                input, kGameSeconds);
            report.wall_seconds = 0.0;  // the one field that may differ
            reports.push_back(ToJson(report));
        }
        return reports;
    }
};

TEST_F(InterpolationReportsTest, EveryCarOnEveryLevelReportsTheSameWithInterpolationOnAndOff) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "whole-level runs belong to the debug build";
#endif
    const std::vector<std::string> interpolated = PlayEverything(true);
    TearDown();
    SetUp();
    const std::vector<std::string> plain = PlayEverything(false);
    ASSERT_EQ(interpolated.size(), plain.size());
    ASSERT_GE(plain.size(), 5u);
    for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(interpolated[i], plain[i]);
}

}  // namespace
}  // namespace rr
