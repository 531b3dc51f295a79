/*
 * Plays whole levels without a window through RunHeadlessLevel and checks the report against the
 * state the run leaves behind: balance, best distance, cups and the session object. Runs within a
 * test share one engine, so coins and records carry over and each check compares with the report
 * before it. The unattended test instead rebuilds the engine for each run, to show that leaving
 * out drawing and mixing changes neither the run nor the final picture.
 */
#include "app/level_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "hud/level_scene_fixture.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/platform_systems.h"
#include "platform/render/graphics_device.h"
#include "platform/render/sprite_preparer.h"
#include "session/gameplay_controller.h"
#include "shell/sound_manager.h"
#include "vehicle/car_controller.h"

namespace rr {
namespace {

TEST(LevelRunReport, IsOneLineOfJsonWithTheFieldsInOrder) {
    RunReport report;
    report.level = "Meadow";
    report.car = "Jeep";
    report.result = "OutOfFuel";
    report.distance = 713;
    report.coins = 1040;
    // Larger than 32 bits can hold, so a narrowed balance would show.
    report.balance = 5'000'000'000LL;
    // Times and speeds are rounded to three decimals, with trailing zeros dropped: 43.016666
    // becomes 43.017 and 9.4104 becomes 9.41.
    report.game_seconds = 43.016666;
    report.frames = 2581;
    report.wall_seconds = 9.4104;
    report.fuel_pickups = 2;
    report.coin_pickups = 41;
    report.max_speed_kmh = 61.23456;
    report.airtime_seconds = 3.21666;
    report.flips = 1;
    // The text is compared whole, so a new, missing or moved field fails here; the ghost fields
    // appear with their defaults although nothing set them.
    EXPECT_EQ(
        ToJson(report),
        R"({"level":"Meadow","car":"Jeep","result":"OutOfFuel","distance":713,"coins":1040,)"
        R"("balance":5000000000,"game_seconds":43.017,"frames":2581,"wall_seconds":9.41,)"
        R"("fuel_pickups":2,"coin_pickups":41,"max_speed_kmh":61.235,"airtime_seconds":3.217,"flips":1,"ghost_recorded":false,"ghost_bytes":0})");
}

class LevelRunTest : public testing::LevelSceneTest {
protected:
    // A script without times holds the pedal for the whole run. A text that does not parse gives
    // no phases instead of throwing.
    std::vector<PedalPhase> Gas() {
        std::string error;
        return ParsePedalScript("gas", error).value_or(std::vector<PedalPhase>{});
    }
};

TEST_F(LevelRunTest, AStockCarWithGasHeldEndsPastBronzeAndTheNextRunStartsWithBronzeWon) {
    const std::int64_t before = Balance();
    // The limit of 300 s leaves room for the run to end by itself; Timeout and Error are not among
    // the accepted results.
    const RunReport first = RunHeadlessLevel(Engine(), "Meadow", "Jeep", Gas(), 300.0f);
    EXPECT_TRUE(first.result == "OutOfFuel" || first.result == "UpsideDown" || first.result == "LevelComplete")
        << ToJson(first);
    EXPECT_GT(first.distance, 150) << "past the bronze distance";
    EXPECT_GE(first.coins, 100) << "the bronze reward at least";
    // The coins in the report already include the rewards, so they must account for the whole
    // change in the balance.
    EXPECT_EQ(first.balance - before, first.coins);
    EXPECT_EQ(Balance(), first.balance);
    EXPECT_EQ(Best("Meadow"), first.distance);
    EXPECT_GT(first.frames, 0u);
    EXPECT_GT(first.game_seconds, 3.0) << "the empty tank alone takes three seconds";
    EXPECT_EQ(testing::LastEvent("ComleteLevelMeadow")["parameters"]["Distance"], first.distance);
    EXPECT_GE(first.fuel_pickups, 1) << "Meadow's first canister lies well within the first tank";
    EXPECT_GE(first.coin_pickups, 10);
    EXPECT_GT(first.max_speed_kmh, 20.0);
    EXPECT_LT(first.airtime_seconds, first.game_seconds);

    // Same engine, so this run starts with the cup and best distance of the first. Two seconds are
    // too short to finish, which forces a timeout.
    const RunReport second = RunHeadlessLevel(Engine(), "Meadow", "Jeep", Gas(), 2.0f);
    EXPECT_EQ(second.result, "Timeout");
    EXPECT_NEAR(second.game_seconds, 2.0, 0.05);
    // The session can still be looked up, because the scene stays loaded after the run returns.
    auto* session = Engine().FindObjectOfType<GameplayController>();
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(session->IsBronzeCupReached()) << "won on the first run";
    EXPECT_FALSE(Object("BronzePoint").ActiveSelf()) << "its marker is gone from the strip";
    EXPECT_EQ(second.balance - first.balance, second.coins) << "a timed-out run is paid too";
    EXPECT_EQ(Best("Meadow"), first.distance) << "the shorter run keeps the best";
    EXPECT_EQ(GameplayController::State, GameplayState::Menu) << "a timed-out run is over";

    // Starts straight after a run that was cut off, to show that the input reaches the new car and
    // not the old one.
    const RunReport third = RunHeadlessLevel(Engine(), "Meadow", "Jeep", Gas(), 2.0f);
    EXPECT_EQ(third.result, "Timeout");
    EXPECT_GT(third.distance, 3) << "the pedals drive the new run's car";
    EXPECT_EQ(third.balance - second.balance, third.coins);
}

// Two seconds of Desert with gas held, then the frame read back, in a fresh engine that is either
// run as --headless runs it (nobody watches or listens) or draws and mixes every frame.
class UnattendedRunTest : public LevelRunTest {
protected:
    struct Run {
        RunReport report;
        bool rendererBeforeReadBack = false;
        platform::SpritePreparer::Counts sprites;  // before the read-back
        std::int64_t mixedFrames = 0;
        std::int64_t decodedMusicFrames = 0;
        bool musicPlays = false;
        std::vector<std::uint8_t> frame;
    };
    // Called by the base fixture's SetUp. Switching later would be too late, as the first frames
    // would already have been drawn and mixed.
    void BeforeFirstFrame() override {
        if (_unattended) platform::RunUnattended(Engine());
    }
    // The test framework has already called SetUp once, so that engine is torn down first. The
    // flag must be set between the two calls, because SetUp starts the new engine with it; the
    // framework's own TearDown then ends the last engine.
    Run PlayDesert(bool unattended) {
        TearDown();
        _unattended = unattended;
        SetUp();
        Run run;
        run.report = RunHeadlessLevel(Engine(), "Desert", "Jeep", Gas(), 2.0f);
        auto* device = Engine().GetSystem<platform::GraphicsDevice>();
        const platform::AudioDevice& audio = platform::AudioDevice::Current();
        // The figures are taken before ReadPixels, which creates the renderer and would spoil the
        // evidence that nothing was drawn.
        run.rendererBeforeReadBack = device->HasRenderer();
        run.sprites = device->Sprites().Done();
        run.mixedFrames = audio.MixedFrames();
        run.decodedMusicFrames = audio.DecodedStreamFrames();
        const platform::AudioSource* music = SoundManager::Instance().MusicSource();
        // Asks the source and not the mixer, so it can be true even though no sound was mixed.
        run.musicPlays = music != nullptr && music->IsPlaying() && music->Clip() != nullptr;
        run.frame = device->ReadPixels();
        return run;
    }

private:
    bool _unattended = false;
};

TEST_F(UnattendedRunTest, DrawsAndMixesNothingUntilAFrameIsReadBackAndThenShowsTheSameFrame) {
    const Run alone = PlayDesert(true);
    ASSERT_EQ(alone.report.result, "Timeout") << ToJson(alone.report);
    EXPECT_FALSE(alone.rendererBeforeReadBack) << "no graphics device until something asks for pixels";
    // The sum is zero only if no sprite was drawn from scratch, fetched from the cache or
    // uploaded.
    EXPECT_EQ(alone.sprites.rasterised + alone.sprites.fromCache + alone.sprites.uploaded, 0);
    EXPECT_EQ(alone.mixedFrames, 0);
    EXPECT_EQ(alone.decodedMusicFrames, 0);
    EXPECT_TRUE(alone.musicPlays) << "the level's music still plays, unheard";
    ASSERT_FALSE(alone.frame.empty()) << "a read-back makes the renderer";

    const Run watched = PlayDesert(false);
    EXPECT_TRUE(watched.rendererBeforeReadBack);
    EXPECT_GT(watched.mixedFrames, 0);
    EXPECT_GT(watched.decodedMusicFrames, 0);
    EXPECT_TRUE(watched.musicPlays);
    EXPECT_EQ(alone.report.distance, watched.report.distance) << "the same run, drawn or not";
    // Compared exactly, without a tolerance: drawing must not touch the simulation at all.
    EXPECT_EQ(alone.report.max_speed_kmh, watched.report.max_speed_kmh);
    ASSERT_EQ(alone.frame.size(), watched.frame.size());
    std::size_t differing = 0;
    // Four bytes make one pixel; the first three are compared and the fourth is passed over. A
    // difference of up to 8 of 255 is tolerated, and the break counts a pixel once however many
    // channels differ.
    for (std::size_t i = 0; i < alone.frame.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(alone.frame[i + c] - watched.frame[i + c]) > 8) {
                ++differing;
                break;
            }
        }
    }
    // Size / 4 is the number of pixels, and a further / 100 is one percent of them. A frame of
    // 1280 by 720 has 921,600 pixels, so fewer than 9,216 may differ.
    EXPECT_LT(differing, alone.frame.size() / 4 / 100)
        << "the frame read back is the frame drawn every frame";
}

