#pragma once

// Internal to the platform's audio code: includes OpenAL. Game code uses audio_device.h,
// audio_clip.h and audio_source.h instead.

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {

// One open OpenAL device with its context, shared by the audio device and by every clip and source
// made on it, so buffers and sources are always deleted while their context still exists.
// Not copyable: it owns the device.
class OpenAlContext {
public:
    /// The system's default output device, or nullptr (logged) when none opens.
    static std::shared_ptr<OpenAlContext> OpenDefault();
    /// The loopback device, which mixes only when asked (RenderFloat): stereo at this rate in
    /// hertz, float samples when supported, else 16-bit. nullptr (logged) when it cannot be made.
    static std::shared_ptr<OpenAlContext> OpenLoopback(int sampleRate);

    OpenAlContext(ALCdevice* device, ALCcontext* context, bool loopback, bool floatSamples, int sampleRate);
    OpenAlContext(const OpenAlContext&) = delete;
    OpenAlContext& operator=(const OpenAlContext&) = delete;
    /// Destroys the context and closes the device.
    ~OpenAlContext();

    /// True for the loopback device.
    bool IsLoopback() const { return _loopback; }
    /// Output rate in hertz.
    int SampleRate() const { return _sampleRate; }
    /// True when sources may play stereo clips straight to the output channels.
    bool DirectChannels() const { return _directChannels; }
    /// The OpenAL context, current while this device is in use.
    ALCcontext* Context() const { return _context; }

    /// Loopback only: mixes this many frames into out (interleaved stereo, -1..1), advancing
    /// every playing source by frames / SampleRate() seconds.
    void RenderFloat(float* out, int frames);

    /// Whether anybody hears this device (true by default). Streams on an unheard device queue
    /// silence of the clip's length instead of decoding it.
    bool Heard() const { return _heard; }
    void SetHeard(bool heard) { _heard = heard; }
    /// Sample frames mixed so far (loopback), and frames of streamed clips decoded so far.
    std::int64_t MixedFrames() const { return _mixedFrames; }
    std::int64_t DecodedStreamFrames() const { return _decodedStreamFrames; }
    void CountDecodedStreamFrames(std::int64_t frames) { _decodedStreamFrames += frames; }

private:
    ALCdevice* _device;
    ALCcontext* _context;
    bool _loopback;
    bool _floatSamples;
    int _sampleRate;
    bool _directChannels = false;
    bool _heard = true;
    std::int64_t _mixedFrames = 0;
    std::int64_t _decodedStreamFrames = 0;
};

// Makes a context current for its lifetime and restores the one current before (RAII).
class ContextScope {
public:
    explicit ContextScope(const OpenAlContext& context);
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;
    ~ContextScope();

private:
    ALCcontext* _previous;
    bool _switched;
};

/// Logs the pending OpenAL error, if any, naming the operation; true when there was none.
bool CheckAlError(std::string_view operation);

}  // namespace platform
