/*
 * Opens an OpenAL device, either the system default or a loopback one mixed on request, and wraps
 * it with its context in a shared owner. Both open functions end in MakeContext, which leaves the
 * new context current; the destructor undoes this in reverse order. OpenAL calls act on whichever
 * context is current, so ContextScope switches for a block and switches back. The define must come
 * before alext.h, which declares the loopback functions only when it is set.
 */
#define AL_ALEXT_PROTOTYPES
#include "platform/audio/openal_context.h"

#include <AL/alext.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/log/log.h"

namespace platform {

namespace {
std::string AlErrorName(ALenum error) {
    switch (error) {
        case AL_INVALID_NAME:
            return "AL_INVALID_NAME";
        case AL_INVALID_ENUM:
            return "AL_INVALID_ENUM";
        case AL_INVALID_VALUE:
            return "AL_INVALID_VALUE";
        case AL_INVALID_OPERATION:
            return "AL_INVALID_OPERATION";
        case AL_OUT_OF_MEMORY:
            return "AL_OUT_OF_MEMORY";
        default:
            return "OpenAL error " + std::to_string(error);
    }
}

// Reading an ALC error also clears it, so call this once per failure. A null device reads the
// error left by a failed open.
std::string AlcErrorText(ALCdevice* device) {
    const ALCenum error = alcGetError(device);
    if (error == ALC_NO_ERROR) return "no error reported";
    const ALCchar* text = alcGetString(device, error);
    return text != nullptr ? text : "ALC error " + std::to_string(error);
}

// Makes a context for the device and makes it current; on failure closes the device.
std::shared_ptr<OpenAlContext> MakeContext(ALCdevice* device, const ALCint* attributes, bool loopback,
                                           bool floatSamples, int sampleRate) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr) {
        // The error text is fetched while the device is still open, before the close below.
        Log::Error("OpenAL: no context on the " + std::string(loopback ? "loopback" : "default") +
                   " device: " + AlcErrorText(device));
        alcCloseDevice(device);
        return nullptr;
    }
    alcMakeContextCurrent(context);
    // The default device picks its own rate, so it is asked for it; the passed value stays if the
    // query yields nothing. A loopback device keeps the requested rate.
    if (!loopback) {
        ALCint frequency = 0;
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
        if (frequency > 0) sampleRate = frequency;
    }
    return std::make_shared<OpenAlContext>(device, context, loopback, floatSamples, sampleRate);
}
}  // namespace

std::shared_ptr<OpenAlContext> OpenAlContext::OpenDefault() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        Log::Message("OpenAL: no default audio device could be opened");
        return nullptr;
    }
    return MakeContext(device, nullptr, false, false, 0);
}

std::shared_ptr<OpenAlContext> OpenAlContext::OpenLoopback(int sampleRate) {
    // The loopback device needs no system backend. When it is the process's first use of OpenAL
    // (a headless engine), OpenAL then sets up only its silent backend instead of loading and
    // probing the sound servers' client libraries; a driver list the user set is kept.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Asked with a null device because none is open yet; the loopback functions may be called only
    // if the extension exists.
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        Log::Error("OpenAL: the loopback device (ALC_SOFT_loopback) is not available");
        return nullptr;
    }
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (device == nullptr) {
        Log::Error("OpenAL: the loopback device could not be opened: " + AlcErrorText(nullptr));
        return nullptr;
    }
    // Float is preferred and 16-bit is tried only if float is refused. The result sets both the
    // context's sample type and the branch taken in RenderFloat, and the two must agree.
    const bool floatSamples =
        alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) == ALC_TRUE;
    if (!floatSamples &&
        alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT) != ALC_TRUE) {
        Log::Error("OpenAL: the loopback device renders neither float nor 16-bit stereo at " +
                   std::to_string(sampleRate) + " Hz");
        // No OpenAlContext owns the device yet, so this path closes it itself. MakeContext does
        // the same when it fails.
        alcCloseDevice(device);
        return nullptr;
    }
    // Key and value pairs, ended by a single 0.
    const ALCint attributes[] = {ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 floatSamples ? ALC_FLOAT_SOFT : ALC_SHORT_SOFT,
                                 0};
    return MakeContext(device, attributes, true, floatSamples, sampleRate);
}

OpenAlContext::OpenAlContext(ALCdevice* device, ALCcontext* context, bool loopback, bool floatSamples,
                             int sampleRate)
    : _device(device),
      _context(context),
      _loopback(loopback),
      _floatSamples(floatSamples),
      _sampleRate(sampleRate) {
    // Extension queries need a current context. The scope reads only _context, which is already
    // set here.
    const ContextScope scope(*this);
    _directChannels = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
}

OpenAlContext::~OpenAlContext() {
    // A context should not be current when destroyed, and a device cannot be closed while it still
    // has contexts, so the order is release, destroy, close.
    if (alcGetCurrentContext() == _context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

// On a non-loopback device, or with no frames to mix, out is left untouched.
void OpenAlContext::RenderFloat(float* out, int frames) {
    if (!_loopback || frames <= 0) return;
    _mixedFrames += frames;
    if (_floatSamples) {
        alcRenderSamplesSOFT(_device, out, frames);
        return;
    }
    // Two samples per frame, left and right: 100 frames need 200 values here and in out.
    std::vector<std::int16_t> shorts(static_cast<std::size_t>(frames) * 2);
    alcRenderSamplesSOFT(_device, shorts.data(), frames);
    // Dividing by 32768 maps -32768 to exactly -1 and 16384 to 0.5; the top value 32767 stays just
    // under 1.
    std::transform(shorts.begin(), shorts.end(), out, [](std::int16_t s) { return s / 32768.0f; });
}

// _switched is computed from _previous, so _previous must stay declared first. If the context is
// already current, neither end of the scope switches anything.
ContextScope::ContextScope(const OpenAlContext& context)
    : _previous(alcGetCurrentContext()), _switched(_previous != context.Context()) {
    if (_switched) alcMakeContextCurrent(context.Context());
}

ContextScope::~ContextScope() {
    // The previous context may be null, which leaves none current, as it was before.
    if (_switched) alcMakeContextCurrent(_previous);
}

bool CheckAlError(std::string_view operation) {
    // alGetError also clears the error it returns. An error left by an earlier unchecked call
    // would be blamed on this operation, so clear it first where that matters.
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return true;
    Log::Error("OpenAL: " + AlErrorName(error) + " in " + std::string(operation));
    return false;
}

}  // namespace platform
