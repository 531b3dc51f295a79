#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "audio_fixture.h"
#include "platform/audio/audio_decoder.h"
#include "platform/storage/temporary_directory.h"

namespace platform {
namespace {

// Music decoded while it plays, heard through the loopback device.
class AudioStreamTest : public AudioTest {
protected:
    static constexpr int kFrameSamples = kRate / 60;  // what one 1/60 s frame plays

    // Mixes `seconds` of output a frame at a time, running a frame between (the streams refill
    // then); the left channel.
    std::vector<float> PlayFor(float seconds) {
        std::vector<float> left;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            Headless().StepFrames(1);
            const std::vector<float> stereo = Device().RenderSamples(kFrameSamples);
            for (std::size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
        }
        return left;
    }

    // A 16-bit mono WAV file of a 440 Hz tone lasting `seconds`.
    std::filesystem::path WriteTone(float seconds) {
        const auto frames = static_cast<std::uint32_t>(seconds * kRate);
        const std::filesystem::path file = folder.Path() / "tone.wav";
        std::ofstream out(file, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out << "RIFF";
        u32(36 + frames * 2);
        out << "WAVEfmt ";
        u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
        out << "data";
        u32(frames * 2);
        for (std::uint32_t i = 0; i < frames; ++i) {
            u16(static_cast<std::uint16_t>(
                ToSample16(0.5f * std::sin(2.0f * 3.14159265f * 440.0f * i / kRate))));
        }
        return file;
    }

    TemporaryDirectory folder{"rr-stream"};
};

TEST_F(AudioStreamTest, StreamedMusicSoundsExactlyLikeTheWholeDecodedTrack) {
    const auto decoded = AudioClip::Load("Music/menu_1");
    const auto streamed = AudioClip::LoadStreamed("Music/menu_1");
    ASSERT_NE(decoded, nullptr);
    ASSERT_NE(streamed, nullptr);
    EXPECT_TRUE(streamed->IsStreamed());
    EXPECT_EQ(streamed->BufferId(), 0u) << "nothing decoded before it plays";
    EXPECT_EQ(streamed->Frames(), decoded->Frames());
    EXPECT_EQ(streamed->Channels(), decoded->Channels());

    // Three seconds: four times what a stream holds queued, so most of it was decoded while playing.
    AudioSource& whole = Looping(decoded);
    const std::vector<float> reference = PlayFor(3.0f);
    whole.Stop();
    Device().RenderSamples(8192);  // let the stop glide out
    AudioSource& music = Looping(streamed);
    const std::vector<float> heard = PlayFor(3.0f);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_NEAR(music.Time(), 3.0f, 0.25f);

    ASSERT_EQ(heard.size(), reference.size());
    float difference = 0.0f;
    for (std::size_t i = 0; i < heard.size(); ++i)
        difference = std::max(difference, std::abs(heard[i] - reference[i]));
    EXPECT_GT(Peak(std::vector<float>(reference.end() - kRate / 2, reference.end())), 0.01f)
        << "the track is audible";
    EXPECT_LT(difference, 1e-3f);
}

TEST_F(AudioStreamTest, AShortStreamLoopsWhenAskedAndEndsOtherwise) {
    const auto clip = AudioClip::StreamFromFile(WriteTone(0.1f));  // shorter than one block
    ASSERT_NE(clip, nullptr);
    AudioSource& looping = Looping(clip);
    const std::vector<float> loopHeard = PlayFor(1.0f);
    EXPECT_GT(Peak(std::vector<float>(loopHeard.end() - kRate / 10, loopHeard.end())), 0.2f)
        << "still sounding";
    EXPECT_TRUE(looping.IsPlaying());

    looping.SetLoop(false);
    looping.Play();
    const std::vector<float> onceHeard = PlayFor(0.5f);
    EXPECT_GT(Peak(std::vector<float>(onceHeard.begin(), onceHeard.begin() + kRate / 20)), 0.2f);
    EXPECT_LT(Peak(std::vector<float>(onceHeard.end() - kRate / 10, onceHeard.end())), 1e-3f)
        << "silent after its end";
    EXPECT_FALSE(looping.IsPlaying());
}

TEST_F(AudioStreamTest, AMissingStreamedClipIsNone) {
    EXPECT_EQ(AudioClip::LoadStreamed("Music/no_such_track"), nullptr);
}

}  // namespace
}  // namespace platform
