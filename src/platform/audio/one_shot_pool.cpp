/*
 * Lends a bounded set of voices to clips that play once. Play takes a slot from FreeShot, fills it
 * and starts the voice; the owner calls reach running shots through ForOwner, which matches the
 * stored owner pointer. A null owner marks a free slot, and Release is what turns a slot back into
 * one.
 */
#include "platform/audio/one_shot_pool.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"

namespace platform {

OneShotPool::OneShotPool(std::shared_ptr<OpenAlContext> context) : _context(std::move(context)) {
    _shots.reserve(kVoices);
}

OneShotPool::~OneShotPool() = default;

void OneShotPool::Play(const void* owner, std::shared_ptr<AudioClip> clip, float ownerVolume,
                       float volumeScale, float pitch) {
    if (clip == nullptr || _context == nullptr) return;
    Shot* shot = FreeShot();
    if (shot == nullptr) return;
    // The buffer id is read before the clip is moved into the slot; after the move, clip is null.
    shot->voice->SetBuffer(clip->BufferId());
    shot->clip = std::move(clip);
    shot->owner = owner;
    // Kept so later owner changes can rescale: scale 0.8 plays at 0.4 under volume 0.5, then at
    // 0.8 once SetOwnerVolume passes 1.0.
    shot->scale = volumeScale;
    shot->started = ++_starts;
    shot->voice->SetGain(ownerVolume * volumeScale);
    shot->voice->SetPitch(pitch);
    shot->voice->Play();
}

OneShotPool::Shot* OneShotPool::FreeShot() {
    for (Shot& shot : _shots) {
        if (shot.owner == nullptr || (!shot.voice->IsPlaying() && !shot.voice->IsPaused())) {
            Release(shot);
            return &shot;
        }
    }
    if (_shots.size() < kVoices) {
        auto voice = std::make_unique<OpenAlVoice>(_context);
        if (!voice->Valid()) return nullptr;
        _shots.push_back(Shot{nullptr, std::move(voice)});
        return &_shots.back();
    }
    // All 16 voices are busy or paused here. With starts 5 to 20 in the slots, the shot numbered 5
    // gives way.
    Shot& oldest = *std::min_element(_shots.begin(), _shots.end(),
                                     [](const Shot& a, const Shot& b) { return a.started < b.started; });
    Release(oldest);
    return &oldest;
}

void OneShotPool::Release(Shot& shot) {
    // Detach before dropping the clip: OpenAL refuses to delete a buffer that a source still
    // holds.
    shot.voice->SetBuffer(0);  // stops the voice, then lets go of the buffer
    shot.clip.reset();
    shot.owner = nullptr;
}

void OneShotPool::ForOwner(const void* owner, const std::function<void(Shot&)>& action) {
    for (Shot& shot : _shots) {
        // Free slots have a null owner, so a null argument would otherwise match them.
        if (shot.owner == owner && owner != nullptr) action(shot);
    }
}

void OneShotPool::SetOwnerVolume(const void* owner, float volume) {
    ForOwner(owner, [volume](Shot& shot) { shot.voice->SetGain(volume * shot.scale); });
}

void OneShotPool::SetOwnerPitch(const void* owner, float pitch) {
    ForOwner(owner, [pitch](Shot& shot) { shot.voice->SetPitch(pitch); });
}

void OneShotPool::PauseOwner(const void* owner, bool paused) {
    ForOwner(owner, [paused](Shot& shot) {
        if (paused)
            shot.voice->Pause();
        else
            shot.voice->Resume();
    });
}

void OneShotPool::StopOwner(const void* owner) {
    ForOwner(owner, [this](Shot& shot) { Release(shot); });
}

void OneShotPool::ReleaseFinished() {
    for (Shot& shot : _shots) {
        // Paused shots are kept, so they can still resume.
        if (shot.owner != nullptr && !shot.voice->IsPlaying() && !shot.voice->IsPaused()) Release(shot);
    }
}

std::size_t OneShotPool::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(_shots.begin(), _shots.end(), [](const Shot& shot) {
        return shot.owner != nullptr && (shot.voice->IsPlaying() || shot.voice->IsPaused());
    }));
}

}  // namespace platform
