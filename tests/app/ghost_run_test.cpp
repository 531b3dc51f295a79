// The ghost of a best run, end to end on the shipped Meadow level: recorded when a run beats the
// stored ghost, replayed beside the player with its trip marker, switched off in the settings, and
// a damaged file ignored and replaced.
#include <gtest/gtest.h>

#include <fstream>

#include "app/level_run.h"
#include "app/pedal_script.h"
#include "hud/level_scene_fixture.h"
#include "hud/ui_trip_controller.h"
#include "platform/log/log_capture.h"
#include "platform/render/graphics_device.h"
#include "platform/render/sprite_renderer.h"
#include "session/ghost_file.h"
#include "session/ghost_replay.h"

namespace rr {
namespace {

class GhostRunTest : public testing::LevelSceneTest {
protected:
    void SetUp() override {
        testing::LevelSceneTest::SetUp();
        // As the game's headless runs: frames are not drawn (whole runs here, nothing looked at).
        if (auto* device = Engine().GetSystem<platform::GraphicsDevice>()) device->SetDrawEveryFrame(false);
    }
    std::vector<PedalPhase> Input(const char* script) {
        std::string error;
        return ParsePedalScript(script, error).value_or(std::vector<PedalPhase>{});
    }
    std::filesystem::path GhostPath() { return *GhostFile::PathFor(Engine().DataDirectory(), "Meadow", "Jeep"); }

    // What the replay showed in the last frame of a short run.
    struct Seen {
        bool ghost = false;
        std::size_t parts = 0;
        float alpha = 0.0f;
        int distance = 0;
        bool marker = false;
    };
    Seen Replayed(float seconds) {
        Seen seen;
        RunHeadlessLevel(Engine(), "Meadow", "Jeep", Input("idle:0-1,gas:1-60"), seconds, [&](double) {
            const auto* replay = Engine().FindObjectOfType<GhostReplay>();
            if (replay == nullptr) return;
            seen.ghost = replay->Ghost().has_value();
            seen.parts = replay->Parts().size();
            if (!replay->Parts().empty()) {
                seen.alpha = replay->Parts().front()->GetComponent<platform::SpriteRenderer>()->Alpha();
            }
            seen.distance = replay->GhostDistance();
            const auto* trip = Engine().FindObjectOfType<UITripController>();
            seen.marker = trip != nullptr && trip->GhostMarker() != nullptr;
        });
        return seen;
    }
};

TEST_F(GhostRunTest, ABetterRunIsRecordedSmallAndReplayedUntilGhostsAreSwitchedOff) {
    const RunReport first = RunHeadlessLevel(Engine(), "Meadow", "Jeep", Input("gas"), 120.0f);
    ASSERT_NE(first.result, "Timeout") << ToJson(first);
    EXPECT_TRUE(first.ghost_recorded) << ToJson(first);
    EXPECT_EQ(first.ghost_bytes, std::filesystem::file_size(GhostPath()));
    EXPECT_LE(static_cast<double>(first.ghost_bytes) / first.game_seconds, 500.0) << "bytes per second of run";
    const std::optional<GhostRun> stored = GhostFile::Load(Engine().DataDirectory(), "Meadow", "Jeep");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Distance, first.distance);
    EXPECT_EQ(stored->WheelCount, 2);
    EXPECT_NEAR(stored->Duration(), first.game_seconds, 0.1);

    // The same driving again is no better: the ghost stays.
    const RunReport same = RunHeadlessLevel(Engine(), "Meadow", "Jeep", Input("gas"), 120.0f);
    EXPECT_FALSE(same.ghost_recorded);
    EXPECT_EQ(same.ghost_bytes, 0u);

    // The next run shows it: translucent pictures of the car, ahead of a player who waited a second.
    const Seen seen = Replayed(4.0f);
    EXPECT_TRUE(seen.ghost);
    EXPECT_GE(seen.parts, 3u) << "body and two wheels at least";
    EXPECT_FLOAT_EQ(seen.alpha, GhostReplay::kAlpha);
    EXPECT_GT(seen.distance, 5);
    EXPECT_TRUE(seen.marker);

    GhostReplay::SetEnabled(false);
    const Seen off = Replayed(1.0f);
    EXPECT_FALSE(off.ghost);
    EXPECT_EQ(off.parts, 0u);
    EXPECT_FALSE(off.marker);
    GhostReplay::SetEnabled(true);
}

TEST_F(GhostRunTest, ADamagedGhostFileIsIgnoredWithALogLineAndReplacedByTheNextRecord) {
    std::filesystem::create_directories(GhostPath().parent_path());
    std::ofstream(GhostPath(), std::ios::binary) << "RRGH\x01\x00garbage";
    const platform::LogCapture log;
    const Seen seen = Replayed(1.0f);
    EXPECT_FALSE(seen.ghost);
    EXPECT_TRUE(log.Contains("Ghost file '" + GhostPath().string() + "' ignored"));
    const RunReport run = RunHeadlessLevel(Engine(), "Meadow", "Jeep", Input("gas"), 120.0f);
    EXPECT_TRUE(run.ghost_recorded) << ToJson(run);
    EXPECT_TRUE(GhostFile::Load(Engine().DataDirectory(), "Meadow", "Jeep"));
}

}  // namespace
}  // namespace rr
