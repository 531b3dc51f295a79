#include "platform/ui/draw_context.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/texture.h"

namespace platform::ui {

namespace {
SDL_Color ToSdl(Color c) {
    return {c.R8(), c.G8(), c.B8(), c.A8()};
}
}  // namespace

DrawContext::DrawContext(SDL_Renderer* renderer, FontLibrary& fonts, float scale, int screenHeight)
    : _renderer(renderer), _fonts(fonts), _scale(scale), _screenHeight(screenHeight) {}

DrawContext::~DrawContext() {
    if (!_clips.empty() && _renderer != nullptr) SDL_RenderSetClipRect(_renderer, nullptr);
}

void DrawContext::Quad(const Affine2& toCanvas, const Rect& local, const Texture* texture, const Rect& uv,
                       Color color, bool snap) {
    if (_renderer == nullptr || color.a <= 0.0f || local.width == 0.0f || local.height == 0.0f) return;
    const std::array<Vector2, 4> corners{
        Vector2{local.XMin(), local.YMax()}, Vector2{local.XMax(), local.YMax()},
        Vector2{local.XMax(), local.YMin()}, Vector2{local.XMin(), local.YMin()}};
    const float u0 = Clamp01(uv.x);
    const float v0 = Clamp01(uv.y);
    const float u1 = Clamp01(uv.x + uv.width);
    const float v1 = Clamp01(uv.y + uv.height);
    const std::array<Vector2, 4> coords{Vector2{u0, v0}, Vector2{u1, v0}, Vector2{u1, v1}, Vector2{u0, v1}};
    const SDL_Color sdlColor = ToSdl(color);
    std::array<SDL_Vertex, 4> vertices{};
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector2 p = toCanvas.Apply(corners[i]);
        vertices[i].position = {p.x * _scale, static_cast<float>(_screenHeight) - p.y * _scale};
        vertices[i].color = sdlColor;
        vertices[i].tex_coord = {coords[i].x, coords[i].y};
    }
    if (snap && toCanvas.IsAxisAligned()) {
        const float dx = std::round(vertices[0].position.x) - vertices[0].position.x;
        const float dy = std::round(vertices[0].position.y) - vertices[0].position.y;
        for (SDL_Vertex& v : vertices) v.position = {v.position.x + dx, v.position.y + dy};
    }
    static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
    SDL_Texture* native = texture != nullptr ? texture->Native() : nullptr;
    if (texture != nullptr && native == nullptr) return;  // a picture that could not be prepared
    SDL_RenderGeometry(_renderer, native, vertices.data(), 4, kIndices.data(), 6);
}

void DrawContext::PushClip(const Rect& canvasBox) {
    Rect pixels{canvasBox.x * _scale, static_cast<float>(_screenHeight) - canvasBox.YMax() * _scale,
                canvasBox.width * _scale, canvasBox.height * _scale};
    if (!_clips.empty()) {
        const Rect& outer = _clips.back();
        const float x0 = std::max(pixels.XMin(), outer.XMin());
        const float y0 = std::max(pixels.YMin(), outer.YMin());
        const float x1 = std::min(pixels.XMax(), outer.XMax());
        const float y1 = std::min(pixels.YMax(), outer.YMax());
        pixels = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    _clips.push_back(pixels);
    ApplyClip();
}

void DrawContext::PopClip() {
    if (_clips.empty()) return;
    _clips.pop_back();
    ApplyClip();
}

void DrawContext::ApplyClip() {
    if (_renderer == nullptr) return;
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const Rect& r = _clips.back();
    const int x0 = static_cast<int>(std::floor(r.XMin()));
    const int y0 = static_cast<int>(std::floor(r.YMin()));
    const int x1 = static_cast<int>(std::ceil(r.XMax()));
    const int y1 = static_cast<int>(std::ceil(r.YMax()));
    // An empty clip rectangle would switch clipping off in SDL: keep one pixel outside the screen.
    const SDL_Rect rect = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &rect);
}

}  // namespace platform::ui
