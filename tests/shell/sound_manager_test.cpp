/*
 * Checks the sound manager's volumes, its music changes between scenes, its named custom sources
 * and what is really heard. The manager is made on the first call to Instance, so tests call that
 * before loading the scene whose music they examine. Loading a menu or level scene then starts a
 * change of track, which moves on as frames are stepped. Most tests read the music source's clip
 * and volume, while the last ones measure rendered samples. Volumes pass through the engine's
 * settings store, which lets a test prepare them before the manager exists.
 */
#include "shell/sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/objects/game_object.h"
#include "platform/resources/resources.h"
#include "platform/scenes/scene_manager.h"
#include "platform/storage/settings_store.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

// A core-only engine (audio comes up as loopback on first use) with the game's menu and level
// scene names registered as empty scenes, plus one scene in neither list.
class SoundManagerTest : public testing::EngineTest {
protected:
    testing::HeadlessOptions Options() const override {
        testing::HeadlessOptions options;
        options.media = false;
        return options;
    }

    // The base SetUp comes first because Headless() is used right after it, and the scenes must be
    // registered before one can be loaded. Each test starts in Boot.
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name :
             {"Boot", "LevelMenu", "GarageMenu", "Level_Meadow", "Level_Moon", "Credits"}) {
            Headless().Engine().Scenes().Register(name, [](platform::Scene&) {});
        }
        Headless().LoadScene("Boot");
    }

    // The time scale is static and outlives the fixture. Resetting it here keeps a test that fails
    // while paused from leaving the next one frozen.
    void TearDown() override {
        platform::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }

    platform::SettingsStore& Settings() { return Headless().Engine().Settings(); }
    const platform::AudioSource& Music() { return *SoundManager::Instance().MusicSource(); }
    // Compares the file the clip streams from with the resolved file of each known track. "other"
    // means a clip that is none of the four, "none" means no clip at all, so a failed check prints
    // something useful.
    const std::string ClipPath(const platform::AudioSource& source) {
        // Music is streamed: a track is known by the file it plays from.
        for (const char* path : {"Music/menu_1", "Music/menu_2", "Music/level_1", "Music/level_2"}) {
            if (source.Clip() && source.Clip()->StreamFile() ==
                                     Headless().Engine().GetResources().Resolve(path, {".ogg", ".wav"})) {
                return path;
            }
        }
        return source.Clip() ? "other" : "none";
    }
    // rfind with position 0 tests for a prefix. Either menu track will do, so the tests don't
    // depend on which one is picked.
    bool IsMenuTrack() { return ClipPath(Music()).rfind("Music/menu_", 0) == 0; }
    bool IsLevelTrack() { return ClipPath(Music()).rfind("Music/level_", 0) == 0; }
};

TEST_F(SoundManagerTest, InstanceMakesOneSurvivingSoundManagerObject) {
    SoundManager& manager = SoundManager::Instance();
    EXPECT_EQ(&SoundManager::Instance(), &manager);
    EXPECT_EQ(manager.GetGameObject().Name(), "SoundManager");
    Headless().LoadScene("LevelMenu");
    EXPECT_EQ(&SoundManager::Instance(), &manager) << "it survives a single scene load";
    EXPECT_EQ(manager.GetGameObject().GetScene(), &Headless().Engine().Scenes().Survivors());
}

