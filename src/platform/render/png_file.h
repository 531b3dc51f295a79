#pragma once

#include <cstdint>
#include <filesystem>

namespace platform {

/// Writes RGBA pixels (rows top first, 4 bytes a pixel) as a PNG file, making its folder when
/// missing; false, with a logged error, when it cannot. Safe to call from any thread.
bool WritePng(const std::filesystem::path& file, const std::uint8_t* rgba, int width, int height);

}  // namespace platform
