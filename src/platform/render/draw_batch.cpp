/*
 * Projects world-space quads and polylines through the pass's view into drawable pixels and hands
 * them to the frame's draw list. Begin has to come first, since without a list the drawing calls
 * and Flush return at once.
 */
#include "platform/render/draw_batch.h"

#include "platform/render/draw_list.h"
#include "platform/render/texture.h"

namespace platform {

void DrawBatch::Begin(DrawList& list, const CameraView& view) {
    _list = &list;
    _view = view;
    _texture = nullptr;
    _callsAtBegin = list.Calls();
    _trianglesAtBegin = list.Triangles();
    _drawCalls = 0;
    _triangles = 0;
}

// The counts are the list's totals less those noted at Begin, so quads that extend a command made
// before the pass add no call. The list stays attached afterwards.
void DrawBatch::Flush() {
    if (_list == nullptr) return;
    _drawCalls = _list->Calls() - _callsAtBegin;
    _triangles = _list->Triangles() - _trianglesAtBegin;
}

void DrawBatch::AddQuad(const TexturedVertex (&corners)[4], VertexColor color) {
    AddQuads(std::span<const TexturedVertex>(corners, 4), color);
}

void DrawBatch::AddQuads(std::span<const TexturedVertex> corners, VertexColor color) {
    if (_list == nullptr) return;
    // A trailing group of fewer than four corners is dropped: with 6 corners only q = 0 passes.
    for (std::size_t q = 0; q + 3 < corners.size(); q += 4) {
        ScreenVertex quad[4];
        for (std::size_t i = 0; i < 4; ++i) {
            const TexturedVertex& corner = corners[q + i];
            const Vector2 p = _view.ToPixels(corner.position);
            quad[i] = ScreenVertex{p.x, p.y, color.r, color.g, color.b, color.a, corner.uv.x, corner.uv.y};
        }
        _list->Quad(_texture, quad);
    }
}

void DrawBatch::DrawPolyline(std::span<const Vector2> points, bool closed, VertexColor color) {
    if (_list == nullptr || points.size() < 2) return;
    _line.clear();
    for (const Vector2& world : points) {
        const Vector2 p = _view.ToPixels(world);
        _line.push_back(p.x);
        _line.push_back(p.y);
    }
    if (closed) {
        _line.push_back(_line[0]);
        _line.push_back(_line[1]);
    }
    _list->Lines(_line.data(), static_cast<int>(_line.size() / 2), color.r, color.g, color.b, color.a);
}

}  // namespace platform
