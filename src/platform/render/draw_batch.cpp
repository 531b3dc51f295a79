#include "platform/render/draw_batch.h"

#include <SDL.h>

#include <vector>

#include "platform/render/texture.h"

namespace platform {

struct DrawBatch::Buffers {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<SDL_FPoint> line;
};

DrawBatch::DrawBatch() : _buffers(std::make_unique<Buffers>()) {}

DrawBatch::~DrawBatch() = default;

void DrawBatch::Begin(SDL_Renderer* renderer, const CameraView& view) {
    _renderer = renderer;
    _view = view;
    _texture = nullptr;
    _buffers->vertices.clear();
    _buffers->indices.clear();
    _drawCalls = 0;
    _triangles = 0;
}

void DrawBatch::Flush() {
    Buffers& b = *_buffers;
    if (b.indices.empty() || _renderer == nullptr) {
        b.vertices.clear();
        b.indices.clear();
        return;
    }
    // A picture that could not be prepared draws nothing rather than a flat block.
    SDL_Texture* native = _texture != nullptr ? _texture->Native() : nullptr;
    if (_texture == nullptr || native != nullptr) {
        SDL_RenderGeometry(_renderer, native, b.vertices.data(), static_cast<int>(b.vertices.size()),
                           b.indices.data(), static_cast<int>(b.indices.size()));
        ++_drawCalls;
        _triangles += static_cast<int>(b.indices.size() / 3);
    }
    b.vertices.clear();
    b.indices.clear();
}

void DrawBatch::UseTexture(const Texture* texture) {
    if (texture == _texture) return;
    Flush();
    _texture = texture;
}

void DrawBatch::AddQuad(const TexturedVertex (&corners)[4], VertexColor color) {
    AddQuads(std::span<const TexturedVertex>(corners, 4), color);
}

void DrawBatch::AddQuads(std::span<const TexturedVertex> corners, VertexColor color) {
    Buffers& b = *_buffers;
    const SDL_Color tint{color.r, color.g, color.b, color.a};
    for (std::size_t q = 0; q + 3 < corners.size(); q += 4) {
        const int first = static_cast<int>(b.vertices.size());
        for (std::size_t i = q; i < q + 4; ++i) {
            const Vector2 p = _view.ToPixels(corners[i].position);
            b.vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, tint, SDL_FPoint{corners[i].uv.x, corners[i].uv.y}});
        }
        for (const int i : {0, 1, 2, 0, 2, 3}) b.indices.push_back(first + i);
    }
}

void DrawBatch::DrawPolyline(std::span<const Vector2> points, bool closed, VertexColor color) {
    if (_renderer == nullptr || points.size() < 2) return;
    Flush();
    std::vector<SDL_FPoint>& line = _buffers->line;
    line.clear();
    for (const Vector2& world : points) {
        const Vector2 p = _view.ToPixels(world);
        line.push_back(SDL_FPoint{p.x, p.y});
    }
    if (closed) line.push_back(line.front());
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderDrawLinesF(_renderer, line.data(), static_cast<int>(line.size()));
    ++_drawCalls;
}

}  // namespace platform
