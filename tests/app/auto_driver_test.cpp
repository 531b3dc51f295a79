/*
 * Checks the automatic driver and the text parsers of a run as plain functions, without an engine.
 * The pedal choice depends only on the traits and one reading of the car, so each situation is a
 * row of numbers. The other tests cover the traits drawn from a seed, the ground height
 * interpolated from level points, and the texts that name upgrades.
 */
#include "app/auto_driver.h"

#include <gtest/gtest.h>

#include <string>

#include "app/pedal_script.h"
#include "app/run_upgrades.h"
#include "session/level_definition.h"

namespace rr {
namespace {

TEST(CarefulDriver, LetsTheGasOffForARisingNoseAndLevelsOnlyRealFlights) {
    AutoDriverTraits traits;  // limit 65°, tipping 85°, band 10°, flight 0.3 s above 1.8 units
    struct Case {
        const char* what;
        // In order: nose angle in degrees, its rate of change (positive while rising), seconds in
        // the air and height above the ground.
        CarAttitude car;
        Pedal pedal;
    };
    // Rows differ in the value that decides. At 70° the rate alone chooses between Idle and Gas,
    // while 88° is beyond tipping and gives Idle even when sinking. A flight needs both 0.3 s and
    // 1.8 units: 0.1 s at 3.0 units fails on time, 1.0 s at 1.2 units on height.
    for (const Case& c : {
             Case{"level ground", {0.0f, 0.0f, 0.0f, 1.0f}, Pedal::Gas},
             Case{"a steep climb, nose steady", {60.0f, 2.0f, 0.0f, 1.2f}, Pedal::Gas},
             Case{"past the limit and rising", {70.0f, 40.0f, 0.0f, 1.3f}, Pedal::Idle},
             Case{"past the limit, sinking back", {70.0f, -20.0f, 0.0f, 1.3f}, Pedal::Gas},
             Case{"past the tipping angle", {88.0f, -5.0f, 0.0f, 1.3f}, Pedal::Idle},
             Case{"a flight, nose up", {25.0f, 0.0f, 0.5f, 3.0f}, Pedal::Brake},
             Case{"a flight, nose level", {4.0f, 0.0f, 0.5f, 3.0f}, Pedal::Gas},
             Case{"a bounce, not yet a flight", {25.0f, 0.0f, 0.1f, 3.0f}, Pedal::Gas},
             Case{"contact lost on a slope, wheels near the ground", {25.0f, 0.0f, 1.0f, 1.2f}, Pedal::Gas},
         }) {
        EXPECT_EQ(AutoDriverPedal(traits, c.car), c.pedal) << c.what;
    }
}

TEST(CarefulDriver, TheSameSeedIsTheSameDriverAndSeedsDiffer) {
    const AutoDriverTraits a = AutoDriverTraitsForSeed(3);
    const AutoDriverTraits b = AutoDriverTraitsForSeed(3);
    EXPECT_EQ(a.NoseUpLimit, b.NoseUpLimit);
    EXPECT_EQ(a.ReactionFrames, b.ReactionFrames);
    bool differ = false;
    for (std::uint32_t seed = 0; seed < 8; ++seed) {
        const AutoDriverTraits t = AutoDriverTraitsForSeed(seed);
        // One differing limit among the eight seeds is enough; seed 3 is among them and matches
        // itself.
        differ = differ || t.NoseUpLimit != a.NoseUpLimit;
        EXPECT_GE(t.NoseUpLimit, 60.0f) << seed;
        EXPECT_LE(t.NoseUpLimit, 70.0f) << seed;
        EXPECT_GE(t.ReactionFrames, 4) << seed;
        EXPECT_LE(t.ReactionFrames, 9) << seed;
    }
    EXPECT_TRUE(differ);
}

TEST(CarefulDriver, ReadsTheGroundUnderTheCar) {
    LevelDefinition level;
    // The chunks meet at (10, 5). The first rises 5 over 10 units, so x = 4 lies at height 2; the
    // second is flat.
    level.Chunks = {{0.0f, {{0.0f, 0.0f}, {10.0f, 5.0f}}}, {10.0f, {{10.0f, 5.0f}, {20.0f, 5.0f}}}};
    EXPECT_FLOAT_EQ(GroundHeightAt(level, 4.0f), 2.0f);
    EXPECT_FLOAT_EQ(GroundHeightAt(level, 15.0f), 5.0f);
    EXPECT_FLOAT_EQ(GroundHeightAt(level, -3.0f), 0.0f) << "before the start: the first point";
    EXPECT_FLOAT_EQ(GroundHeightAt(level, 99.0f), 5.0f) << "past the end: the last point";
}

TEST(RunUpgradesText, ReadsTiersAndStepsAndRefusesTheRest) {
    std::string error;
    EXPECT_EQ(ParseRunUpgrades("full", error)->tier, RunUpgrades::Tier::Full);
    EXPECT_EQ(ParseRunUpgrades("half", error)->tier, RunUpgrades::Tier::Half);
    const auto steps = ParseRunUpgrades("engine=3,brakes=1,fuel=2", error);
    ASSERT_TRUE(steps) << error;
    // Engine fills slot 0, brakes slot 4 and fuel slot 5; parts not named stay at step 0.
    EXPECT_EQ(steps->steps, (std::array<int, 6>{3, 0, 0, 0, 1, 2}));
    EXPECT_EQ(ParseRunUpgrades("stock", error)->steps, (std::array<int, 6>{}));
    // In turn: unknown part, missing number, negative step, trailing letter, no equals sign, empty
    // text, unknown tier.
    for (const char* bad : {"turbo=1", "engine=", "engine=-1", "engine=2x", "engine", "", "max"}) {
        EXPECT_FALSE(ParseRunUpgrades(bad, error).has_value()) << bad;
    }
    EXPECT_TRUE(ParsePedalScript("auto:0-10,gas:10-20", error).has_value()) << error;
}

}  // namespace
}  // namespace rr
