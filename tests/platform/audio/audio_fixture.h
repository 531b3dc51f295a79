#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "support/headless_engine.h"

namespace platform {

// A core-only headless engine: its audio device comes up as loopback on first use, with
// auto-render off so each test decides when samples are mixed.
class AudioTest : public rr::testing::EngineTest {
protected:
    static constexpr int kRate = AudioDevice::kLoopbackSampleRate;

    rr::testing::HeadlessOptions Options() const override {
        rr::testing::HeadlessOptions options;
        options.media = false;
        return options;
    }

    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(Device().IsLoopback());
        Device().SetAutoRender(false);
    }

    static AudioDevice& Device() { return AudioDevice::Current(); }

    // A sine at this frequency (hertz) and amplitude (0..1), phase-shifted off zero so samples
    // rarely land exactly on a crossing.
    static std::shared_ptr<AudioClip> Tone(float hertz, float seconds, float amplitude = 0.5f) {
        std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] =
                amplitude *
                std::sin(2.0f * std::numbers::pi_v<float> * hertz * static_cast<float>(i) / kRate + 0.3f);
        }
        return AudioClip::FromSamples(samples, kRate);
    }

    // A constant level: the rendered output is this value times the gains on the way.
    static std::shared_ptr<AudioClip> Level(float value, float seconds) {
        return AudioClip::FromSamples(std::vector<float>(static_cast<std::size_t>(seconds * kRate), value),
                                      kRate);
    }

    // A looping source on its own object, playing this clip.
    AudioSource& Looping(std::shared_ptr<AudioClip> clip, float volume = 1.0f) {
        auto& source = Headless().CreateWith<AudioSource>("AudioSource_test");
        source.SetClip(std::move(clip));
        source.SetLoop(true);
        source.SetVolume(volume);
        source.Play();
        return source;
    }

    // The left channel of the next `frames` frames, after `settle` frames are mixed and dropped
    // (gain changes glide in over a short stretch).
    static std::vector<float> RenderLeft(int frames, int settle = 4096) {
        Device().RenderSamples(settle);
        const std::vector<float> stereo = Device().RenderSamples(frames);
        std::vector<float> left(stereo.size() / 2);
        for (std::size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
        return left;
    }

    static float Peak(const std::vector<float>& samples) {
        float peak = 0.0f;
        for (const float s : samples) peak = std::max(peak, std::abs(s));
        return peak;
    }

    static float Mean(const std::vector<float>& samples) {
        double sum = 0.0;
        for (const float s : samples) sum += s;
        return samples.empty() ? 0.0f : static_cast<float>(sum / static_cast<double>(samples.size()));
    }

    static int ZeroCrossings(const std::vector<float>& samples) {
        int crossings = 0;
        for (std::size_t i = 1; i < samples.size(); ++i)
            crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f);
        return crossings;
    }
};

}  // namespace platform
