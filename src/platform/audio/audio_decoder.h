#pragma once

// Internal to the platform's audio code: reads sound files with libsndfile.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A whole sound file in memory.
struct DecodedAudio {
    std::vector<std::int16_t> Samples;  ///< 16-bit, interleaved by channel
    int Channels = 1;                   ///< 1 (mono) or 2 (stereo)
    int SampleRate = 44100;             ///< hertz
};

/// Decodes a WAV or OGG Vorbis file (any format libsndfile reads) with one or two channels.
/// None, with the reason in *error, when the file cannot be opened or read or has more channels.
std::optional<DecodedAudio> DecodeAudioFile(const std::filesystem::path& file, std::string* error);

// Reads a sound file a block at a time (music played while it decodes). Not copyable: it owns
// the open file.
class AudioFileReader {
public:
    /// Opens a WAV or OGG file with one or two channels; check IsOpen (and the error) after.
    AudioFileReader(const std::filesystem::path& file, std::string* error);
    AudioFileReader(const AudioFileReader&) = delete;
    AudioFileReader& operator=(const AudioFileReader&) = delete;
    ~AudioFileReader();

    bool IsOpen() const { return _file != nullptr; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    std::int64_t Frames() const { return _frames; }  ///< sample frames in the whole file

    /// Decodes up to `frames` frames into `out` (16-bit, interleaved; resized to what was read);
    /// returns the frames read, 0 at the end of the file.
    std::int64_t Read(std::int64_t frames, std::vector<std::int16_t>& out);
    /// Goes back to the first frame; false when the file cannot seek.
    bool Rewind();

private:
    void* _file = nullptr;  // SNDFILE, kept out of this header
    int _channels = 0;
    int _sampleRate = 0;
    std::int64_t _frames = 0;
    std::vector<float> _block;  // the decoder's float output, reused block to block
};

/// -1..1 floats as 16-bit samples, clipping whatever lies outside.
std::int16_t ToSample16(float value);

}  // namespace platform
