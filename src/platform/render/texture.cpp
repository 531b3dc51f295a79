#include "platform/render/texture.h"

#include <SDL.h>

namespace platform {

Texture::Texture(SDL_Texture* texture, int width, int height) : _texture(texture), _width(width), _height(height) {}

Texture::~Texture() {
    if (_texture != nullptr) SDL_DestroyTexture(_texture);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (renderer == nullptr || surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_shared<Texture>(texture, surface->w, surface->h);
}

}  // namespace platform
