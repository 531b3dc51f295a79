#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class OpenAlContext;

// A sound ready to play on any audio source: 16-bit mono or stereo. Either decoded into memory
// (effects: loaded by resource path, "Sounds/coin" is assets/Sounds/coin.ogg or .wav, shared and
// cached by the engine's resources) or streamed (music: only the file's length is read here; the
// source that plays it decodes it a block at a time). Not copyable: a decoded clip owns its
// OpenAL buffer, deleted with the last owner.
class AudioClip {
    struct Key {};  // lets only this class make clips

public:
    /// A clip of one OpenAL buffer holding `frames` frames (use the factories below).
    AudioClip(Key, std::shared_ptr<OpenAlContext> context, std::uint32_t buffer, std::int64_t frames,
              int channels, int sampleRate);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    /// The clip at a resource path through the running engine's resources (.ogg, then .wav),
    /// cached; nullptr, with a logged error, when no engine runs, no file exists or it does not decode.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    /// The clip at a resource path (.ogg, then .wav) to be streamed while it plays; not cached,
    /// nothing decoded yet. nullptr, with a logged error, when no file exists or it cannot be read.
    static std::shared_ptr<AudioClip> LoadStreamed(std::string_view resourcePath);
    /// A streamed clip of one file; nullptr, with a logged error, when it cannot be read.
    static std::shared_ptr<AudioClip> StreamFromFile(const std::filesystem::path& file);
    /// Decodes one WAV or OGG file (mono or stereo) onto the running engine's audio device: the
    /// loader the audio device registers with the resources. nullptr, with a logged error naming
    /// the file, when it cannot be decoded or no engine runs.
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file);
    /// A mono clip of these samples (-1..1, clipped) at this rate in hertz (tests, generated
    /// tones); nullptr, with a logged error, when there are no samples, the rate is not positive
    /// or no engine runs.
    static std::shared_ptr<AudioClip> FromSamples(const std::vector<float>& mono, int sampleRate);

    /// Duration at pitch 1, seconds.
    float Length() const { return static_cast<float>(_frames) / static_cast<float>(_sampleRate); }
    /// Sample frames (one sample per channel each).
    std::int64_t Frames() const { return _frames; }
    /// 1 (mono) or 2 (stereo).
    int Channels() const { return _channels; }
    /// Hertz.
    int SampleRate() const { return _sampleRate; }
    /// The OpenAL buffer name (platform audio code only); 0 for a streamed clip.
    std::uint32_t BufferId() const { return _buffer; }
    /// True when the clip is decoded while it plays.
    bool IsStreamed() const { return !_streamFile.empty(); }
    /// The file a streamed clip is decoded from (empty for a decoded clip).
    const std::filesystem::path& StreamFile() const { return _streamFile; }

private:
    static std::shared_ptr<AudioClip> FromPcm(const std::vector<std::int16_t>& samples, int channels,
                                              int sampleRate, std::string_view origin);

    std::shared_ptr<OpenAlContext> _context;
    std::filesystem::path _streamFile;  // set for streamed clips only
    std::uint32_t _buffer;
    std::int64_t _frames;
    int _channels;
    int _sampleRate;
};

}  // namespace platform
