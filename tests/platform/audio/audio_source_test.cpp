/*
 * Checks audio sources by what can be heard: the tests set up a source, render samples from the
 * device and measure the left channel by its peak, mean level or zero crossings. Most expectations
 * are ratios to a reference rendered earlier in the same test, so they do not depend on the
 * absolute output level. Playback moves on only when samples are rendered, either directly or,
 * with auto render on, as frames are stepped. Steady levels serve where loudness is added up,
 * tones where frequency matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "audio_fixture.h"
#include "platform/log/log_capture.h"
#include "platform/loop/engine.h"

namespace platform {
namespace {

constexpr float kToneHertz = 441.0f;  // exactly 100 samples per period: the one-second loop is seamless

TEST_F(AudioTest, PitchScalesTheRenderedFrequency) {
    AudioSource& source = Looping(Tone(kToneHertz, 1.0f));
    // Half a second of 441 Hz holds 220.5 periods with two crossings each, so the count equals the
    // frequency in hertz. Pitch 1.5 should then give about 661 crossings.
    const int atPitchOne = ZeroCrossings(RenderLeft(kRate / 2));
    ASSERT_NEAR(atPitchOne, kToneHertz, kToneHertz * 0.02f);  // two crossings per period, half a second
    for (const float pitch : {1.5f, 2.0f, 0.5f}) {
        source.SetPitch(pitch);
        const int crossings = ZeroCrossings(RenderLeft(kRate / 2));
        EXPECT_NEAR(static_cast<float>(crossings) / static_cast<float>(atPitchOne), pitch, pitch * 0.03f)
            << pitch;
    }
}

TEST_F(AudioTest, VolumeAndMasterGainScaleTheAmplitude) {
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> change;
        float ratio;
    };
    const Case cases[] = {
        {"volume 0.5", [](AudioSource& s) { s.SetVolume(0.5f); }, 0.5f},
        {"volume 0.25", [](AudioSource& s) { s.SetVolume(0.25f); }, 0.25f},
        {"volume above 1 is full", [](AudioSource& s) { s.SetVolume(3.0f); }, 1.0f},
        {"master gain 0.5", [](AudioSource&) { Device().SetMasterGain(0.5f); }, 0.5f},
    };
    AudioSource& source = Looping(Tone(kToneHertz, 1.0f));
    const float full = Peak(RenderLeft(kRate / 10));
    // The peak is the divisor for the cases below, so a nearly silent reference would make their
    // ratios meaningless.
    ASSERT_GT(full, 0.2f);
    for (const Case& c : cases) {
        c.change(source);
        EXPECT_NEAR(Peak(RenderLeft(kRate / 10)) / full, c.ratio, 0.02f) << c.name;
        // Both settings go back to full, whichever one the case changed; otherwise the next ratio
        // would be multiplied by this one.
        source.SetVolume(1.0f);
        Device().SetMasterGain(1.0f);
    }
}

TEST_F(AudioTest, StoppingDisablingOrDestroyingSilencesTheSourceAndItsOneShots) {
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> silence;
        bool sourceRemains;  // false when the component is gone afterwards
    };
    const Case cases[] = {
        {"stop", [](AudioSource& s) { s.Stop(); }, true},
        {"object deactivated", [](AudioSource& s) { s.GetGameObject().SetActive(false); }, true},
        {"component disabled", [](AudioSource& s) { s.SetEnabled(false); }, true},
        {"object destroyed",
         [this](AudioSource& s) {
             Engine::Current().Destroy(s.GetGameObject());
             // The check comes after a whole frame, so the case does not depend on the object
             // vanishing inside Destroy itself.
             Headless().StepFrames(1);
         },
         false},
    };
    for (const Case& c : cases) {
        AudioSource& source = Looping(Tone(kToneHertz, 1.0f));
        // The one-shot lasts two seconds, far longer than what is rendered here, so silence
        // afterwards cannot come from its running out.
        source.PlayOneShot(Level(0.5f, 2.0f));
        ASSERT_GT(Peak(RenderLeft(1024, 0)), 0.2f) << c.name;
        c.silence(source);
        EXPECT_LT(Peak(RenderLeft(4096, 256)), 1e-4f) << c.name;
        // After the destroy case the reference no longer names a live component and must not be
        // touched.
        if (c.sourceRemains) {
            EXPECT_FALSE(source.IsPlaying()) << c.name;
        }
    }
}

TEST_F(AudioTest, ANonLoopingClipEndsByItselfAsFramesPass) {
    // Stepping frames now also plays sound; the test makes no render call of its own. At 60 frames
    // a second the 0.25 s clip ends between the 14th and the 17th frame.
    Device().SetAutoRender(true);
    auto& source = Headless().CreateWith<AudioSource>("AudioSource_click");
    source.SetClip(Tone(kToneHertz, 0.25f));
    source.Play();
    Headless().StepFrames(6);  // 0.1 s
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.1f, 0.01f);
    Headless().StepFrames(8);  // 0.233 s
    EXPECT_TRUE(source.IsPlaying());
    Headless().StepFrames(3);  // 0.283 s
    EXPECT_FALSE(source.IsPlaying());
    // A finished source reports exactly zero, not the clip's length.
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioTest, PlayRestartsFromTheBeginningAndPauseHoldsThePosition) {
    AudioSource& source = Looping(Tone(kToneHertz, 1.0f));
    Device().RenderSamples(kRate / 2);
    EXPECT_NEAR(source.Time(), 0.5f, 0.01f);
    source.Pause();
    Device().RenderSamples(kRate / 4);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.5f, 0.01f);
    source.UnPause();
    // The quarter second rendered while paused does not count: 0.5 s held plus this 0.25 s gives
    // 0.75 s.
    Device().RenderSamples(kRate / 4);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.75f, 0.01f);
    source.Pause();
    source.Play();  // from the beginning, not from where it was held
    Device().RenderSamples(kRate / 10);
    EXPECT_NEAR(source.Time(), 0.1f, 0.01f);
}

TEST_F(AudioTest, AOneShotPlaysOverTheSourceAtItsVolumeAndEndsAlone) {
    // The loop contributes 0.8 × 0.25 = 0.2, the level the later ratios are measured against.
    AudioSource& source = Looping(Level(0.25f, 1.0f), 0.8f);
    const float alone = Mean(RenderLeft(1024));
    ASSERT_GT(alone, 0.05f);

    source.PlayOneShot(Level(0.5f, 0.2f), 0.5f);  // adds 0.8 × 0.5 × 0.5: as much again as the loop
    EXPECT_NEAR(Mean(RenderLeft(1024, 256)) / alone, 2.0f, 0.02f);
    // Halving the volume makes both parts 0.1, together as loud as the loop was alone. Once the
    // one-shot has ended, the loop's 0.1 is half of that reference.
    source.SetVolume(0.4f);  // reaches the one-shot too
    EXPECT_NEAR(Mean(RenderLeft(1024, 2048)) / alone, 1.0f, 0.02f);

    Device().RenderSamples(kRate / 5);  // past the one-shot's end
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(Mean(RenderLeft(1024, 0)) / alone, 0.5f, 0.02f);
}

TEST_F(AudioTest, ChangingTheClipOfAPlayingSourceStopsItCleanly) {
    const LogCapture log;
    AudioSource& source = Looping(Level(0.5f, 1.0f));
    const float first = Mean(RenderLeft(1024));
    source.SetClip(Level(0.25f, 1.0f));
    EXPECT_FALSE(source.IsPlaying());
    // Setting a clip does not start it, so Play is needed again. The new level is half the old
    // one, which shows that the new clip is heard.
    source.Play();
    EXPECT_NEAR(Mean(RenderLeft(1024)) / first, 0.5f, 0.02f);
    EXPECT_EQ(log.Count("OpenAL", LogLevel::Error), 0u);
}

TEST_F(AudioTest, PlayingWithoutAClipDoesNothing) {
    const LogCapture log;
    auto& source = Headless().CreateWith<AudioSource>("AudioSource_empty");
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Peak(RenderLeft(1024, 0)), 0.0f);
    EXPECT_EQ(log.Count("", LogLevel::Error), 0u);
}

TEST_F(AudioTest, SettingsMadeWhileDisabledApplyWhenEnabled) {
    auto& source = Headless().CreateWith<AudioSource>("AudioSource_later");
    source.SetEnabled(false);
    source.SetClip(Tone(kToneHertz, 1.0f));
    source.SetLoop(true);
    source.SetPitch(2.0f);
    // Play has no effect on a disabled source, while the clip, loop and pitch set before it are
    // kept for later.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.SetEnabled(true);
    source.Play();
    const std::vector<float> left = RenderLeft(kRate);  // past the clip's 0.5 s at pitch 2
    // One second at pitch 2 has 441 × 2 × 2 = 1764 crossings. Without the loop the sound would
    // stop half way, with about 882.
    EXPECT_NEAR(ZeroCrossings(left), 4.0f * kToneHertz, kToneHertz * 0.08f);
    EXPECT_TRUE(source.IsPlaying());  // it loops
}

}  // namespace
}  // namespace platform
