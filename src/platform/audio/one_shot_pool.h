#pragma once

// Internal to the platform's audio code: the extra voices that play clips once over an audio
// source (AudioSource::PlayOneShot).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/openal_voice.h"

namespace platform {

class AudioClip;
class OpenAlContext;

// A small, fixed number of OpenAL sources lent to one-shot clips. Each shot remembers the audio
// source that started it (its owner) and its volume scale, so the owner's volume, pitch, pause and
// stop reach it. When every voice is busy the oldest shot is cut off for the new one.
// Not copyable: it owns the voices.
class OneShotPool {
public:
    /// Voices made at most, lazily.
    static constexpr std::size_t kVoices = 16;

    explicit OneShotPool(std::shared_ptr<OpenAlContext> context);
    OneShotPool(const OneShotPool&) = delete;
    OneShotPool& operator=(const OneShotPool&) = delete;
    ~OneShotPool();

    /// Plays the clip once for an owner: gain = ownerVolume × volumeScale, at the owner's pitch.
    void Play(const void* owner, std::shared_ptr<AudioClip> clip, float ownerVolume, float volumeScale,
              float pitch);
    /// The owner's volume changed: its shots play at volume × their scale.
    void SetOwnerVolume(const void* owner, float volume);
    /// The owner's pitch changed.
    void SetOwnerPitch(const void* owner, float pitch);
    /// Pauses (true) or resumes (false) the owner's shots.
    void PauseOwner(const void* owner, bool paused);
    /// Ends the owner's shots at once.
    void StopOwner(const void* owner);
    /// Releases the clips of shots that have ended (once per frame).
    void ReleaseFinished();
    /// Shots playing or paused.
    std::size_t ActiveCount() const;

private:
    struct Shot {
        std::shared_ptr<AudioClip> clip;     // kept alive while the voice may read it
        std::unique_ptr<OpenAlVoice> voice;  // declared after the clip: it goes first
        const void* owner = nullptr;         // the audio source that started it
        float scale = 1.0f;                  // volume scale, 0..1
        std::uint64_t started = 0;           // start order, for cutting off the oldest
    };
    Shot* FreeShot();
    void Release(Shot& shot);
    void ForOwner(const void* owner, const std::function<void(Shot&)>& action);

    std::shared_ptr<OpenAlContext> _context;
    std::vector<Shot> _shots;
    std::uint64_t _starts = 0;
};

}  // namespace platform
