#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// zlib's deflate, for compact binary files.
struct Compression {
    /// The bytes deflated at the best compression.
    static std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> bytes);
    /// The inflated bytes, which must come to exactly `size`; none for a damaged stream, another
    /// size, or a size over `maxSize`.
    static std::optional<std::vector<std::uint8_t>> Inflate(std::span<const std::uint8_t> deflated, std::size_t size,
                                                            std::size_t maxSize);
};

}  // namespace platform
