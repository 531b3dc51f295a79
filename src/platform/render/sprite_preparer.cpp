/*
 * Turns SVG text and encoded images into renderer textures on demand. SvgTexture and ImageTexture
 * only wrap their source in a callback handed to a Texture; when it runs, PrepareSvg goes through
 * the cache or the rasteriser, PrepareImage through the decoder, and both end in Upload, which
 * asks for the renderer. Between the steps the pixels travel as a RasterImage with tightly packed
 * RGBA rows. A step that fails returns an empty Made. The counters are plain integers, changed
 * without a lock.
 */
#include "platform/render/sprite_preparer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/log/log.h"
#include "platform/render/texture.h"

namespace platform {

namespace {
// The pixels of a surface as RGBA bytes, whatever its format; none when it cannot be converted.
std::optional<RasterImage> SurfacePixels(SDL_Surface* surface) {
    // Takes over the surface and frees it whether or not the conversion works. Null is accepted,
    // so a loader's result can be passed straight in.
    if (surface == nullptr) return std::nullopt;
    // SDL names packed formats from the highest bits down, so on a little-endian machine ABGR8888
    // lies in memory as R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) return std::nullopt;
    RasterImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(RasterImage::ByteSize(rgba->w, rgba->h));
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4u;
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width × 4, while RasterImage
    // rows have no gap between them.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            image.rgba.data() + row * static_cast<std::size_t>(y),
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(rgba->pitch) * y,
            row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}
}  // namespace

std::optional<RasterImage> RasteriseSvg(const std::string& text, int width, int height) {
    // SDL reads the text in place without copying it, so it must stay alive until the load is
    // done. The sized SVG loader leaves the stream open, hence the explicit close.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    std::optional<RasterImage> image = SurfacePixels(surface);
    if (!image || (image->width == width && image->height == height)) return image;
    // The rasteriser rounds the scaled size up on its own and may give a pixel more than asked:
    // the picture keeps the size it was asked for (and is cached under), cut or padded at the edge.
    RasterImage exact;
    exact.width = width;
    exact.height = height;
    // Zero bytes make any padding fully transparent. Asked for 150 × 90 and given 151 × 90, each
    // row copies 600 bytes and drops the last column; source and target offsets use their own
    // widths.
    exact.rgba.assign(RasterImage::ByteSize(width, height), 0);
    const std::size_t row = static_cast<std::size_t>(std::min(width, image->width)) * 4u;
    for (int y = 0; y < std::min(height, image->height); ++y) {
        std::memcpy(
            exact.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4u,
            image->rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image->width) * 4u,
            row);
    }
    return exact;
}

std::optional<std::pair<int, int>> PngSize(const std::string& encoded) {
    // The signature, then the IHDR chunk: length, type, width and height as big-endian words.
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Byte 24 is the end of the height word, so the fixed offsets read below stay inside the data.
    if (encoded.size() < 24 || std::memcmp(encoded.data(), kSignature, 8) != 0) return std::nullopt;
    if (encoded.compare(12, 4, "IHDR") != 0) return std::nullopt;
    auto word = [&](std::size_t at) {
        int value = 0;
        // The cast keeps bytes from 0x80 up from being sign-extended: 00 00 01 2C gives 300. A
        // word with its top bit set comes out negative and is refused below.
        for (std::size_t i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char>(encoded[at + i]);
        return value;
    };
    const int width = word(16);
    const int height = word(20);
    if (width <= 0 || height <= 0) return std::nullopt;
    return std::make_pair(width, height);
}

SpritePreparer::SpritePreparer(RendererSource renderer, std::filesystem::path cacheFolder)
    : _renderer(std::move(renderer)), _cache(std::move(cacheFolder)) {}

std::shared_ptr<Texture> SpritePreparer::SvgTexture(std::string name, std::string svgText, int width,
                                                    int height) {
    // The callback owns its copies of the name and text but holds this preparer by plain pointer.
    // The size is also given to the Texture, so it is known before any pixels exist.
    return std::make_shared<Texture>([this, name = std::move(name), text = std::move(svgText), width,
                                      height] { return PrepareSvg(name, text, width, height); },
                                     width, height);
}

std::shared_ptr<Texture> SpritePreparer::ImageTexture(std::string name, std::string encoded, int width,
                                                      int height) {
    return std::make_shared<Texture>(
        [this, name = std::move(name), encoded = std::move(encoded)] { return PrepareImage(name, encoded); },
        width, height);
}

Texture::Made SpritePreparer::PrepareSvg(const std::string& name, const std::string& text, int width,
                                         int height) {
    // The key comes from the text and not the name, so two sprites with identical text and size
    // share one entry.
    const std::uint64_t sourceHash = HashBytes(text.data(), text.size());
    if (std::optional<RasterImage> prepared = _cache.Find(sourceHash, width, height)) {
        ++_counts.fromCache;
        return Upload(name, *prepared);
    }
    std::optional<RasterImage> image = RasteriseSvg(text, width, height);
    // Counted before the result is checked, so a failed attempt is included.
    ++_counts.rasterised;
    if (!image) {
        Log::Error("Sprite " + name + " could not be rasterised: " + IMG_GetError());
        return {};
    }
    // Stored before the upload, so the work is kept for the next run even when there is no
    // renderer. The result is ignored because the pixels in memory are used either way.
    _cache.Store(sourceHash, *image);
    return Upload(name, *image);
}

Texture::Made SpritePreparer::PrepareImage(const std::string& name, const std::string& encoded) {
    SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    // The 1 makes SDL_image close the stream itself, on failure too, so there is no close here as
    // there is in RasteriseSvg.
    const std::optional<RasterImage> image = SurfacePixels(IMG_Load_RW(rw, 1));
    if (!image) {
        Log::Error("Sprite " + name + " could not be read: " + IMG_GetError());
        return {};
    }
    return Upload(name, *image);
}

Texture::Made SpritePreparer::Upload(const std::string& name, const RasterImage& image) {
    // An empty function would throw if called, so it counts as having no renderer; that case
    // returns without a log entry.
    SDL_Renderer* renderer = _renderer ? _renderer() : nullptr;
    if (renderer == nullptr) return {};
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    // A failed update still leaves a texture to destroy; the error text is read first, before
    // another SDL call can change it.
    if (texture == nullptr || SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4) != 0) {
        Log::Error("Sprite " + name + " could not become a texture: " + SDL_GetError());
        if (texture != nullptr) SDL_DestroyTexture(texture);
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++_counts.uploaded;
    // The handle passes to the caller in the Made. The alpha rows are measured here because this
    // is the last step that has the pixels.
    return {texture, MeasureAlphaRows(image.rgba.data(), image.width, image.height)};
}

}  // namespace platform
