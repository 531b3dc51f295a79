#pragma once

// Internal to the platform's audio code: a streamed clip playing on one OpenAL source.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_decoder.h"

namespace platform {

class AudioClip;
class OpenAlContext;

// Decodes a streamed clip a block at a time into a few OpenAL buffers queued on a source, and
// refills each buffer the source has finished: about 0.75 s of sound is held decoded at any time,
// whatever the length of the track. Update must run every frame while it plays (a frame may take
// up to a third of a second, well inside what is queued). Looping rewinds the file at its end.
// Not copyable: it owns the buffers and the open file; it must go before its source does.
class AudioStream {
public:
    /// Frames in one block (0.19 s at 44.1 kHz); four blocks are queued.
    static constexpr int kBlockFrames = 8192;
    static constexpr int kBlocks = 4;

    /// Streams the clip's file onto the source (nothing plays until Play).
    AudioStream(std::shared_ptr<OpenAlContext> context, std::uint32_t source, const AudioClip& clip);
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;
    ~AudioStream();

    /// False when the file could not be opened or no buffers could be made (plays silence).
    bool Valid() const { return _reader.IsOpen() && _buffers[0] != 0; }
    /// Plays from the beginning.
    void Play();
    /// Stops and unqueues everything; Play starts over.
    void Stop();
    /// At the end of the file: start again (true) or stop.
    void SetLooping(bool looping) { _looping = looping; }
    /// Refills the blocks the source has played and restarts a source that ran dry.
    void Update();
    /// Position in the clip, seconds.
    float Time() const;

private:
    bool Fill(std::uint32_t buffer);  // false at the end of a non-looping file
    std::int64_t ReadBlock();         // the next block into _samples; its frames, 0 at the end
    void UnqueueAll();

    std::shared_ptr<OpenAlContext> _context;
    std::uint32_t _source;
    std::string _name;       // the file, for the log
    std::string _openError;  // why the file did not open
    AudioFileReader _reader;
    std::array<std::uint32_t, kBlocks> _buffers{};  // OpenAL buffer names
    std::vector<std::int64_t> _queuedStarts;        // clip frame of each queued buffer, in play order
    std::vector<std::int16_t> _samples;             // one decoded block, reused
    std::int64_t _readFrame = 0;                    // clip frame the next block begins at
    bool _looping = false;
    bool _playing = false;  // between Play and Stop or the end
    bool _ended = false;    // the whole file has been queued
};

}  // namespace platform
