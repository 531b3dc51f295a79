#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/ui/affine2.h"
#include "platform/ui/rect.h"

struct SDL_Renderer;

namespace platform {
class DrawList;
class Texture;
}  // namespace platform

namespace platform::ui {

class FontLibrary;

// Drawing onto the screen in canvas units for one canvas pass: maps canvas units to pixels
// (y flipped for SDL), adds textured or flat quads to the frame's draw list, and keeps a stack of
// clip rectangles.
class DrawContext {
public:
    /// renderer: what texts are rasterised for; list: what the quads go to; scale: pixels per
    /// canvas unit; screenHeight: pixels.
    DrawContext(SDL_Renderer* renderer, DrawList& list, FontLibrary& fonts, float scale, int screenHeight);
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;
    ~DrawContext();

    /// The renderer the textures are made on.
    SDL_Renderer* Renderer() const { return _renderer; }
    /// The fonts texts are rasterised with.
    FontLibrary& Fonts() const { return _fonts; }
    /// Pixels per canvas unit.
    float Scale() const { return _scale; }

    /// Draws the rectangle `local` of a node's frame, mapped by toCanvas. With a texture, `uv` is the
    /// part of it shown (0..1, origin at the texture's top-left corner); without, the quad is filled
    /// with the colour. With snap, an unrotated quad is moved to whole pixels (crisp text).
    void Quad(const Affine2& toCanvas, const Rect& local, const Texture* texture, const Rect& uv, Color color,
              bool snap = false);

    /// Limits drawing to the intersection of the current clip and this box of canvas units.
    void PushClip(const Rect& canvasBox);
    /// Restores the clip before the last PushClip.
    void PopClip();

private:
    void ApplyClip();

    SDL_Renderer* _renderer;
    DrawList& _list;
    FontLibrary& _fonts;
    float _scale;
    int _screenHeight;
    std::vector<Rect> _clips;  // pixel boxes, y down
};

}  // namespace platform::ui
