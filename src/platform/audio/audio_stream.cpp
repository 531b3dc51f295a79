/*
 * Keeps a small ring of OpenAL buffers filled from a sound file so that a long track plays without
 * being decoded whole. Play empties the queue, rewinds and fills the buffers; Update then takes
 * off each finished one, refills it and queues it at the back. The list of start frames is kept in
 * step with the OpenAL queue, which lets Time turn an offset within the queue into a position in
 * the file.
 */
#include "platform/audio/audio_stream.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/audio/openal_context.h"
#include "platform/log/log.h"

namespace platform {

AudioStream::AudioStream(std::shared_ptr<OpenAlContext> context, std::uint32_t source, const AudioClip& clip)
    : _context(std::move(context)),
      _source(source),
      _name(clip.StreamFile().string()),
      _reader(clip.StreamFile(), &_openError) {
    if (!_reader.IsOpen()) {
        Log::Error("Could not stream audio clip '" + _name + "': " + _openError);
        return;
    }
    if (_context == nullptr || _source == 0) return;
    const ContextScope scope(*_context);
    // Clears any older error, so that the check below reports on alGenBuffers alone.
    alGetError();
    alGenBuffers(kBlocks, _buffers.data());
    if (!CheckAlError("alGenBuffers for a stream")) _buffers.fill(0);
}

AudioStream::~AudioStream() {
    if (_buffers[0] == 0) return;
    const ContextScope scope(*_context);
    // OpenAL refuses to delete buffers that are still queued on a source, so they come off first.
    UnqueueAll();
    alDeleteBuffers(kBlocks, _buffers.data());
    CheckAlError("alDeleteBuffers of a stream");
}

bool AudioStream::Fill(std::uint32_t buffer) {
    if (_ended) return false;
    std::int64_t read = ReadBlock();
    // Rewinds only if something was read since the start; a file that yields no frames therefore
    // ends instead of looping over nothing.
    if (read == 0 && _looping && _readFrame > 0 && _reader.Rewind()) {
        _readFrame = 0;
        read = ReadBlock();
    }
    if (read == 0) {
        _ended = true;
        return false;
    }
    const ALenum format = _reader.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, _samples.data(),
                 static_cast<ALsizei>(_samples.size() * sizeof(std::int16_t)), _reader.SampleRate());
    const ALuint name = buffer;
    alSourceQueueBuffers(_source, 1, &name);
    if (!CheckAlError("queueing a streamed block")) return false;
    // Records the block's start before moving on, and only once it is queued: full blocks start at
    // 0, 8192, 16384 and so on.
    _queuedStarts.push_back(_readFrame);
    _readFrame += read;
    return true;
}

std::int64_t AudioStream::ReadBlock() {
    if (_context->Heard()) {
        const std::int64_t read = _reader.Read(kBlockFrames, _samples);
        _context->CountDecodedStreamFrames(read);
        return read;
    }
    // Nobody hears it: a block of silence as long as the decoded one would be, so the source
    // plays, loops and ends as it would.
    const std::int64_t left = _reader.Frames() > 0 ? _reader.Frames() - _readFrame : kBlockFrames;
    // With 20000 frames in the file the silent blocks are 8192, 8192 and 3616 frames, then 0,
    // which Fill treats as the end.
    const std::int64_t read = std::clamp<std::int64_t>(left, 0, kBlockFrames);
    _samples.assign(static_cast<std::size_t>(read * _reader.Channels()), 0);
    return read;
}

void AudioStream::UnqueueAll() {
    // The source must be stopped first: OpenAL rejects changing the buffer of a playing or paused
    // one.
    alSourceStop(_source);
    alSourcei(_source, AL_BUFFER, 0);  // unqueues every buffer, played or not
    CheckAlError("unqueueing a stream");
    _queuedStarts.clear();
}

void AudioStream::Play() {
    if (!Valid()) return;
    UnqueueAll();
    _reader.Rewind();
    _readFrame = 0;
    _ended = false;
    // A short file fills fewer buffers: 20000 frames take three when not looping, and the fourth
    // stays unused.
    for (const std::uint32_t buffer : _buffers) {
        if (!Fill(buffer)) break;
    }
    _playing = !_queuedStarts.empty();
    if (_playing) alSourcePlay(_source);
    CheckAlError("playing a stream");
}

void AudioStream::Stop() {
    if (!Valid()) return;
    UnqueueAll();
    _playing = false;
}

void AudioStream::Update() {
    if (!Valid() || !_playing) return;
    ALint processed = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(_source, 1, &buffer);
        // Finished buffers leave from the front of the queue, so the oldest start goes with them;
        // Fill appends the new one at the back, or nothing once the file has ended.
        if (!_queuedStarts.empty()) _queuedStarts.erase(_queuedStarts.begin());
        Fill(buffer);
    }
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    // A paused source has a state of its own, so Update does not set it going again.
    if (state == AL_STOPPED) {
        if (_queuedStarts.empty()) {
            _playing = false;  // played to the end
        } else {
            alSourcePlay(_source);  // ran dry in a long frame: go on from what is queued
        }
    }
    CheckAlError("refilling a stream");
}

float AudioStream::Time() const {
    if (!_playing || _queuedStarts.empty() || _reader.SampleRate() <= 0) return 0.0f;
    ALint offset = 0;
    alGetSourcei(_source, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the start of the oldest queued block and may run past the loop point:
    // in a 20000-frame file, a block starting at 16384 with an offset of 5000 gives 21384, which
    // wraps to frame 1384.
    std::int64_t frame = _queuedStarts.front() + offset;
    if (_reader.Frames() > 0) frame %= _reader.Frames();
    return static_cast<float>(frame) / static_cast<float>(_reader.SampleRate());
}

}  // namespace platform
