/*
 * Owns the engine's sound output and, on the loopback device, drives the mixing by itself. The
 * first call to Current creates the device and adds it to the engine; the constructor picks an
 * OpenAL context, builds the one-shot voices on it and registers the clip loader. After that the
 * frame hooks free finished voices and mix the elapsed time. With no context at all, the methods
 * fall back to defaults or do nothing.
 */
#include "platform/audio/audio_device.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/one_shot_pool.h"
#include "platform/audio/openal_context.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/resources/resources.h"

namespace platform {

namespace {
constexpr int kRenderChunkFrames = 4096;  // frames mixed per call while auto-rendering
}  // namespace

AudioDevice::AudioDevice(Engine& engine) : _engine(engine) {
    if (!engine.Config().headless) _context = OpenAlContext::OpenDefault();
    // Covers two cases with one test: a headless engine, which skipped the line above, and a
    // default device that failed to open.
    if (_context == nullptr) _context = OpenAlContext::OpenLoopback(kLoopbackSampleRate);
    if (_context != nullptr) {
        Log::Message(std::string("Audio: ") + (_context->IsLoopback() ? "loopback" : "default") +
                     " device at " + std::to_string(_context->SampleRate()) + " Hz");
        _oneShots = std::make_unique<OneShotPool>(_context);
    } else {
        Log::Error("Audio: no OpenAL device could be opened; the game runs silent");
    }
    engine.GetResources().RegisterLoader<AudioClip>(AudioClip::FromFile, {".ogg", ".wav"});
}

// Defined here because the header only forward-declares OneShotPool, and its unique_ptr needs the
// full type to delete it.
AudioDevice::~AudioDevice() = default;

AudioDevice& AudioDevice::Current() {
    Engine& engine = Engine::Current();
    if (AudioDevice* device = engine.GetSystem<AudioDevice>()) return *device;
    return engine.AddSystem(std::make_unique<AudioDevice>(engine));
}

bool AudioDevice::IsLoopback() const {
    return _context != nullptr && _context->IsLoopback();
}

int AudioDevice::SampleRate() const {
    return _context != nullptr ? _context->SampleRate() : kLoopbackSampleRate;
}

void AudioDevice::SetMasterGain(float gain) {
    // Stored before the context check, so MasterGain reports the value set even when nothing
    // opened.
    _masterGain = std::max(gain, 0.0f);
    if (_context == nullptr) return;
    const ContextScope scope(*_context);
    alListenerf(AL_GAIN, _masterGain);
    CheckAlError("setting the master gain");
}

void AudioDevice::SetHeard(bool heard) {
    if (_context != nullptr) _context->SetHeard(heard);
}

bool AudioDevice::Heard() const {
    return _context != nullptr && _context->Heard();
}

std::int64_t AudioDevice::MixedFrames() const {
    return _context != nullptr ? _context->MixedFrames() : 0;
}

std::int64_t AudioDevice::DecodedStreamFrames() const {
    return _context != nullptr ? _context->DecodedStreamFrames() : 0;
}

std::vector<float> AudioDevice::RenderSamples(int frames) {
    if (!IsLoopback()) {
        Log::Error("Audio: samples can only be rendered on the loopback device");
        return {};
    }
    if (frames <= 0) return {};
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    _context->RenderFloat(samples.data(), frames);
    return samples;
}

void AudioDevice::AfterFrame() {
    if (_oneShots != nullptr) _oneShots->ReleaseFinished();
}

void AudioDevice::EndFrame() {
    // IsLoopback must be tested before Heard: it is false for a null context, which guards the
    // uses of _context below.
    if (!_autoRender || !IsLoopback() || !_context->Heard()) return;
    // Carries the fraction over so that rounding down loses no time: at 44100 Hz a frame of 0.0125
    // s is worth 551.25 sample frames, so 551 are mixed and 0.25 waits; every fourth such frame
    // mixes 552.
    _pendingFrames += static_cast<double>(_engine.GetTime().realDeltaTime) * _context->SampleRate();
    auto frames = static_cast<int>(std::floor(_pendingFrames));
    _pendingFrames -= frames;
    // Sized for the largest chunk and overwritten by each one, so a long frame needs no more
    // memory: 10000 frames are mixed as 4096, 4096 and 1808.
    _scratch.resize(static_cast<std::size_t>(std::min(frames, kRenderChunkFrames)) * 2);
    while (frames > 0) {
        const int chunk = std::min(frames, kRenderChunkFrames);
        _context->RenderFloat(_scratch.data(), chunk);
        frames -= chunk;
    }
}

}  // namespace platform
