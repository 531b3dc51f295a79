/*
 * Creates audio clips in two forms: samples uploaded to an OpenAL buffer, or a streamed clip that
 * keeps only its file path and format. FromFile and FromSamples both end in FromPcm, which does
 * the upload. LoadStreamed resolves a resource to a file and hands it to StreamFromFile, which
 * leaves the buffer at 0. Bad input or a failed step in these factories gives a null pointer, so
 * callers must check the result.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_decoder.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/openal_context.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/resources/resources.h"

namespace platform {

AudioClip::AudioClip(Key, std::shared_ptr<OpenAlContext> context, std::uint32_t buffer, std::int64_t frames,
                     int channels, int sampleRate)
    : _context(std::move(context)),
      _buffer(buffer),
      _frames(frames),
      _channels(channels),
      _sampleRate(sampleRate) {}

AudioClip::~AudioClip() {
    if (_buffer == 0 || _context == nullptr) return;  // a streamed clip owns no buffer
    // OpenAL calls act on the current context, so the clip's own context is selected before its
    // buffer is deleted. The clip holds a shared pointer to it, which keeps it alive until then.
    const ContextScope scope(*_context);
    const ALuint buffer = _buffer;
    alDeleteBuffers(1, &buffer);
    CheckAlError("alDeleteBuffers");
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    if (!Engine::Exists()) {
        Log::Error("Audio clip '" + std::string(resourcePath) + "' asked for with no engine running");
        return nullptr;
    }
    AudioDevice::Current();  // registers the clip loader with the resources
    return Engine::Current().GetResources().Load<AudioClip>(resourcePath);
}

std::shared_ptr<AudioClip> AudioClip::LoadStreamed(std::string_view resourcePath) {
    if (!Engine::Exists()) {
        Log::Error("Audio clip '" + std::string(resourcePath) + "' asked for with no engine running");
        return nullptr;
    }
    const std::optional<std::filesystem::path> file =
        Engine::Current().GetResources().Resolve(resourcePath, {".ogg", ".wav"});
    if (!file) {
        Log::Error("Missing streamed audio clip '" + std::string(resourcePath) + "'");
        return nullptr;
    }
    return StreamFromFile(*file);
}

// Opens the file just long enough to check it and read its length, channel count and rate; no
// samples are kept. Neither the engine nor an audio device is needed here, hence the null context
// passed to the clip.
std::shared_ptr<AudioClip> AudioClip::StreamFromFile(const std::filesystem::path& file) {
    std::string error;
    const AudioFileReader reader(file, &error);
    if (!reader.IsOpen()) {
        Log::Error("Could not read audio clip '" + file.string() + "': " + error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(Key{}, nullptr, 0, reader.Frames(), reader.Channels(), reader.SampleRate());
    clip->_streamFile = file;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file) {
    std::string error;
    const std::optional<DecodedAudio> decoded = DecodeAudioFile(file, &error);
    if (!decoded) {
        Log::Error("Could not decode audio clip '" + file.string() + "': " + error);
        return nullptr;
    }
    return FromPcm(decoded->Samples, decoded->Channels, decoded->SampleRate, file.string());
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(const std::vector<float>& mono, int sampleRate) {
    if (mono.empty() || sampleRate <= 0) {
        Log::Error("A generated audio clip needs samples and a positive rate (got " +
                   std::to_string(mono.size()) + " samples at " + std::to_string(sampleRate) + " Hz)");
        return nullptr;
    }
    // Sized in advance because std::transform writes into existing elements.
    std::vector<std::int16_t> samples(mono.size());
    std::transform(mono.begin(), mono.end(), samples.begin(), ToSample16);
    return FromPcm(samples, 1, sampleRate, "generated samples");
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(const std::vector<std::int16_t>& samples, int channels,
                                              int sampleRate, std::string_view origin) {
    if (!Engine::Exists()) {
        Log::Error("Audio clip from " + std::string(origin) + " made with no engine running");
        return nullptr;
    }
    std::shared_ptr<OpenAlContext> context = AudioDevice::Current().Context();
    if (context == nullptr) {
        Log::Error("Audio clip from " + std::string(origin) + " made with no audio device open");
        return nullptr;
    }
    const ContextScope scope(*context);
    // OpenAL keeps an error until it is read. Reading it here discards one left by earlier calls,
    // which the first check below would otherwise blame on this clip.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (!CheckAlError("alGenBuffers for " + std::string(origin))) return nullptr;
    const ALenum format = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes, so 1000 samples are passed as 2000. OpenAL copies the data, so the
    // caller's vector may be freed afterwards.
    alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
                 sampleRate);
    if (!CheckAlError("alBufferData for " + std::string(origin))) {
        // No clip owns the buffer yet, so no destructor would release it.
        alDeleteBuffers(1, &buffer);
        return nullptr;
    }
    // Channels are interleaved and a frame holds one sample for each: 88200 stereo samples make
    // 44100 frames.
    const auto frames = static_cast<std::int64_t>(samples.size()) / channels;
    // Moving the pointer leaves the context object where it is, now owned by the clip, so the
    // scope's reference to it stays valid until the function returns.
    return std::make_shared<AudioClip>(Key{}, std::move(context), buffer, frames, channels, sampleRate);
}

}  // namespace platform
