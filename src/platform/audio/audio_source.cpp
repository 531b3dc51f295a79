/*
 * Plays a component's clip through one OpenAL voice that exists only while the component is
 * enabled. Settings are stored in the component first and forwarded to the voice when there is
 * one; enabling makes a new voice and applies them again. In-memory clips play directly from the
 * voice's buffer, while streamed ones get a stream on their first Play, refilled from OnFrame.
 * Clips played once over it go to the device's shared pool, with this object as the key by which
 * they are later adjusted or stopped.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_stream.h"
#include "platform/audio/one_shot_pool.h"
#include "platform/audio/openal_voice.h"
#include "platform/loop/engine.h"

namespace platform {

namespace {
// The one-shot voices of the running engine's device, without making a device.
OneShotPool* OneShots() {
    // Looks the device up without AudioDevice::Current, which would add one, so a source released
    // after the engine is gone gets nullptr here.
    if (!Engine::Exists()) return nullptr;
    const AudioDevice* device = Engine::Current().GetSystem<AudioDevice>();
    return device != nullptr ? device->OneShots() : nullptr;
}
}  // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    ReleaseVoice();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves its playback undisturbed.
    if (clip == _clip) return;
    // The order matters: the stream takes its queued blocks off the source before a new buffer is
    // attached, and the old clip is let go last, once the voice no longer uses its buffer.
    _stream.reset();
    if (_voice != nullptr) _voice->SetBuffer(clip != nullptr ? clip->BufferId() : 0);
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_voice == nullptr) return;
    _voice->SetGain(_volume);
    if (OneShotPool* shots = OneShots()) shots->SetOwnerVolume(this, _volume);
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::max(pitch, 0.0f);
    if (_voice == nullptr) return;
    _voice->SetPitch(_pitch);
    if (OneShotPool* shots = OneShots()) shots->SetOwnerPitch(this, _pitch);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_stream != nullptr) _stream->SetLooping(_loop);
    // A streaming source must not loop its queue: the stream loops the file.
    if (_voice != nullptr) _voice->SetLooping(_loop && (_clip == nullptr || !_clip->IsStreamed()));
}

void AudioSource::Play() {
    if (_voice == nullptr || _clip == nullptr) return;
    if (!_clip->IsStreamed()) {
        _voice->Play();
        return;
    }
    // Built on the first Play and kept for later ones, which restart it. The voice gives up its
    // buffer first, because an OpenAL source cannot queue blocks while a static buffer is
    // attached.
    if (_stream == nullptr) {
        _voice->SetBuffer(0);
        _voice->SetLooping(false);
        _stream = std::make_unique<AudioStream>(AudioDevice::Current().Context(), _voice->SourceId(), *_clip);
    }
    _stream->SetLooping(_loop);
    _stream->Play();
}

void AudioSource::Stop() {
    if (_voice == nullptr) return;
    if (_stream != nullptr) _stream->Stop();
    _voice->Stop();
    if (OneShotPool* shots = OneShots()) shots->StopOwner(this);
}

void AudioSource::Pause() {
    if (_voice == nullptr) return;
    _voice->Pause();
    if (OneShotPool* shots = OneShots()) shots->PauseOwner(this, true);
}

void AudioSource::UnPause() {
    if (_voice == nullptr) return;
    _voice->Resume();
    if (OneShotPool* shots = OneShots()) shots->PauseOwner(this, false);
}

bool AudioSource::IsPlaying() const {
    return _voice != nullptr && _voice->IsPlaying();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (_voice == nullptr || clip == nullptr) return;
    if (OneShotPool* shots = OneShots()) {
        // The scale is clamped separately from the volume, so a scale of 1.5 counts as 1.
        shots->Play(this, std::move(clip), _volume, std::clamp(volumeScale, 0.0f, 1.0f), _pitch);
    }
}

float AudioSource::Time() const {
    // For a streamed clip the voice's own offset covers only the queued blocks, so the stream
    // works out the position in the file.
    if (_stream != nullptr) return _stream->Time();
    return _voice != nullptr ? _voice->Offset() : 0.0f;
}

void AudioSource::OnFrame() {
    if (_stream != nullptr) _stream->Update();
}

void AudioSource::OnEnable() {
    _voice = std::make_unique<OpenAlVoice>(AudioDevice::Current().Context());
    ApplySettings();
}

void AudioSource::OnDisable() {
    ReleaseVoice();
}

void AudioSource::ReleaseVoice() {
    // The stream goes first, since its destructor still uses the source that the voice owns.
    _stream.reset();
    if (_voice == nullptr) return;
    if (OneShotPool* shots = OneShots()) shots->StopOwner(this);
    _voice.reset();
}

// Needs a voice, so it is called only once OnEnable has made one. A streamed clip has buffer 0 and
// leaves the voice empty until Play queues its blocks.
void AudioSource::ApplySettings() {
    _voice->SetBuffer(_clip != nullptr ? _clip->BufferId() : 0);
    _voice->SetGain(_volume);
    _voice->SetPitch(_pitch);
    _voice->SetLooping(_loop && (_clip == nullptr || !_clip->IsStreamed()));
}

}  // namespace platform
