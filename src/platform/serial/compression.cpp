/*
 * Wraps zlib's one-shot calls around buffers sized in advance. The stream does not record its
 * inflated size, so the caller must supply it to Inflate.
 */
#include "platform/serial/compression.h"

#include <zlib.h>

namespace platform {

std::vector<std::uint8_t> Compression::Deflate(std::span<const std::uint8_t> bytes) {
    // The worst-case size, enough even for incompressible input; compress2 then sets length to the
    // bytes really written.
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> out(length);
    if (compress2(out.data(), &length, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK) {
        return {};
    }
    out.resize(length);
    return out;
}

std::optional<std::vector<std::uint8_t>> Compression::Inflate(std::span<const std::uint8_t> deflated, std::size_t size,
                                                              std::size_t maxSize) {
    // Checked before the allocation, so an excessive size costs no memory.
    if (size > maxSize || deflated.empty()) return std::nullopt;
    std::vector<std::uint8_t> out(size);
    uLongf length = static_cast<uLongf>(size);
    // uncompress checks the stream's own checksum; a larger stream than `size` is Z_BUF_ERROR.
    if (uncompress(out.data(), &length, deflated.data(), static_cast<uLong>(deflated.size())) != Z_OK) {
        return std::nullopt;
    }
    // A stream that inflates to fewer bytes still returns Z_OK, so 10 bytes where 12 were expected
    // are caught here.
    if (length != size) return std::nullopt;
    return out;
}

}  // namespace platform
