/*
 * Tests the benchmark from outside and inside: the built game is run as a child process and its
 * JSON read back, then the report, statistics, allocation counter and physics copy are called
 * directly. One ordered key list is compared with both the child's output and a report built here,
 * so a figure that is added, dropped or moved must be changed in that list too.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/wheel_joint_2d.h"
#include "platform/serial/json.h"
#include "platform/storage/temporary_directory.h"
#include "app/bench/allocation_counter.h"
#include "app/bench/bench_report.h"
#include "app/bench/raw_physics_copy.h"
#include "app/bench/statistics.h"
#include "support/headless_engine.h"

namespace {

// Every figure the --bench report promises, in its order.
const std::vector<std::string> kBenchKeys = {
    "physics_overhead_ratio", "sim_speed_x_realtime",  "frame_ms_1080p",        "frame_ms_720p",
    "frame_ratio_vs_reference", "frame_p99_over_median", "first_frame_ms",      "menu_ready_ms",
    "level_load_ms",          "peak_rss_mb",           "rss_growth_mb_10_runs", "allocations_per_frame",
    "scene_change_ms",        "scene_change_ms_after_50", "motion_judder",       "motion_judder_144hz",
    "first_frame_ratio_vs_bare_window", "peak_rss_over_bare_window_mb", "menu_after_splash_ms", "garage_open_ms",
    "level_open_ms", "cpu_cores_menu", "cpu_cores_level", "cpu_cores_bare_window",
};

// A file that cannot be opened gives an empty string, so the failure shows up later, when the text
// is parsed.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game binary, run as CI would: only that it runs and reports every figure is checked, never
// what the figures are.
TEST(BenchSmoke, QuickJsonRunPrintsEveryFigure) {
    const std::filesystem::path game = std::filesystem::path(RR_TEST_BINARY_DIR) / "ridgerunner";
    // Checked first so that an unbuilt game gives a clear message instead of a failed shell
    // command.
    ASSERT_TRUE(std::filesystem::exists(game)) << game << " is not built";
    platform::TemporaryDirectory folder("rr-bench-smoke");
    // Its prepared sprites go to the test folder, never the user's cache.
    const std::string command = "XDG_CACHE_HOME='" + (folder / "cache").string() + "' '" + game.string() +
                                "' --bench --json --bench-quick > '" +
                                (folder / "out.json").string() + "' 2> '" + (folder / "err.txt").string() + "'";
    // std::system returns a wait status, not the exit code: WIFEXITED must hold before WEXITSTATUS
    // means anything. The output goes to files because the call hands back nothing else, and
    // stderr is read before the checks so that they can print it.
    const int status = std::system(command.c_str());
    const std::string out = ReadFile(folder / "out.json");
    const std::string err = ReadFile(folder / "err.txt");
    ASSERT_TRUE(WIFEXITED(status)) << err;
    ASSERT_EQ(WEXITSTATUS(status), 0) << err;

    std::string error;
    const std::optional<platform::Json> report = platform::ParseJson(out, &error);
    ASSERT_TRUE(report.has_value()) << error << "\n" << out;
    ASSERT_TRUE(report->is_object());
    std::vector<std::string> keys;
    for (const auto& [key, value] : report->items()) {
        keys.push_back(key);
        // Null is accepted because a figure that was not measured is still listed.
        EXPECT_TRUE(value.is_number() || value.is_null()) << key;
    }
    // Compares order as well as names, which works because the parsed object keeps the order of
    // the text.
    EXPECT_EQ(keys, kBenchKeys) << out;
}

TEST(BenchReport, JsonHasExactlyTheFiguresAndNullForUnmeasured) {
    rr::bench::BenchReport report;
    report.Set("frame_ms_720p", 2.5);
    // An unknown key is dropped: the list compared below has no place for it.
    report.Set("no_such_figure", 1.0);
    std::string error;
    const std::optional<platform::Json> json = platform::ParseJson(report.ToJson(), &error);
    ASSERT_TRUE(json.has_value()) << error;
    std::vector<std::string> keys;
    for (const auto& [key, value] : json->items()) keys.push_back(key);
    EXPECT_EQ(keys, kBenchKeys);
    EXPECT_DOUBLE_EQ((*json)["frame_ms_720p"].get<double>(), 2.5);
    EXPECT_TRUE((*json)["first_frame_ms"].is_null());
}

TEST(BenchReport, GoalsReadBothWays) {
    rr::bench::BenchReport report;
    report.Set("sim_speed_x_realtime", 1200.0);  // at least 1000
    report.Set("first_frame_ms", 120.0);        // at most 100
    for (const rr::bench::BenchFigure& figure : report.Figures()) {
        // Three outcomes are possible: met, missed, or no verdict. Figures that were never set
        // give no verdict, so an unmeasured one does not count as missed.
        const std::optional<bool> met = rr::bench::MeetsGoal(figure);
        if (figure.key == "sim_speed_x_realtime") EXPECT_EQ(met, std::optional<bool>(true));
        else if (figure.key == "first_frame_ms") EXPECT_EQ(met, std::optional<bool>(false));
        else EXPECT_FALSE(met.has_value()) << figure.key;
    }
}

TEST(BenchStatistics, MedianAndPercentiles) {
    // No samples give 0 instead of an error.
    EXPECT_DOUBLE_EQ(rr::bench::Median({}), 0.0);
    EXPECT_DOUBLE_EQ(rr::bench::Median({5.0, 1.0, 3.0}), 3.0);
    // An even count takes the mean of the middle two: sorted 1, 2, 3, 4 gives (2 + 3) / 2 = 2.5.
    // The input is unsorted, so Median has to order it itself.
    EXPECT_DOUBLE_EQ(rr::bench::Median({4.0, 1.0, 3.0, 2.0}), 2.5);
    std::vector<double> hundred;
    // With the values 1 to 100 each value equals its rank, so 0.99 must pick the 99th and 0.0 the
    // first.
    for (int i = 1; i <= 100; ++i) hundred.push_back(i);
    EXPECT_DOUBLE_EQ(rr::bench::Percentile(hundred, 0.99), 99.0);
    EXPECT_DOUBLE_EQ(rr::bench::Percentile(hundred, 1.0), 100.0);
    EXPECT_DOUBLE_EQ(rr::bench::Percentile(hundred, 0.0), 1.0);
}

TEST(BenchAllocations, CountsOperatorNewWhenEnabled) {
    const std::uint64_t before = rr::bench::AllocationCount();
    auto memory = std::make_unique<std::vector<int>>(100);
    const std::uint64_t after = rr::bench::AllocationCount();
    if (rr::bench::AllocationCountingEnabled()) {
        EXPECT_GE(after - before, 2u);  // the vector and its elements
    } else {
        // With counting off the counter stays at zero, so there is no difference to check.
        EXPECT_EQ(after, 0u);
    }
    EXPECT_EQ(memory->size(), 100u);
}

// The bare copy is only a fair comparison if it is the same world: stepped alike, the car on it
// must end up where the platform's car does.
TEST(BenchRawPhysics, CopyStepsLikeThePlatformWorld) {
    rr::testing::HeadlessOptions options;
    options.media = false;
    rr::testing::HeadlessEngine headless(options);
    platform::GameObject& ground = headless.CreateObject("Ground");
    std::vector<platform::Vector2> points;
    // 201 points, 0.5 apart, make gentle hills from x = 0 to 100, at most 0.4 high or deep. The
    // car starts at x = 5 and has ground ahead for the whole drive.
    for (int i = 0; i <= 200; ++i) {
        const float x = static_cast<float>(i) * 0.5f;
        points.push_back({x, 0.4f * std::sin(x * 0.3f)});
    }
    ground.AddComponent<platform::EdgeCollider2D>().SetPoints(std::move(points));
    platform::GameObject& car = headless.CreateObject("Car");
    car.GetTransform().SetPosition({5.0f, 1.5f});
    car.AddComponent<platform::Rigidbody2D>();
    car.AddComponent<platform::BoxCollider2D>().SetSize({2.0f, 0.6f});
    // A wheel reaches 0.45 + 0.35 = 0.8 below the car's centre and the box only 0.3, so the car
    // stands on its wheels and the motors can move it.
    for (const float side : {-1.0f, 1.0f}) {
        platform::GameObject& wheel = car.CreateChild("Wheel");
        wheel.GetTransform().SetLocalPosition({side * 0.7f, -0.45f});
        auto& body = wheel.AddComponent<platform::Rigidbody2D>();
        wheel.AddComponent<platform::CircleCollider2D>().SetRadius(0.35f);
        auto& joint = car.AddComponent<platform::WheelJoint2D>();
        // Same offset as the wheel's local position, so the joint starts with the wheel in place.
        joint.SetAnchor({side * 0.7f, -0.45f});
        joint.SetConnectedBody(&body);
        joint.SetSuspension({0.5f, 7.0f, 90.0f});
        // The negative speed drives the car towards larger x, which the distance check below
        // relies on.
        joint.SetMotor({-1200.0f, 15.0f});
        joint.SetUseMotor(true);
    }
    platform::PhysicsWorld& world = platform::PhysicsWorld::Current();
    for (int i = 0; i < 10; ++i) world.StepPhysics(0.02f);  // settled on the ground, touching

    // Taken from the world's present state, so from here on both must get the same steps of the
    // same size. The 150 steps below are 3 s of driving.
    rr::bench::RawPhysicsCopy copy(world);
    EXPECT_EQ(copy.BodyCount(), static_cast<int>(world.BodyCount()));
    EXPECT_EQ(copy.JointCount(), 2);
    // A joint left out would let a wheel go its own way and make the comparison meaningless.
    EXPECT_EQ(copy.SkippedJoints(), 0);
    for (int i = 0; i < 150; ++i) {
        world.StepPhysics(0.02f);
        copy.Step(0.02f);
    }
    const platform::Vector2 platformCar = car.GetTransform().Position().XY();
    // Index 0 is the car: its body was added before those of the wheels, and the ground has none.
    const std::optional<platform::Vector2> copiedCar = copy.DynamicBodyPosition(0);
    ASSERT_TRUE(copiedCar.has_value());
    // Without this, two cars standing still would also agree.
    EXPECT_GT(platformCar.x, 7.0f);  // it drove
    EXPECT_NEAR(copiedCar->x, platformCar.x, 0.05f);
    EXPECT_NEAR(copiedCar->y, platformCar.y, 0.05f);
    EXPECT_GT(copy.ContactEvents(), 0);
}

}  // namespace