TEST_F(SoundManagerTest, VolumesReadOneUntilStoredAndIgnoreValuesOutsideZeroToOne) {
    SoundManager& manager = SoundManager::Instance();
    EXPECT_FLOAT_EQ(manager.SfxVolume(), 1.0f);
    EXPECT_FLOAT_EQ(manager.MusicVolume(), 1.0f);
    // Reading a volume falls back to 1 without writing that default to the store.
    EXPECT_FALSE(Settings().HasKey("SfxVolume"));

    struct Case {
        SoundType type;
        float value;
        bool stored;
    };
    // Both ends of the range are accepted. A value outside it is dropped, not clamped: 1.0001
    // leaves the earlier 1.0 in place, and 1.5 leaves the 0.25 stored one case before.
    for (const Case c : {Case{SoundType::Music, 0.25f, true}, Case{SoundType::Music, 1.5f, false},
                         Case{SoundType::Music, -0.1f, false}, Case{SoundType::Sfx, 0.0f, true},
                         Case{SoundType::Sfx, 1.0f, true}, Case{SoundType::Sfx, 1.0001f, false}}) {
        const char* key = c.type == SoundType::Music ? "MusicVolume" : "SfxVolume";
        const float before = Settings().GetFloat(key, 1.0f);
        manager.ChangeVolume(c.type, c.value);
        EXPECT_FLOAT_EQ(Settings().GetFloat(key, 1.0f), c.stored ? c.value : before) << key << " " << c.value;
    }
    manager.SetMusicVolume(2.0f);
    // 0.25 is what the first case stored; the direct setter refuses 2.0 just as ChangeVolume does.
    EXPECT_FLOAT_EQ(manager.MusicVolume(), 0.25f);

    manager.SetSfxVolume(0.4f);
    manager.SetMusicVolume(0.6f);
    EXPECT_FLOAT_EQ(manager.SfxSource()->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(manager.MusicSource()->Volume(), 0.6f);
}

TEST_F(SoundManagerTest, StoredVolumesAreReadAtCreation) {
    // Both values must be stored before the first call to Instance, as this test is about what the
    // manager reads when it is made.
    Settings().SetFloat("SfxVolume", 0.3f);
    Settings().SetFloat("MusicVolume", 0.7f);
    SoundManager& manager = SoundManager::Instance();
    EXPECT_FLOAT_EQ(manager.SfxSource()->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(manager.MusicSource()->Volume(), 0.7f);
}

TEST_F(SoundManagerTest, MenuMusicGoesOnAcrossMenuScenesWithoutARestart) {
    SoundManager::Instance();
    Headless().LoadScene("LevelMenu");
    ASSERT_TRUE(IsMenuTrack()) << ClipPath(Music());
    EXPECT_TRUE(Music().IsPlaying());
    // One second outlasts the half-second fade, so the volume has settled before it is compared.
    Headless().StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Music().Volume(), 1.0f) << "faded in to MusicVolume";

    const std::string track = ClipPath(Music());
    const float position = Music().Time();
    // The track must be well under way, or a restart from 0 could not be told from going on.
    ASSERT_GT(position, 0.5f);
    Headless().LoadScene("GarageMenu");
    EXPECT_EQ(ClipPath(Music()), track);
    EXPECT_GE(Music().Time(), position) << "the same track goes on from where it was";
    EXPECT_FLOAT_EQ(Music().Volume(), 1.0f);
}

TEST_F(SoundManagerTest, ALevelSceneFadesTheMenuTrackOutInHalfASecondThenALevelTrackIn) {
    SoundManager::Instance().SetMusicVolume(0.8f);
    Headless().LoadScene("LevelMenu");
    Headless().StepSeconds(1.0f);
    ASSERT_FLOAT_EQ(Music().Volume(), 0.8f);

    Headless().LoadScene("Level_Meadow");
    Headless().StepSeconds(0.2f);
    EXPECT_TRUE(IsMenuTrack()) << "the old track fades out first";
    // The fade runs at a fixed 2 per second, so after 0.2 s the volume is 0.8 - 0.4 = 0.4. A fade
    // stretched to half a second whatever the start would give 0.48, outside the tolerance.
    EXPECT_NEAR(Music().Volume(), 0.8f - 2.0f * 0.2f, 0.05f);

    // From 0.8 the fade-out needs 0.4 s in all, so about 0.2 s is left and the limit of 0.5 s is
    // ample.
    EXPECT_TRUE(Headless().StepUntil([&] { return IsLevelTrack(); }, 0.5f));
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_LT(Music().Volume(), 0.1f) << "the new track starts low";
    Headless().StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.8f) << "and fades in to MusicVolume";
}

