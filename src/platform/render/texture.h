#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/render/alpha_rows.h"

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

// A GPU texture owned by the renderer that made it. Not copyable: share it with std::shared_ptr.
//
// A texture may be made from a source that prepares its pixels on demand: nothing is rasterised
// or uploaded until the texture is first drawn (or Prepare is called), so what is loaded but never
// drawn costs no pixels. The source runs once; it is dropped after, with whatever it held.
class Texture {
public:
    /// What a source makes: the native texture (nullptr when it cannot; it is then not retried)
    /// and, when it knows them, the picture's rows that show and hide.
    struct Made {
        SDL_Texture* texture = nullptr;
        std::optional<AlphaRows> rows;
    };
    /// Makes the native texture when first needed.
    using Source = std::function<Made()>;

    Texture(SDL_Texture* texture, int width, int height);
    /// A texture of width × height pixels that its source makes on first use.
    Texture(Source source, int width, int height);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    /// A texture of the surface's pixels (the surface stays the caller's); nullptr on failure.
    static std::shared_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

    /// The native texture, made now if it was not yet; nullptr when it could not be made.
    SDL_Texture* Native() const;
    /// Makes the native texture now (while a scene loads) instead of at its first draw.
    void Prepare() const { Native(); }
    /// True once the native texture exists.
    bool Prepared() const { return _texture != nullptr; }
    int Width() const { return _width; }    ///< pixels
    int Height() const { return _height; }  ///< pixels
    /// The rows that show and hide, once prepared from pixels the preparer measured; none for a
    /// picture whose pixels were not looked at (drawn blended, as a whole).
    const std::optional<AlphaRows>& Rows() const { return _rows; }
    /// Tells textures apart over the process's life, even when one is freed and another made at
    /// its address (a frame that shows another picture is another frame).
    std::uint64_t Serial() const { return _serial; }

private:
    mutable SDL_Texture* _texture = nullptr;
    mutable Source _source;  // empty once it ran
    mutable std::optional<AlphaRows> _rows;
    int _width;
    int _height;
    std::uint64_t _serial;
};

}  // namespace platform
