#pragma once

#include <memory>

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

// A GPU texture owned by the renderer that made it. Not copyable: share it with std::shared_ptr.
class Texture {
public:
    Texture(SDL_Texture* texture, int width, int height);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    /// A texture of the surface's pixels (the surface stays the caller's); nullptr on failure.
    static std::shared_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

    SDL_Texture* Native() const { return _texture; }
    int Width() const { return _width; }    ///< pixels
    int Height() const { return _height; }  ///< pixels

private:
    SDL_Texture* _texture;
    int _width;
    int _height;
};

}  // namespace platform