TEST_F(SoundManagerTest, FromALevelToAMenuTheFadeOutTakesHalfASecondFromFullVolume) {
    SoundManager::Instance();
    Headless().LoadScene("Level_Moon");
    Headless().StepSeconds(1.0f);
    ASSERT_TRUE(IsLevelTrack());
    Headless().LoadScene("LevelMenu");
    // The clock is read after the load, so just the fade is measured. From volume 1 at 2 per
    // second it takes 0.5 s, and the new track appears when it ends.
    const double start = platform::Time::ScaledTime();
    ASSERT_TRUE(Headless().StepUntil([&] { return IsMenuTrack(); }, 2.0f));
    EXPECT_NEAR(platform::Time::ScaledTime() - start, 0.5, 0.05);
}

TEST_F(SoundManagerTest, ASceneInNeitherListLeavesTheMusicAlone) {
    SoundManager::Instance();
    Headless().LoadScene("Level_Meadow");
    Headless().StepSeconds(1.0f);
    const std::string track = ClipPath(Music());
    Headless().LoadScene("Credits");
    // A second is longer than a whole fade, so a change wrongly started by this scene would show
    // in the track or the volume.
    Headless().StepSeconds(1.0f);
    EXPECT_EQ(ClipPath(Music()), track);
    EXPECT_FLOAT_EQ(Music().Volume(), 1.0f);
    EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(SoundManagerTest, AMusicChangeStandsStillWhileTheGameIsPaused) {
    SoundManager::Instance();
    Headless().LoadScene("Level_Meadow");
    Headless().StepSeconds(1.0f);
    // The fade follows scaled time. With a scale of 0 the frames go on, but the level track keeps
    // its full volume even though a menu scene has been loaded.
    platform::Time::SetTimeScale(0.0f);
    Headless().LoadScene("LevelMenu");
    Headless().StepSeconds(1.0f);
    EXPECT_TRUE(IsLevelTrack());
    EXPECT_FLOAT_EQ(Music().Volume(), 1.0f);

    platform::Time::SetTimeScale(1.0f);
    // The change asked for during the pause was kept, and it runs once time moves again.
    EXPECT_TRUE(Headless().StepUntil([&] { return IsMenuTrack(); }, 1.0f));
}

TEST_F(SoundManagerTest, PlayMusicWithNoClipStopsAtOnce) {
    SoundManager& manager = SoundManager::Instance();
    Headless().LoadScene("LevelMenu");
    // 0.2 s is shorter than the fade, so a change is still running when the stop comes. The stop
    // has to cancel it as well as clear the clip.
    Headless().StepSeconds(0.2f);
    manager.PlayMusic(nullptr);
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_EQ(Music().Clip(), nullptr);
    Headless().StepSeconds(1.0f);
    EXPECT_EQ(Music().Clip(), nullptr) << "no change left running brings a track back";
}

TEST_F(SoundManagerTest, ACustomSourceIsMadeOnceAndFollowsTheEffectsVolume) {
    SoundManager& manager = SoundManager::Instance();
    manager.SetSfxVolume(0.9f);
    platform::AudioSource& engine = manager.CreateCustomSource("car_engine");
    // Asking again for a name gives back the same source. The child count below also catches a
    // second object that was made but not returned.
    EXPECT_EQ(&manager.CreateCustomSource("car_engine"), &engine);
    platform::GameObject& root = manager.GetGameObject();
    int named = 0;
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        named += root.Child(i).Name() == "AudioSource_car_engine";
    EXPECT_EQ(named, 1);
    EXPECT_EQ(&engine.GetGameObject(), root.FindChild("AudioSource_car_engine"));
    EXPECT_FLOAT_EQ(engine.Volume(), 0.9f);

    manager.SetSfxVolume(0.2f);
    EXPECT_FLOAT_EQ(engine.Volume(), 0.2f) << "lowered at once";

    // The reference to the source must not be used once its object is destroyed, so the object's
    // end is watched through a weak token instead.
    const std::weak_ptr<void> alive = engine.GetGameObject().LifetimeToken();
    manager.RemoveCustomSource("car_engine");
    // Removing a name twice, or one that was never made, must do nothing.
    manager.RemoveCustomSource("car_engine");
    manager.RemoveCustomSource("unknown");
    // The token is checked after a frame, which leaves room for a removal that takes effect later
    // than the call.
    Headless().StepFrames(1);
    EXPECT_TRUE(alive.expired());
    EXPECT_NE(&manager.CreateCustomSource("car_engine"), nullptr);
}

// A restarted level builds its new car before the old one goes: the new car takes the source over,
// and the old car's giving back must leave it alone.
TEST_F(SoundManagerTest, ALentSourceGoesBackOnlyFromItsLatestHolder) {
    SoundManager& manager = SoundManager::Instance();
    platform::GameObject& cars = Headless().CreateObject("Cars");
    // A holder is passed as a pointer to a Component, so two audio sources can play the part of
    // the cars.
    const platform::Component& oldCar = cars.AddComponent<platform::AudioSource>();
    const platform::Component& newCar = cars.AddComponent<platform::AudioSource>();
    platform::AudioSource& engine = manager.CreateCustomSource("car_engine", &oldCar);
    // Asking with another holder returns the same source and makes that holder the one who may
    // give it back.
    EXPECT_EQ(&manager.CreateCustomSource("car_engine", &newCar), &engine);
    const std::weak_ptr<void> alive = engine.GetGameObject().LifetimeToken();

    manager.RemoveCustomSource("car_engine", &oldCar);
    Headless().StepFrames(1);
    EXPECT_FALSE(alive.expired()) << "the overtaken holder gave nothing back";
    manager.RemoveCustomSource("car_engine", &newCar);
    Headless().StepFrames(1);
    EXPECT_TRUE(alive.expired());
}

// Renders the mixed output of the loopback device and reports its loudest sample.
float Peak(int frames) {
    float peak = 0.0f;
    for (const float s : platform::AudioDevice::Current().RenderSamples(frames))
        peak = std::max(peak, std::abs(s));
    return peak;
}

TEST_F(SoundManagerTest, TheMenuMusicIsHeardThroughTheLoopbackDevice) {
    SoundManager::Instance();
    Headless().LoadScene("LevelMenu");
    // Slightly longer than the half-second fade-in, so the music is at full volume when it is
    // measured.
    Headless().StepSeconds(0.6f);
    // With automatic rendering off, the samples are drawn by the Peak calls alone.
    platform::AudioDevice::Current().SetAutoRender(false);
    EXPECT_GT(Peak(platform::AudioDevice::kLoopbackSampleRate), 0.05f) << "a second of music is not silent";

    SoundManager::Instance().SetMusicVolume(0.0f);
    Peak(4096);  // gain changes glide in
    EXPECT_LT(Peak(4096), 1e-3f) << "music volume 0 silences it";
}

TEST_F(SoundManagerTest, EffectsPlayOnceOverTheEffectsSource) {
    SoundManager& manager = SoundManager::Instance();
    platform::AudioDevice::Current().SetAutoRender(false);
    // A null clip must be accepted and make no sound. The quiet reading also shows that no music
    // is playing in Boot that could be mistaken for the click.
    manager.PlaySFX(nullptr);
    EXPECT_LT(Peak(2048), 1e-4f);
    manager.PlayButtonClick();
    EXPECT_GT(Peak(2048), 0.01f) << "the click is heard";
    // Two seconds are rendered and dropped to let the click end. A looping sound would still be
    // heard in the reading after them.
    Peak(platform::AudioDevice::kLoopbackSampleRate * 2);
    EXPECT_LT(Peak(2048), 1e-4f) << "once, not looped";
}

}  // namespace
}  // namespace rr
