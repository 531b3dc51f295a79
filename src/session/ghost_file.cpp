/*
 * Turns a GhostRun into a compact file and back. Save checks the run, Encode quantises and
 * difference-codes it channel by channel and deflates the result, and the bytes are written
 * atomically. Load goes the other way and hands the bytes to Decode, which returns a run only
 * after the header, the lengths and each sample have passed their checks. Channel and Steps are
 * shared by both directions, so the order and scale of the stored values cannot drift apart.
 */
#include "session/ghost_file.h"

#include <cmath>
#include <limits>
#include <system_error>

#include "platform/log/log.h"
#include "platform/serial/compression.h"
#include "platform/storage/atomic_file.h"

namespace rr {

namespace {
constexpr char kMagic[4] = {'R', 'R', 'G', 'H'};
constexpr float kPositionSteps = 500.0f;  // per world unit
constexpr float kAngleSteps = 20.0f;      // per degree
// Bounds a stored value to about 2.2 billion world units (2^40 / 500). This leaves ample room in
// 64 bits for the differences and sums built from such values.
constexpr std::int64_t kMaxQuantised = std::int64_t{1} << 40;
// Also keeps an id well within the single length byte that Writer::Text writes.
constexpr std::size_t kMaxIdLength = 64;
constexpr int kBodyChannels = 3;

bool ValidId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    for (const char c : id) {
        // Explicit ranges keep the answer independent of the locale. Dots and slashes fail, so an
        // id cannot climb out of the ghosts folder.
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!allowed) return false;
    }
    return true;
}

