#pragma once

// Internal to the platform's audio code: one OpenAL source. Game code uses audio_source.h.

#include <cstdint>
#include <memory>

namespace platform {

class OpenAlContext;

// One OpenAL source that plays centred (relative to the listener, at its position, no distance
// attenuation), created on construction and stopped and deleted on destruction. A failed creation
// is logged and leaves the voice invalid: then every operation does nothing.
// Not copyable: it owns the source.
class OpenAlVoice {
public:
    explicit OpenAlVoice(std::shared_ptr<OpenAlContext> context);
    OpenAlVoice(const OpenAlVoice&) = delete;
    OpenAlVoice& operator=(const OpenAlVoice&) = delete;
    ~OpenAlVoice();

    /// True when the OpenAL source exists.
    bool Valid() const { return _source != 0; }
    /// The OpenAL source name (a stream queues its buffers on it); 0 when creation failed.
    std::uint32_t SourceId() const { return _source; }

    /// Attaches a buffer (0 detaches); the voice is stopped first, as OpenAL requires.
    void SetBuffer(std::uint32_t buffer);
    /// 0 is silent, 1 is normal.
    void SetGain(float gain);
    /// Playback rate factor: 1 is normal, 2 an octave up.
    void SetPitch(float pitch);
    /// True: the buffer repeats until stopped.
    void SetLooping(bool looping);

    /// Plays the attached buffer from its start.
    void Play();
    void Stop();
    /// Holds the position; Resume goes on from it.
    void Pause();
    void Resume();

    bool IsPlaying() const;
    bool IsPaused() const;
    /// Position in the attached buffer, seconds.
    float Offset() const;

private:
    std::shared_ptr<OpenAlContext> _context;
    std::uint32_t _source = 0;  // OpenAL source name; 0 when creation failed
};

}  // namespace platform
