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

/// -1..1 floats as 16-bit samples, clipping whatever lies outside.
std::int16_t ToSample16(float value);

}  // namespace platform
