/*
 * Wraps the caller's pixels in a temporary SDL surface and saves that as a PNG; the pixel buffer
 * stays the caller's.
 */
#include "platform/render/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/log/log.h"

namespace platform {

bool WritePng(const std::filesystem::path& file, const std::uint8_t* rgba, int width, int height) {
    // SDL only reads the pixels here; the surface borrows them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) return false;
    std::error_code ec;
    // The error code keeps a folder failure from throwing; if the folder is still missing, the
    // save below fails and reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) Log::Error("The picture could not be saved to " + file.string());
    return saved;
}

}  // namespace platform