TEST_F(LevelRunTest, TheCarefulDriverRepeatsItselfForASeedAndBoughtUpgradesLeaveTheBalance) {
    std::string error;
    const auto careful = ParsePedalScript("auto", error);
    ASSERT_TRUE(careful) << error;
    RunSetup setup;
    setup.seed = 7;
    // The empty argument is the per-frame callback, which is not needed here.
    const RunReport first = RunHeadlessLevel(Engine(), "Meadow", "Jeep", *careful, 15.0f, {}, setup);
    const RunReport again = RunHeadlessLevel(Engine(), "Meadow", "Jeep", *careful, 15.0f, {}, setup);
    EXPECT_GT(first.distance, 100) << ToJson(first);
    // The first run's winnings are still in the engine, so this also shows that they do not affect
    // the driving.
    EXPECT_EQ(again.distance, first.distance);
    EXPECT_EQ(again.coin_pickups, first.coin_pickups);

    // The seed stays at 7, so the upgrades are the only change from the runs above.
    setup.upgrades = *ParseRunUpgrades("full", error);
    const std::int64_t before = Balance();
    const RunReport full = RunHeadlessLevel(Engine(), "Meadow", "Jeep", *careful, 15.0f, {}, setup);
    EXPECT_GT(full.distance, first.distance) << "the full engine is faster";
    EXPECT_EQ(full.balance - before, full.coins) << "the steps were paid with coins given for them";
    const auto* session = Engine().FindObjectOfType<GameplayController>();
    ASSERT_NE(session, nullptr);
    // Full means the last entry in the car's own list of engine steps.
    EXPECT_EQ(session->Car()->CurrentEngine(), session->Car()->EngineUpgrades().back());

    // The parser accepts step 5, since it does not know the car; the run itself refuses it with
    // the range that is allowed.
    setup.upgrades = *ParseRunUpgrades("engine=5", error);
    const RunReport tooFar = RunHeadlessLevel(Engine(), "Meadow", "Jeep", *careful, 15.0f, {}, setup);
    EXPECT_EQ(tooFar.result, "Error");
    EXPECT_NE(tooFar.error.find("steps 0 to 4"), std::string::npos) << tooFar.error;
}

// A wrong name comes back as a report with the result Error, not as a crash or an exception, and
// the text repeats the name so that the caller can see which one was wrong.
TEST_F(LevelRunTest, AnUnknownCarOrLevelIsReportedAsAnError) {
    const RunReport noCar = RunHeadlessLevel(Engine(), "Meadow", "Hovercraft", Gas(), 5.0f);
    EXPECT_EQ(noCar.result, "Error");
    EXPECT_NE(noCar.error.find("Hovercraft"), std::string::npos);
    const RunReport noLevel = RunHeadlessLevel(Engine(), "Atlantis", "Jeep", Gas(), 5.0f);
    EXPECT_EQ(noLevel.result, "Error");
    EXPECT_NE(noLevel.error.find("Atlantis"), std::string::npos);
}

}  // namespace
}  // namespace rr
