/*
 * Turns sound files into interleaved 16-bit samples through libsndfile, either whole or a block at
 * a time. Both paths check the file before opening it, accept only one or two channels with a
 * positive rate, then read floats and pass each through the same clipping conversion. The block
 * reader keeps its file open between calls, so successive reads continue where the last one ended
 * until a rewind. Failures while opening come back as text in the caller's error string, which
 * must not be null.
 */
#include "platform/audio/audio_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/storage/atomic_file.h"

namespace platform {

namespace {
struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;
}  // namespace

// Scales by 32767 on both sides, so the result is symmetric and -32768 never occurs: 1.0 gives
// 32767, -1.0 gives -32767, 0.5 gives 16384 (16383.5 rounded away from zero), and 1.7 is clipped
// to 32767.
std::int16_t ToSample16(float value) {
    const float clipped = std::clamp(value, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
}

std::optional<DecodedAudio> DecodeAudioFile(const std::filesystem::path& file, std::string* error) {
    // The decoder opens the file by path itself: refuse a FIFO, a device or an oversized file first.
    if (!IsReadableRegularFile(file, kContentFileMaxBytes, error)) return std::nullopt;
    SF_INFO info{};
    const SndfileHandle handle(sf_open(file.c_str(), SFM_READ, &info));
    // A failed open leaves no handle to ask, so the reason comes from libsndfile's global error,
    // read with a null handle.
    if (handle == nullptr) {
        *error = sf_strerror(nullptr);
        return std::nullopt;
    }
    if (info.channels < 1 || info.channels > 2) {
        *error = std::to_string(info.channels) + " channels; only mono and stereo clips play";
        return std::nullopt;
    }
    if (info.samplerate <= 0) {
        *error = "no sample rate";
        return std::nullopt;
    }
    // Read as float and clip here: without clipping turned on, libsndfile's float-to-integer
    // conversion overflows on decoded peaks above full scale.
    std::vector<float> floats(static_cast<std::size_t>(info.frames) *
                              static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_float(handle.get(), floats.data(), info.frames);
    // Zero frames count as a failure only when the header promised some; a file that declares none
    // decodes to an empty result.
    if (read < 0 || (read == 0 && info.frames > 0)) {
        *error = sf_strerror(handle.get());
        return std::nullopt;
    }
    // Keeps only what was really decoded: a stereo file declaring 1000 frames that yields 600 ends
    // up with 1200 samples, not a silent tail.
    floats.resize(static_cast<std::size_t>(read) * static_cast<std::size_t>(info.channels));
    DecodedAudio decoded;
    decoded.Channels = info.channels;
    decoded.SampleRate = info.samplerate;
    decoded.Samples.resize(floats.size());
    std::transform(floats.begin(), floats.end(), decoded.Samples.begin(), ToSample16);
    return decoded;
}

AudioFileReader::AudioFileReader(const std::filesystem::path& file, std::string* error) {
    // As DecodeAudioFile: refuse a FIFO, a device or an oversized file before the decoder opens it.
    if (!IsReadableRegularFile(file, kContentFileMaxBytes, error)) return;
    SF_INFO info{};
    SndfileHandle handle(sf_open(file.c_str(), SFM_READ, &info));
    if (handle == nullptr) {
        *error = sf_strerror(nullptr);
        return;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        *error = std::to_string(info.channels) + " channels at " + std::to_string(info.samplerate) +
                 " Hz; only mono and stereo files with a rate play";
        return;
    }
    _channels = info.channels;
    _sampleRate = info.samplerate;
    _frames = info.frames;
    // Ownership passes to the raw pointer last, so IsOpen turns true only after every check; on
    // the earlier returns the handle closes the file itself.
    _file = handle.release();
}

AudioFileReader::~AudioFileReader() {
    if (_file != nullptr) sf_close(static_cast<SNDFILE*>(_file));
}

std::int64_t AudioFileReader::Read(std::int64_t frames, std::vector<std::int16_t>& out) {
    // Cleared first so that each early return leaves no samples of the previous block behind.
    out.clear();
    if (_file == nullptr || frames <= 0) return 0;
    _block.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(_channels));
    // As in DecodeAudioFile: read floats and clip here, never libsndfile's overflowing conversion.
    const sf_count_t read = sf_readf_float(static_cast<SNDFILE*>(_file), _block.data(), frames);
    if (read <= 0) return 0;
    out.resize(static_cast<std::size_t>(read) * static_cast<std::size_t>(_channels));
    // Converts only the part just read, since the block keeps its requested size: 100 stereo
    // frames out of 8192 convert 200 floats of 16384.
    std::transform(_block.begin(), _block.begin() + static_cast<std::ptrdiff_t>(out.size()), out.begin(), ToSample16);
    return read;
}

bool AudioFileReader::Rewind() {
    // sf_seek returns the new position, or -1 on failure, so success here is exactly 0.
    return _file != nullptr && sf_seek(static_cast<SNDFILE*>(_file), 0, SEEK_SET) == 0;
}

}  // namespace platform
