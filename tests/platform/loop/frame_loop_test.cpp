/*
 * Drives a headless engine through set numbers of simulated frames and checks what the loop makes
 * of that time: fixed physics steps, time scale, capped deltas, real-time waits, registry sizes
 * and settings writes. Each test builds its own HeadlessEngine from CoreOnly and moves it on with
 * StepFrames or LoadScene, so the time the loop sees is the frame count times the frame length.
 * Small components count steps or start routines and tweens, while the settings tests read the
 * file back from disk through StoredFloat.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/log/log_capture.h"
#include "platform/loop/time.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/scenes/scene.h"
#include "platform/storage/settings_store.h"
#include "platform/tweens/tweens.h"
#include "support/headless_engine.h"

namespace {

using rr::testing::HeadlessEngine;
using rr::testing::HeadlessOptions;

HeadlessOptions CoreOnly(float frameTime = 1.0f / 60.0f) {
    HeadlessOptions options;
    options.media = false;
    options.frameTime = frameTime;
    return options;
}

class StepCounter final : public platform::Component {
public:
    int steps = 0;

private:
    void OnPhysicsStep() override { ++steps; }
};

TEST(FrameLoop, SixtyFramesAtOneSixtiethRunFiftyStepsAndTimeScaleZeroRunsNone) {
    HeadlessEngine headless(CoreOnly());
    StepCounter& counter = headless.CreateWith<StepCounter>("counter");
    headless.StepFrames(60);
    // Sixty frames make one second, so 50 steps mean one step per 0.02 s.
    EXPECT_EQ(counter.steps, 50);
    // Five frames in six run one step: never two in a frame at 60 Hz.
    platform::Time::SetTimeScale(0.0f);
    headless.StepFrames(60);
    EXPECT_EQ(counter.steps, 50);
    platform::Time::SetTimeScale(1.0f);
    // Six frames are 0.1 s, worth five steps. A higher count would mean that the second spent at
    // scale zero had been saved up and was now being caught up.
    headless.StepFrames(6);
    EXPECT_EQ(counter.steps, 55);
}

TEST(FrameLoop, TimeScalesThatAreNotAFiniteValueOfZeroOrMoreAreRefused) {
    HeadlessEngine headless(CoreOnly());
    StepCounter& counter = headless.CreateWith<StepCounter>("counter");
    // Half speed, so a refusal that fell back to 1 would show: 60 frames then hold 0.5 s of game
    // time, which is 25 steps and not 50.
    platform::Time::SetTimeScale(0.5f);
    // NaN needs its own case because every ordered comparison with it is false, so a plain test
    // for values below zero would let it through.
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), -1.0f}) {
        // A new capture for each value, so the message logged for one cannot satisfy the check for
        // the next.
        platform::LogCapture log;
        platform::Time::SetTimeScale(bad);
        EXPECT_EQ(platform::Time::TimeScale(), 0.5f) << bad;
        EXPECT_TRUE(log.Contains("refused")) << bad;
    }
    headless.StepFrames(60);
    EXPECT_EQ(counter.steps, 25);  // physics goes on at the scale kept
}

TEST(FrameLoop, RealTimeCountsSlowFramesInFullWhileStepsAndAnimationsAreCapped) {
    HeadlessEngine headless(CoreOnly(1.0f));  // every frame takes a whole second
    headless.StepFrames(3);
    EXPECT_DOUBLE_EQ(platform::Time::RealTimeSinceStart(), 3.0);
    // Both deltas are cut from the full second, the general one to a third and the one for
    // animations to a twentieth, while the clock above still advances by 1.0 per frame.
    EXPECT_FLOAT_EQ(platform::Time::RealDeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(platform::Time::AnimationRealDeltaTime(), 1.0f / 20.0f);

    // A one-second real-time fade moves by a capped step per slow frame instead of ending at once.
    float value = 0.0f;
    headless.Engine().GetTweens().Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetRealTime();
    headless.StepFrames(1);
    EXPECT_NEAR(value, 0.05f, 1e-5f);
}

TEST(FrameLoop, RealTimeWaitEndsOnTheClockAfterASlowFrame) {
    HeadlessEngine headless(CoreOnly(1.0f));
    struct Waiter final : platform::Component {
        bool done = false;
        platform::Routine Wait() {
            // Due at 2.5 s: the clock reads 2 after two frames and 3 after three. Summing the
            // capped delta of one third would reach only 1 by then.
            co_await platform::RealSeconds(2.5f);
            done = true;
        }
    };
    Waiter& waiter = headless.CreateWith<Waiter>("waiter");
    waiter.StartRoutine(waiter.Wait());
    headless.StepFrames(2);
    EXPECT_FALSE(waiter.done);
    headless.StepFrames(1);  // three seconds of real time, not one
    EXPECT_TRUE(waiter.done);
}

// A scene of many small components with a routine and a tween each, like a level's coins.
class Coin final : public platform::Component {
    // Never finishes by itself, so its entry can leave the scheduler only when something else ends
    // it, here the unloading of the scene.
    platform::Routine Spin() {
        while (true) co_await platform::Seconds(0.5f);
    }
    void OnEnable() override {
        StartRoutine(Spin());
        // Ten seconds far outlast the two frames a scene gets, so the tween cannot leave the
        // registry by completing.
        platform::Engine::Current().GetTweens().Value(0.0f, 1.0f, 10.0f, [](float) {}, this);
    }
};

TEST(FrameLoop, RegistriesStayBoundedOverFiftySceneCycles) {
    HeadlessEngine headless(CoreOnly());
    platform::SceneManager& scenes = headless.Engine().Scenes();
    for (const char* name : {"Menu", "Garage", "Level"}) {
        const int coins = std::string(name) == "Level" ? 300 : 20;
        // The count is captured by value because the builder runs on every later load, when this
        // loop's variable is long gone.
        scenes.Register(name, [coins](platform::Scene& scene) {
            for (int i = 0; i < coins; ++i) scene.CreateObject("coin").AddComponent<Coin>();
        });
    }
    std::size_t firstCycle = 0;
    for (int cycle = 0; cycle < 50; ++cycle) {
        // The cycle ends on the menu again, so the sizes are always read with the same 20 coins
        // alive and the 300 of the level already unloaded.
        for (const char* name : {"Menu", "Garage", "Level", "Menu"}) {
            ASSERT_NE(headless.LoadScene(name), nullptr);
            headless.StepFrames(2);
        }
        const std::size_t held = headless.Engine().ComponentRegistrySize() +
                                 headless.Engine().Routines().EntryCount() +
                                 headless.Engine().GetTweens().RunningCount();
        if (cycle == 0) firstCycle = held;
        // Equality, not an upper bound: even one entry left behind per cycle fails in the second
        // cycle.
        ASSERT_EQ(held, firstCycle) << "cycle " << cycle;
    }
    EXPECT_LE(headless.Engine().ComponentRegistrySize(), 25u);  // the menu's 20 and the fixture's few
}

// Settings: every write renames a fresh file over the old one, so a new inode is a new write.
class SettingsWrites {
public:
    explicit SettingsWrites(std::filesystem::path file) : _file(std::move(file)) {}
    // Compares the file's time and size with those of the previous call and adds at most one write
    // per call, so it has to run after every frame that might write. A missing file gives the same
    // values as the initial members and is not counted.
    int Count() {
        const auto stamp = std::filesystem::exists(_file) ? std::filesystem::last_write_time(_file)
                                                          : std::filesystem::file_time_type{};
        const std::uintmax_t size = std::filesystem::exists(_file) ? std::filesystem::file_size(_file) : 0;
        if (stamp != _stamp || size != _size) ++_writes;
        _stamp = stamp;
        _size = size;
        return _writes;
    }

private:
    std::filesystem::path _file;
    std::filesystem::file_time_type _stamp{};
    std::uintmax_t _size = 0;
    int _writes = 0;
};

// Opens a second store on the same file, so the answer comes from disk and not from the engine's
// values in memory. The tests store nothing below zero, so -1 can only mean that the key is
// absent.
float StoredFloat(const std::filesystem::path& file, const char* key) {
    platform::SettingsStore reread(file);
    return reread.GetFloat(key, -1.0f);
}

TEST(FrameLoop, SettingsAreFlushedAtTheEndOfAQuietFrameOnPauseOnSceneChangeAndOnQuit) {
    HeadlessEngine headless(CoreOnly());
    const std::filesystem::path file = headless.DataDirectory() / "settings.json";
    platform::SettingsStore& settings = headless.Engine().Settings();

    // The values in this test are exact in binary, so they can be compared with plain equality
    // after a trip through the file.
    settings.SetFloat("MusicVolume", 0.25f);
    headless.StepFrames(1);
    EXPECT_EQ(StoredFloat(file, "MusicVolume"), 0.25f);  // the first change of a while: at once

    settings.SetFloat("MusicVolume", 0.5f);  // within a second of the last write: held back...
    headless.StepFrames(1);
    EXPECT_EQ(StoredFloat(file, "MusicVolume"), 0.25f);
    headless.Engine().SetApplicationPaused(true);  // ...until the application goes away
    EXPECT_EQ(StoredFloat(file, "MusicVolume"), 0.5f);
    headless.Engine().SetApplicationPaused(false);

    headless.Engine().Scenes().Register("Next", [](platform::Scene&) {});
    settings.SetFloat("MusicVolume", 0.75f);
    // No frame was stepped since the write on pause, so this change would still be held back if
    // the scene change did not flush it.
    ASSERT_NE(headless.LoadScene("Next"), nullptr);
    EXPECT_EQ(StoredFloat(file, "MusicVolume"), 0.75f);

    settings.SetFloat("MusicVolume", 1.0f);
    headless.Engine().Quit();
    headless.StepFrames(1);
    EXPECT_EQ(StoredFloat(file, "MusicVolume"), 1.0f);
}

// 120 frames are two seconds: one write at the first change and one about a second later. The last
// value, 119/120, is then still waiting in memory.
TEST(FrameLoop, AValueChangedEveryFrameIsWrittenAtMostOnceASecondAndTheLastOneLands) {
    HeadlessEngine headless(CoreOnly());
    const std::filesystem::path file = headless.DataDirectory() / "settings.json";
    SettingsWrites writes(file);
    for (int frame = 0; frame < 120; ++frame) {
        headless.Engine().Settings().SetFloat("SfxVolume", static_cast<float>(frame) / 120.0f);
        headless.StepFrames(1);
        writes.Count();
    }
    EXPECT_LE(writes.Count(), 2);
    // Just over a second with no further changes, enough for the held value to fall due without a
    // pause, scene change or quit.
    headless.StepFrames(61);
    EXPECT_EQ(StoredFloat(file, "SfxVolume"), 119.0f / 120.0f);
}

}  // namespace