class Writer {
public:
    void U8(std::uint8_t v) { bytes.push_back(v); }
    void U16(std::uint16_t v) { Little(v, 2); }
    void U32(std::uint32_t v) { Little(v, 4); }
    void I32(std::int32_t v) { Little(static_cast<std::uint32_t>(v), 4); }
    // The length takes one byte, so the text must not exceed 255 bytes; Save passes ids of at most
    // 64.
    void Text(std::string_view s) {
        U8(static_cast<std::uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void Varint(std::int64_t signedValue) {
        // Zigzag folds the sign into the lowest bit so that small negative numbers stay short: 0,
        // -1, 1, -2 become 0, 1, 2, 3. The shift by 63 gives all ones for a negative value and
        // zero otherwise.
        auto v = (static_cast<std::uint64_t>(signedValue) << 1) ^ static_cast<std::uint64_t>(signedValue >> 63);
        // Seven bits go out per byte, lowest first, with the top bit set while more follow. The
        // value 300 is zigzagged to 600 and written as 0xD8 0x04.
        while (v >= 0x80) {
            bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    std::vector<std::uint8_t> bytes;

private:
    void Little(std::uint32_t v, int count) {
        for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
};

// Reads within the bytes it is given; every read fails (and stays failed) past the end.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}
    bool Ok() const { return _ok; }
    std::size_t Left() const { return _bytes.size() - _at; }
    std::span<const std::uint8_t> Rest() const { return _bytes.subspan(_at); }
    // A failed read gives 0 and leaves the position alone, so a caller can read a row of fields
    // and test Ok() once at the end. The count must be at most 4.
    std::uint32_t Little(int count) {
        if (!Need(static_cast<std::size_t>(count))) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < count; ++i) v |= static_cast<std::uint32_t>(_bytes[_at++]) << (8 * i);
        return v;
    }
    std::string Text() {
        const std::size_t length = Little(1);
        if (!Need(length)) return {};
        std::string s(reinterpret_cast<const char*>(_bytes.data() + _at), length);
        _at += length;
        return s;
    }
    std::int64_t Varint() {
        std::uint64_t v = 0;
        // Ten bytes are enough for 64 bits. If the tenth still asks for more, the loop runs out
        // and the reader is marked as failed.
        for (int shift = 0; shift < 64; shift += 7) {
            if (!Need(1)) return 0;
            const std::uint8_t byte = _bytes[_at++];
            v |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            // Undoes the zigzag: 5 gives 2 ^ -1 = -3, and 6 gives 3 ^ 0 = 3.
            if ((byte & 0x80) == 0) return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
        }
        _ok = false;
        return 0;
    }

private:
    bool Need(std::size_t count) {
        // Comparing with the bytes left, rather than adding to the position, cannot overflow
        // however large the count is.
        if (!_ok || count > Left()) _ok = false;
        return _ok;
    }
    std::span<const std::uint8_t> _bytes;
    std::size_t _at = 0;
    bool _ok = true;
};

// Returns a reference so that Encode can read and Decode can write through the same mapping. The
// numbering is part of the file format, and a wheel channel needs WheelAngles to be sized
// beforehand.
float& Channel(GhostPose& pose, int channel) {
    if (channel == 0) return pose.Position.x;
    if (channel == 1) return pose.Position.y;
    if (channel == 2) return pose.Angle;
    return pose.WheelAngles[static_cast<std::size_t>(channel - kBodyChannels)];
}

float Steps(int channel) { return channel < 2 ? kPositionSteps : kAngleSteps; }

std::int64_t Quantise(float value, float steps) {
    // An angle of 12.34 becomes 246.8, is rounded to 247 and reads back as 12.35. The clamp comes
    // before the cast because converting a double beyond the integer's range is undefined.
    const double scaled = std::round(static_cast<double>(value) * steps);
    return static_cast<std::int64_t>(std::clamp(scaled, -static_cast<double>(kMaxQuantised),
                                                static_cast<double>(kMaxQuantised)));
}

std::optional<GhostRun> Refuse(std::string* error, std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
}
}  // namespace

std::optional<std::filesystem::path> GhostFile::PathFor(const std::filesystem::path& dataDirectory,
                                                        std::string_view levelId, std::string_view carId) {
    if (!ValidId(levelId) || !ValidId(carId)) return std::nullopt;
    return dataDirectory / "ghosts" / (std::string(levelId) + "__" + std::string(carId) + ".ghost");
}

std::vector<std::uint8_t> GhostFile::Encode(const GhostRun& run) {
    const int channels = kBodyChannels + run.WheelCount;
    Writer samples;
    for (int channel = 0; channel < channels; ++channel) {
        std::int64_t previous = 0;
        std::int64_t previousDelta = 0;
        for (std::size_t i = 0; i < run.Samples.size(); ++i) {
            GhostPose pose = run.Samples[i];
            // Works on a copy, padding missing wheel angles with zero, so each channel holds
            // exactly one value per sample.
            pose.WheelAngles.resize(static_cast<std::size_t>(run.WheelCount), 0.0f);
            const std::int64_t value = Quantise(Channel(pose, channel), Steps(channel));
            const std::int64_t delta = value - previous;
            // The values 100, 103, 107, 111 are written as 100, 3, 1, 0. At the second sample
            // previousDelta still holds the first value itself, which is why the plain difference
            // is written there.
            samples.Varint(i == 0 ? value : i == 1 ? delta : delta - previousDelta);
            previous = value;
            previousDelta = delta;
        }
    }
    // Deflating comes before the header is built because the header states both lengths.
    const std::vector<std::uint8_t> deflated = platform::Compression::Deflate(samples.bytes);
    Writer file;
    file.bytes.insert(file.bytes.end(), std::begin(kMagic), std::end(kMagic));
    file.U16(kVersion);
    file.Text(run.LevelId);
    file.Text(run.CarId);
    file.I32(run.Distance);
    file.U8(static_cast<std::uint8_t>(run.WheelCount));
    file.U32(static_cast<std::uint32_t>(run.Samples.size()));
    file.U32(static_cast<std::uint32_t>(samples.bytes.size()));
    file.U32(static_cast<std::uint32_t>(deflated.size()));
    file.bytes.insert(file.bytes.end(), deflated.begin(), deflated.end());
    return file.bytes;
}

std::optional<GhostRun> GhostFile::Decode(const std::vector<std::uint8_t>& bytes, std::string_view levelId,
                                          std::string_view carId, std::string* error) {
    Reader in(bytes);
    // The size test comes first, since the comparison reads four bytes.
    if (bytes.size() < 4 || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin())) {
        return Refuse(error, "not a ghost file");
    }
    in.Little(4);
    const std::uint32_t version = in.Little(2);
    // The version is judged before the rest because another version may lay out its fields
    // differently. A file cut off before this point falls through to the header check below.
    if (in.Ok() && version != kVersion) return Refuse(error, "version " + std::to_string(version) + " is not known");
    GhostRun run;
    run.LevelId = in.Text();
    run.CarId = in.Text();
    run.Distance = static_cast<std::int32_t>(in.Little(4));
    run.WheelCount = static_cast<int>(in.Little(1));
    const std::uint32_t sampleCount = in.Little(4);
    const std::uint32_t encodedLength = in.Little(4);
    const std::uint32_t deflatedLength = in.Little(4);
    if (!in.Ok()) return Refuse(error, "the header is cut short");
    if (run.LevelId != levelId || run.CarId != carId) {
        return Refuse(error, "it belongs to " + run.LevelId + " with " + run.CarId);
    }
    const int channels = kBodyChannels + run.WheelCount;
    // A varint takes at most ten bytes, so one sample without wheels can need no more than 1 * 3 *
    // 10 = 30. These bounds must hold before inflating and before the samples are allocated, as
    // both sizes come from the file.
    if (run.Distance < 0 || run.WheelCount > kMaxWheels || sampleCount == 0 || sampleCount > kMaxSamples ||
        encodedLength > static_cast<std::uint64_t>(sampleCount) * static_cast<std::uint64_t>(channels) * 10u) {
        return Refuse(error, "a header field is out of range");
    }
    if (deflatedLength != in.Left()) return Refuse(error, "the sample data is not as long as the header says");
    const auto encoded = platform::Compression::Inflate(in.Rest(), encodedLength, encodedLength);
    if (!encoded) return Refuse(error, "the sample data is damaged");
    Reader samples(*encoded);
    // The wheel angles get their full size here because Channel indexes into them.
    run.Samples.assign(sampleCount, GhostPose{{}, 0.0f, std::vector<float>(static_cast<std::size_t>(run.WheelCount))});
    for (int channel = 0; channel < channels; ++channel) {
        std::int64_t value = 0;
        std::int64_t delta = 0;
        for (std::uint32_t i = 0; i < sampleCount; ++i) {
            const std::int64_t read = samples.Varint();
            // Bounding the number before it is added keeps the sums below from overflowing. A read
            // past the end gives 0, passes here and is caught by Ok() further down.
            if (std::llabs(read) > 4 * kMaxQuantised) return Refuse(error, "a sample is out of range");
            if (i == 0) {
                value = read;
            } else {
                // Rebuilds the running difference: 100, 3, 1, 0 gives differences 3, 4, 4 and
                // values 100, 103, 107, 111.
                delta = i == 1 ? read : delta + read;
                value += delta;
            }
            if (!samples.Ok() || std::llabs(value) > kMaxQuantised || std::llabs(delta) > kMaxQuantised) {
                return Refuse(error, "a sample is out of range");
            }
            Channel(run.Samples[i], channel) = static_cast<float>(static_cast<double>(value) / Steps(channel));
        }
    }
    if (samples.Left() != 0) return Refuse(error, "the sample data has bytes left over");
    return run;
}

std::optional<GhostRun> GhostFile::Load(const std::filesystem::path& dataDirectory, std::string_view levelId,
                                        std::string_view carId) {
    const std::optional<std::filesystem::path> file = PathFor(dataDirectory, levelId, carId);
    if (!file) return std::nullopt;
    std::error_code ec;
    // Having no ghost yet is normal and is not logged. With the error code, a failed lookup counts
    // as no file instead of throwing.
    if (!std::filesystem::exists(*file, ec)) return std::nullopt;
    const auto ignore = [&](const std::string& reason) -> std::optional<GhostRun> {
        platform::Log::Message("Ghost file '" + file->string() + "' ignored: " + reason);
        return std::nullopt;
    };
    std::string unreadable;
    if (!platform::IsReadableRegularFile(*file, kMaxFileBytes, &unreadable)) return ignore(unreadable);
    const std::optional<std::string> text = platform::ReadFileText(*file, kMaxFileBytes);
    if (!text) return ignore("it could not be read");
    std::string error;
    std::optional<GhostRun> run = Decode(std::vector<std::uint8_t>(text->begin(), text->end()), levelId, carId, &error);
    if (!run) return ignore(error);
    return run;
}

std::optional<std::size_t> GhostFile::Save(const std::filesystem::path& dataDirectory, const GhostRun& run) {
    const std::optional<std::filesystem::path> file = PathFor(dataDirectory, run.LevelId, run.CarId);
    // The sample and wheel limits match those in Decode, so a run beyond them is not written only
    // to be refused later.
    if (!file || run.Samples.empty() || run.WheelCount < 0 || run.WheelCount > kMaxWheels ||
        run.Samples.size() > kMaxSamples) {
        return std::nullopt;
    }
    std::error_code ec;
    // The error code is not examined; a folder that could not be made shows up as a failed write
    // below.
    std::filesystem::create_directories(file->parent_path(), ec);
    const std::vector<std::uint8_t> bytes = Encode(run);
    std::string error;
    if (!platform::WriteFileAtomically(*file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                       &error)) {
        platform::Log::Error("The ghost could not be saved: " + error);
        return std::nullopt;
    }
    return bytes.size();
}

}  // namespace rr
