/*
 * Owns an SDL texture that is either handed in ready-made or made by a stored source on the first
 * call of Native, and destroys it with the object. Both constructors take a new serial from a
 * shared counter.
 */
#include "platform/render/texture.h"

#include <SDL.h>

namespace platform {

namespace {
std::uint64_t NextSerial() {
    static std::uint64_t last = 0;  // textures are made on the frame-loop thread only
    return ++last;
}
}  // namespace

Texture::Texture(SDL_Texture* texture, int width, int height)
    : _texture(texture), _width(width), _height(height), _serial(NextSerial()) {}

Texture::Texture(Source source, int width, int height)
    : _source(std::move(source)), _width(width), _height(height), _serial(NextSerial()) {}

Texture::~Texture() {
    if (_texture != nullptr) SDL_DestroyTexture(_texture);
}

SDL_Texture* Texture::Native() const {
    if (_texture == nullptr && _source) {
        // The source leaves the member before it runs, so it cannot run again even if it yields
        // null, and whatever it captured is released when this block ends.
        const Source source = std::move(_source);
        _source = nullptr;
        Made made = source();
        _texture = made.texture;
        _rows = made.rows;
    }
    return _texture;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (renderer == nullptr || surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_shared<Texture>(texture, surface->w, surface->h);
}

}  // namespace platform
