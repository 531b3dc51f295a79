#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/raster_image.h"
#include "platform/render/sprite_cache.h"
#include "platform/render/texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Makes the textures of sprite files, each only when it is first drawn: an SVG is taken from the
// prepared-sprite cache when its entry is sound, and rasterised (then stored) only when not; a PNG
// is decoded. The pixels are freed as soon as they are uploaded. Counts what it did, so a run can
// tell how much it rasterised. Owned by the graphics device; the textures must not outlive it.
class SpritePreparer {
public:
    /// What the preparer has done since it was made.
    struct Counts {
        int rasterised = 0;  ///< SVGs rasterised (cache misses)
        int fromCache = 0;   ///< SVGs taken from the cache
        int uploaded = 0;    ///< textures made on the renderer
    };

    /// The renderer textures are made on, asked for only when a texture is made (it may make the
    /// renderer then); nullptr when there is none.
    using RendererSource = std::function<SDL_Renderer*()>;

    /// Prepares onto the renderer the source gives, caching in this folder (empty: no cache).
    SpritePreparer(RendererSource renderer, std::filesystem::path cacheFolder);
    SpritePreparer(const SpritePreparer&) = delete;
    SpritePreparer& operator=(const SpritePreparer&) = delete;

    /// A texture of the SVG text at width × height pixels, made on first use; `name` is for the log.
    std::shared_ptr<Texture> SvgTexture(std::string name, std::string svgText, int width, int height);
    /// A texture of an encoded image (PNG) of width × height pixels, decoded on first use.
    std::shared_ptr<Texture> ImageTexture(std::string name, std::string encoded, int width, int height);

    const Counts& Done() const { return _counts; }
    const SpriteCache& Cache() const { return _cache; }

private:
    Texture::Made PrepareSvg(const std::string& name, const std::string& text, int width, int height);
    Texture::Made PrepareImage(const std::string& name, const std::string& encoded);
    Texture::Made Upload(const std::string& name, const RasterImage& image);

    RendererSource _renderer;
    SpriteCache _cache;
    Counts _counts;
};

/// Rasterises SVG text at width × height pixels; none when it cannot be read.
std::optional<RasterImage> RasteriseSvg(const std::string& text, int width, int height);

/// The pixel size from a PNG's header; none when the bytes are not a PNG.
std::optional<std::pair<int, int>> PngSize(const std::string& encoded);

}  // namespace platform
