/*
 * Wraps one OpenAL source: the constructor creates and centres it, the setters and transport calls
 * act on it, and the destructor removes it. A source name of 0 turns the calls into no-ops that
 * report neither playing nor paused. Only construction and destruction switch to the voice's own
 * context; the other methods act on the current one, so that must be the voice's context when they
 * are called.
 */
#include "platform/audio/openal_voice.h"

#include <AL/alext.h>

#include "platform/audio/openal_context.h"

namespace platform {

OpenAlVoice::OpenAlVoice(std::shared_ptr<OpenAlContext> context) : _context(std::move(context)) {
    if (_context == nullptr) return;
    const ContextScope scope(*_context);
    // Drops any older error, so the check below judges only alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (!CheckAlError("alGenSources")) return;
    // Set only after success, so the destructor never deletes a source that was not made. A
    // failure in the setup below is logged but leaves the voice valid.
    _source = source;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    if (_context->DirectChannels()) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    CheckAlError("setting up a source");
}

OpenAlVoice::~OpenAlVoice() {
    if (_source == 0) return;
    const ContextScope scope(*_context);
    const ALuint source = _source;
    alSourceStop(source);
    // Detaching lets the buffer be deleted afterwards by whoever owns it.
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    CheckAlError("alDeleteSources");
}

void OpenAlVoice::SetBuffer(std::uint32_t buffer) {
    if (_source == 0) return;
    alSourceStop(_source);
    alSourcei(_source, AL_BUFFER, static_cast<ALint>(buffer));
    CheckAlError("attaching a clip to a source");
}

void OpenAlVoice::SetGain(float gain) {
    if (_source == 0) return;
    alSourcef(_source, AL_GAIN, gain);
    CheckAlError("setting a source's volume");
}

void OpenAlVoice::SetPitch(float pitch) {
    if (_source == 0) return;
    alSourcef(_source, AL_PITCH, pitch);
    CheckAlError("setting a source's pitch");
}

void OpenAlVoice::SetLooping(bool looping) {
    if (_source == 0) return;
    alSourcei(_source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    CheckAlError("setting a source's looping");
}

void OpenAlVoice::Play() {
    if (_source == 0) return;
    // Playing a paused source would continue from where it was held; rewinding first makes it
    // start from the beginning.
    alSourceRewind(_source);
    alSourcePlay(_source);
    CheckAlError("alSourcePlay");
}

void OpenAlVoice::Stop() {
    if (_source == 0) return;
    alSourceStop(_source);
    CheckAlError("alSourceStop");
}

void OpenAlVoice::Pause() {
    if (_source == 0 || !IsPlaying()) return;
    alSourcePause(_source);
    CheckAlError("alSourcePause");
}

void OpenAlVoice::Resume() {
    // alSourcePlay restarts a stopped source from the beginning, so only a paused one may pass; a
    // clip that has ended stays ended.
    if (_source == 0 || !IsPaused()) return;
    alSourcePlay(_source);
    CheckAlError("alSourcePlay");
}

namespace {
ALint State(ALuint source) {
    // The initial value is also the answer for source 0, so an invalid voice counts as stopped.
    ALint state = AL_STOPPED;
    if (source != 0) alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}
}  // namespace

bool OpenAlVoice::IsPlaying() const {
    return State(_source) == AL_PLAYING;
}

bool OpenAlVoice::IsPaused() const {
    return State(_source) == AL_PAUSED;
}

float OpenAlVoice::Offset() const {
    ALfloat seconds = 0.0f;
    if (_source != 0) alGetSourcef(_source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

}  // namespace platform
