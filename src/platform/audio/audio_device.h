#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/loop/engine_system.h"

namespace platform {

class Engine;
class OneShotPool;
class OpenAlContext;

// The engine's sound output on OpenAL Soft. A desktop engine opens the system's default device;
// a headless engine, or one where no device opens, opens the loopback device instead: it mixes
// only when asked, at 44100 Hz stereo, so sources behave as on a real device (clips advance,
// non-looping ones end) and tests can render and inspect the output. By default the loopback
// device mixes and discards each frame's real time worth of samples at the end of the frame.
// Registers the AudioClip loader (.ogg, then .wav) with the engine's resources.
// Not copyable: it owns the device (shared with the clips and sources made on it).
class AudioDevice final : public EngineSystem {
public:
    /// Loopback output rate, hertz.
    static constexpr int kLoopbackSampleRate = 44100;

    /// Opens the default device unless the engine is headless or none opens, else the loopback device.
    explicit AudioDevice(Engine& engine);
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice() override;

    /// The running engine's audio device, added to it now when it has none. Only valid while an
    /// engine exists. Call it outside the engine's system hooks (adding a system while the engine
    /// walks its systems is not allowed).
    static AudioDevice& Current();

    /// True when the loopback device runs (headless, or no sound device).
    bool IsLoopback() const;
    /// True when some OpenAL device is open; false only when even the loopback device failed.
    bool IsOpen() const { return _context != nullptr; }
    /// Output rate, hertz.
    int SampleRate() const;

    /// Gain over every source: 0 is silent, 1 is normal; negative values count as 0.
    void SetMasterGain(float gain);
    float MasterGain() const { return _masterGain; }

    /// Loopback only: whether each frame mixes and discards its real time worth of samples (on by default).
    void SetAutoRender(bool enabled) { _autoRender = enabled; }
    bool AutoRender() const { return _autoRender; }
    /// Whether anybody listens (true by default). An unheard device mixes nothing at the end of
    /// its frames and its streamed clips queue silence instead of being decoded; sources still
    /// play, loop, end and take their gains as before. Set it before anything plays.
    void SetHeard(bool heard);
    bool Heard() const;
    /// Sample frames mixed so far (loopback), and frames of streamed clips decoded so far.
    std::int64_t MixedFrames() const;
    std::int64_t DecodedStreamFrames() const;

    /// Loopback only: mixes the next `frames` sample frames and returns them interleaved stereo
    /// (left, right, ...), -1..1; playing sources advance by frames / SampleRate() seconds. Empty
    /// (with a logged error) on a real device.
    std::vector<float> RenderSamples(int frames);

    /// The OpenAL context clips and sources are made on (platform audio code only); nullptr when none opened.
    const std::shared_ptr<OpenAlContext>& Context() const { return _context; }
    /// The voices that play one-shot clips (platform audio code only); nullptr when no device opened.
    OneShotPool* OneShots() const { return _oneShots.get(); }

    /// Frees the voices of one-shots that have ended.
    void AfterFrame() override;
    /// Loopback with auto-render: mixes the frame's real time worth of samples.
    void EndFrame() override;

private:
    Engine& _engine;
    std::shared_ptr<OpenAlContext> _context;  // declared first: released after the voices
    std::unique_ptr<OneShotPool> _oneShots;
    float _masterGain = 1.0f;
    bool _autoRender = true;
    double _pendingFrames = 0.0;  // fraction of a sample frame carried to the next frame
    std::vector<float> _scratch;  // discarded auto-render output
};

}  // namespace platform
