#include "platform/render/texture.h"

#include <SDL.h>

namespace platform {

Texture::Texture(SDL_Texture* texture, int width, int height)
    : _texture(texture), _width(width), _height(height) {}

Texture::Texture(Source source, int width, int height)
    : _source(std::move(source)), _width(width), _height(height) {}

Texture::~Texture() {
    if (_texture != nullptr) SDL_DestroyTexture(_texture);
}

SDL_Texture* Texture::Native() const {
    if (_texture == nullptr && _source) {
        const Source source = std::move(_source);
        _source = nullptr;
        _texture = source();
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
