/*
 * Checks how audio clips are made from files and from raw samples, and how long they may live.
 * File tests write a sound into a temporary folder, load it through a resource set that looks
 * there, and compare the rendered output with what was written. Samples are mixed only when a test
 * asks for them, so the results don't depend on real time. The last test runs two engines one
 * after the other to check that a clip from the first can be released during the second.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "audio_fixture.h"
#include "platform/log/log_capture.h"
#include "platform/resources/resources.h"
#include "platform/storage/temporary_directory.h"

namespace platform {
namespace {

// Writes a stereo file with a 441 Hz sine on the left and silence on the right.
void WriteStereoTone(const std::filesystem::path& file, int format, int sampleRate, float seconds) {
    // sf_open creates the file but not its folders.
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 2;
    info.format = format;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(sampleRate));
    // Two floats per frame, left then right, all starting at zero; the loop fills only the even
    // indices, which leaves the right channel silent.
    std::vector<float> samples(frames * 2, 0.0f);
    for (std::size_t i = 0; i < frames; ++i) {
        // At 22050 Hz one cycle of 441 Hz is exactly 50 frames.
        samples[2 * i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 441.0f * static_cast<float>(i) /
                                         static_cast<float>(sampleRate));
    }
    // sf_writef_float counts frames and not single samples, so 0.5 s at 22050 Hz must give 11025,
    // although the buffer holds 22050 floats.
    EXPECT_EQ(sf_writef_float(out, samples.data(), static_cast<sf_count_t>(frames)),
              static_cast<sf_count_t>(frames));
    // Closing completes the file on disk, so it must happen before anything loads it.
    sf_close(out);
}

class AudioClipTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        resources.RegisterLoader<AudioClip>(AudioClip::FromFile, {".ogg", ".wav"});
    }

    // Must stay declared before resources, which takes its path: members are initialised in the
    // order of declaration.
    TemporaryDirectory _folder{"rr-audio"};
    Resources resources{_folder.Path()};
};

TEST_F(AudioClipTest, WavAndOggFilesDecodeAndPlay) {
    struct Case {
        const char* extension;
        int format;
    };
    for (const Case c :
         {Case{".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16}, Case{".ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS}}) {
        // Adding 1 skips the dot, giving "Sounds/tone_wav" and "Sounds/tone_ogg". Resources are
        // loaded without an extension, so a shared name would make the two files ambiguous.
        const std::string path = std::string("Sounds/tone_") + (c.extension + 1);
        WriteStereoTone(_folder / (path + c.extension), c.format, 22050, 0.5f);
        const std::shared_ptr<AudioClip> clip = resources.Load<AudioClip>(path);
        ASSERT_NE(clip, nullptr) << c.extension;
        EXPECT_EQ(clip->Channels(), 2) << c.extension;
        EXPECT_EQ(clip->SampleRate(), 22050) << c.extension;
        EXPECT_NEAR(clip->Length(), 0.5f, 0.005f) << c.extension;

        auto& source = Headless().CreateWith<AudioSource>("AudioSource_file");
        source.SetClip(clip);
        source.Play();
        // The first 1024 frames are dropped, so the start of playback doesn't count. The tenth of
        // a second after them holds about 44 cycles, enough to meet the peak.
        Device().RenderSamples(1024);
        const std::vector<float> stereo = Device().RenderSamples(kRate / 10);
        float left = 0.0f;
        float right = 0.0f;
        for (std::size_t i = 0; i < stereo.size(); i += 2) {
            left = std::max(left, std::abs(stereo[i]));
            right = std::max(right, std::abs(stereo[i + 1]));
        }
        EXPECT_NEAR(left, 0.5f, 0.05f) << c.extension;  // stereo plays straight to the channels
        EXPECT_LT(right, 0.01f) << c.extension;
        // Silences this round's source, which would otherwise be mixed into the next one's output.
        source.Stop();
    }
}

TEST_F(AudioClipTest, AFileThatDoesNotDecodeGivesNoClipAndNamesTheFile) {
    std::filesystem::create_directories(_folder / "Sounds");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load below.
    std::ofstream(_folder / "Sounds" / "broken.ogg", std::ios::binary) << "not a sound at all";
    const LogCapture log;
    EXPECT_EQ(resources.Load<AudioClip>("Sounds/broken"), nullptr);
    EXPECT_TRUE(log.Contains((_folder / "Sounds" / "broken.ogg").string(), LogLevel::Error));
}

TEST_F(AudioClipTest, GeneratedClipsNeedSamplesAndARate) {
    const LogCapture log;
    EXPECT_EQ(AudioClip::FromSamples({}, kRate), nullptr);
    EXPECT_EQ(AudioClip::FromSamples({0.1f, 0.2f}, 0), nullptr);
    // One error for each refused call: no samples, then a rate of zero.
    EXPECT_EQ(log.Count("generated audio clip", LogLevel::Error), 2u);
    const std::shared_ptr<AudioClip> clip = AudioClip::FromSamples(std::vector<float>(11025, 0.1f), 22050);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
}

TEST_F(AudioClipTest, TheEnginesResourcesLoadClipsOnceADeviceExists) {
    const LogCapture log;
    EXPECT_EQ(AudioClip::Load("Sounds/no_such_sound_here"), nullptr);
    EXPECT_TRUE(log.Contains("Missing resource 'Sounds/no_such_sound_here'"));
    // Uses the engine's own resources, not the fixture's. A missing file is expected, but a
    // missing loader would mean that the engine never registered one for clips.
    EXPECT_FALSE(log.Contains("No loader registered"));
}

// The engine's resource cache (and game code) may hold clips after the audio device is gone.
TEST(AudioClipLifetime, AClipOutlivingItsEngineIsReleasedWithoutDisturbingTheNextOne) {
    rr::testing::HeadlessOptions options;
    options.media = false;
    const LogCapture log;
    auto first = std::make_unique<rr::testing::HeadlessEngine>(options);
    std::shared_ptr<AudioClip> leftover = AudioClip::FromSamples(std::vector<float>(4410, 0.5f), 44100);
    // Destroys the first engine while leftover still holds a clip made under it.
    first.reset();

    rr::testing::HeadlessEngine second(options);
    AudioDevice::Current().SetAutoRender(false);
    auto& source = second.CreateWith<AudioSource>("AudioSource_next");
    source.SetClip(AudioClip::FromSamples(std::vector<float>(44100, 0.5f), 44100));
    source.Play();
    leftover.reset();  // deleted on its own device, while the second engine's device stays current
    // Changing the volume after the release shows that calls still reach the second device: the
    // level becomes 0.5 * 0.5 = 0.25, above the 0.1 asked for below.
    source.SetVolume(0.5f);
    const std::vector<float> stereo = AudioDevice::Current().RenderSamples(4096);
    // The last sample of the 4096 frames, by which time the change of volume has had time to glide
    // in.
    EXPECT_GT(stereo.back(), 0.1f);
    EXPECT_EQ(log.Count("OpenAL", LogLevel::Error), 0u);
}

}  // namespace
}  // namespace platform
