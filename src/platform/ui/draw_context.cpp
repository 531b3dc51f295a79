/*
 * Turns rectangles in canvas units into pixel quads and clip boxes on the frame's draw list. Quad
 * maps the corners to the canvas, then scales them and flips y. PushClip and PopClip maintain a
 * stack whose top is the clip in force, and ApplyClip passes it to the list after each change, so
 * it affects the quads added from then on.
 */
#include "platform/ui/draw_context.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/draw_list.h"
#include "platform/render/texture.h"

namespace platform::ui {

DrawContext::DrawContext(SDL_Renderer* renderer, DrawList& list, FontLibrary& fonts, float scale,
                         int screenHeight)
    : _renderer(renderer), _list(list), _fonts(fonts), _scale(scale), _screenHeight(screenHeight) {}

DrawContext::~DrawContext() {
    // Clips left on the stack must not carry over to whatever is added to the list next.
    if (!_clips.empty()) _list.Clip(nullptr);
}

void DrawContext::Quad(const Affine2& toCanvas, const Rect& local, const Texture* texture, const Rect& uv,
                       Color color, bool snap) {
    if (_renderer == nullptr || color.a <= 0.0f || local.width == 0.0f || local.height == 0.0f) return;
    // Corners run clockwise from the top left, and coords below uses the same order. Local y
    // points up while v points down, so the top edge (YMax) pairs with v0.
    const std::array<Vector2, 4> corners{
        Vector2{local.XMin(), local.YMax()}, Vector2{local.XMax(), local.YMax()},
        Vector2{local.XMax(), local.YMin()}, Vector2{local.XMin(), local.YMin()}};
    const float u0 = Clamp01(uv.x);
    const float v0 = Clamp01(uv.y);
    const float u1 = Clamp01(uv.x + uv.width);
    const float v1 = Clamp01(uv.y + uv.height);
    const std::array<Vector2, 4> coords{Vector2{u0, v0}, Vector2{u1, v0}, Vector2{u1, v1}, Vector2{u0, v1}};
    ScreenVertex vertices[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector2 p = toCanvas.Apply(corners[i]);
        // On a 720-pixel screen the scale is 2/3: canvas y 1080 lands on pixel row 0 and canvas y
        // 0 on row 720.
        vertices[i] = ScreenVertex{p.x * _scale, static_cast<float>(_screenHeight) - p.y * _scale,
                                   color.R8(),   color.G8(),
                                   color.B8(),   color.A8(),
                                   coords[i].x,  coords[i].y};
    }
    if (snap && toCanvas.IsAxisAligned()) {
        // All four corners shift by the first one's rounding offset, so the quad keeps its size: a
        // left edge at 10.3 moves everything by -0.3.
        const float dx = std::round(vertices[0].x) - vertices[0].x;
        const float dy = std::round(vertices[0].y) - vertices[0].y;
        for (ScreenVertex& v : vertices) {
            v.x += dx;
            v.y += dy;
        }
    }
    _list.Quad(texture, vertices);
}

void DrawContext::PushClip(const Rect& canvasBox) {
    // A pixel box starts at its top, so y comes from the canvas box's YMax.
    Rect pixels{canvasBox.x * _scale, static_cast<float>(_screenHeight) - canvasBox.YMax() * _scale,
                canvasBox.width * _scale, canvasBox.height * _scale};
    if (!_clips.empty()) {
        const Rect& outer = _clips.back();
        const float x0 = std::max(pixels.XMin(), outer.XMin());
        const float y0 = std::max(pixels.YMin(), outer.YMin());
        const float x1 = std::min(pixels.XMax(), outer.XMax());
        const float y1 = std::min(pixels.YMax(), outer.YMax());
        // Boxes that do not overlap give a size of zero instead of a negative one.
        pixels = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    // Entries are stored already intersected with the outer ones, so popping only has to reapply
    // the new top.
    _clips.push_back(pixels);
    ApplyClip();
}

void DrawContext::PopClip() {
    if (_clips.empty()) return;
    _clips.pop_back();
    ApplyClip();
}

void DrawContext::ApplyClip() {
    if (_clips.empty()) {
        _list.Clip(nullptr);
        return;
    }
    const Rect& r = _clips.back();
    // Rounds outwards so that partly covered pixels stay visible: 10.2 to 20.1 becomes 10 to 21.
    const int x0 = static_cast<int>(std::floor(r.XMin()));
    const int y0 = static_cast<int>(std::floor(r.YMin()));
    const int x1 = static_cast<int>(std::ceil(r.XMax()));
    const int y1 = static_cast<int>(std::ceil(r.YMax()));
    // An empty clip rectangle would switch clipping off in SDL: keep one pixel outside the screen.
    const ClipBox box = x1 > x0 && y1 > y0 ? ClipBox{x0, y0, x1 - x0, y1 - y0} : ClipBox{-2, -2, 1, 1};
    _list.Clip(&box);
}

}  // namespace platform::ui
