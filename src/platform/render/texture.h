#pragma once

#include <functional>
#include <memory>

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
    /// Makes the native texture when first needed; nullptr when it cannot (it is then not retried).
    using Source = std::function<SDL_Texture*()>;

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

private:
    mutable SDL_Texture* _texture = nullptr;
    mutable Source _source;  // empty once it ran
    int _width;
    int _height;
};

}  // namespace platform
