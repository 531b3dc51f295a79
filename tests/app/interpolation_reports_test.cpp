// Drawing the car between physics steps must not change how a run plays out: a run gives the same
// report with interpolation on and off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/level_run.h"
#include "hud/level_scene_fixture.h"
#include "platform/physics/physics_world.h"

namespace rr {
namespace {

// Whole runs of two pairs whose reports once differed: the ground streamed around the drawn car came
// in a frame early or late, and the stock Jeep's Meadow run ended at another top speed.
struct Pair {
    const char* level;
    const char* car;
};
constexpr Pair kPairs[] = {{"Meadow", "Jeep"}, {"Beach", "DuneHopper"}};
constexpr float kGameSeconds = 45.0f;

class InterpolationReportsTest : public testing::LevelSceneTest {
protected:
    // One session of runs, one after another.
    std::vector<std::string> PlayPairs(bool interpolate) {
        platform::PhysicsWorld::Current().SetInterpolationEnabled(interpolate);
        std::string error;
        const std::vector<PedalPhase> input = ParsePedalScript("gas", error).value();
        std::vector<std::string> reports;
        for (const Pair& pair : kPairs) {
            RunReport report = RunHeadlessLevel(Engine(), pair.level, pair.car, input, kGameSeconds);
            report.wall_seconds = 0.0;  // the one field that may differ
            reports.push_back(ToJson(report));
        }
        return reports;
    }
};

TEST_F(InterpolationReportsTest, WholeRunsReportTheSameWithInterpolationOnAndOff) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "whole-level runs belong to the debug build";
#endif
    const std::vector<std::string> interpolated = PlayPairs(true);
    TearDown();
    SetUp();
    const std::vector<std::string> plain = PlayPairs(false);
    ASSERT_EQ(interpolated.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(interpolated[i], plain[i]);
}

}  // namespace
}  // namespace rr
