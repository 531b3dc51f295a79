#pragma once

#include <memory>

#include "platform/objects/component.h"

namespace platform {

class AudioClip;
class AudioStream;
class OpenAlVoice;

// Plays a clip on a scene object: volume, pitch, looping, play, stop, pause, and clips played
// once over it. The game is 2-D, so every source plays centred, whatever its object's position.
// The OpenAL source is made when the component is enabled and stopped and released when it is
// disabled or destroyed; the settings below are kept across that. A streamed clip (music) is
// decoded block by block in each frame while it plays. While disabled, playing does
// nothing. Plays on the running engine's audio device (AudioDevice::Current()).
class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    /// The clip Play plays; nullptr plays nothing. Setting a different clip stops the source.
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    /// 0.0 is silent, 1.0 is normal; clamped to 0..1. Reaches one-shots playing over it at once.
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    /// Playback speed factor: 1.0 is normal, 2.0 an octave up, 0.5 an octave down; at least 0.
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    /// True: the clip starts again at its end until stopped.
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);

    /// Plays the clip from its beginning (restarting it when it plays); nothing without a clip.
    void Play();
    /// Stops the clip and the one-shots playing over it; the position goes back to 0.
    void Stop();
    /// Holds the clip and its one-shots where they are.
    void Pause();
    /// Goes on from where Pause held them.
    void UnPause();
    /// True while the clip plays (not while paused, not counting one-shots).
    bool IsPlaying() const;
    /// Plays a clip once over whatever this source plays, on an extra voice, at Volume() ×
    /// volumeScale (0..1) and this source's pitch; the source's clip and position are untouched.
    /// Nothing when the clip is nullptr or the source is disabled.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    /// Playback position in the clip, seconds (0 when stopped).
    float Time() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void ApplySettings();
    void ReleaseVoice();
    bool Streaming() const { return _stream != nullptr; }

    std::shared_ptr<AudioClip> _clip;      // declared before the voice: released after it
    std::unique_ptr<OpenAlVoice> _voice;   // the OpenAL source while enabled
    std::unique_ptr<AudioStream> _stream;  // a streamed clip's blocks on the voice; goes before it
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
};

}  // namespace platform
