/*
 * Turns an image's settings into textured or flat quads for the draw context. Draw picks the path:
 * without a texture it emits one flat quad, Sliced goes to DrawSliced for up to nine quads, and
 * Simple and Filled emit one quad, first fitted by FitAspect when the aspect is to be kept.
 * Rectangles are in the node's own frame with y up, while texture coordinates run from 0 at the
 * picture's top.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <array>

#include "platform/render/sprite.h"
#include "platform/ui/draw_context.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

namespace {
constexpr Rect kFullTexture{0.0f, 0.0f, 1.0f, 1.0f};

// The largest rectangle of the picture's aspect inside r, placed about r's pivot.
Rect FitAspect(const Rect& r, Vector2 pictureSize) {
    if (pictureSize.x <= 0.0f || pictureSize.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
    const float aspect = pictureSize.x / pictureSize.y;
    // The local frame has its origin at the pivot, so the negated corner over the size is the
    // pivot fraction. For x -50, width 100 and height 40, the pivot is 0.5; a square picture gets
    // width 40 and x -50 + 60 * 0.5 = -20.
    const Vector2 pivot{-r.x / r.width, -r.y / r.height};
    Rect fitted = r;
    if (r.width / r.height > aspect) {
        fitted.width = r.height * aspect;
        fitted.x += (r.width - fitted.width) * pivot.x;
    } else {
        fitted.height = r.width / aspect;
        fitted.y += (r.height - fitted.height) * pivot.y;
    }
    return fitted;
}
}  // namespace

void Image::SetNativeSize() {
    if (!_sprite) return;
    RectTransform& rect = GetRectTransform();
    // With the anchors together, the size delta is the size itself and no longer depends on the
    // parent's.
    rect.AnchorMax = rect.AnchorMin;
    rect.SizeDelta = _sprite->size;
}

void Image::Draw(DrawContext& context, const Affine2& toCanvas, const Rect& localRect) {
    const Color color = DrawColor();
    const Texture* texture = _sprite && _sprite->texture ? _sprite->texture.get() : nullptr;
    if (texture == nullptr) {
        Rect r = localRect;
        if (Type == ImageType::Filled) r.width *= Clamp01(FillAmount);
        context.Quad(toCanvas, r, nullptr, kFullTexture, color);
        return;
    }
    switch (Type) {
        case ImageType::Sliced:
            DrawSliced(context, toCanvas, localRect, color);
            return;
        case ImageType::Filled: {
            // Fitting comes before the fill is applied, so the picture's scale and left edge stay
            // put as FillAmount changes.
            Rect r = PreserveAspect ? FitAspect(localRect, _sprite->size) : localRect;
            const float fill = Clamp01(FillAmount);
            r.width *= fill;
            context.Quad(toCanvas, r, texture, {0.0f, 0.0f, fill, 1.0f}, color);
            return;
        }
        case ImageType::Simple:
            break;
    }
    context.Quad(toCanvas, PreserveAspect ? FitAspect(localRect, _sprite->size) : localRect, texture,
                 kFullTexture, color);
}

void Image::DrawSliced(DrawContext& context, const Affine2& toCanvas, const Rect& r, Color color) const {
    const Vector2 natural = _sprite->size;
    if (natural.x <= 0.0f || natural.y <= 0.0f) return;
    // Border sizes on screen, shrunk together when the rectangle is smaller than both borders.
    float left = Border.Left * BorderScale;
    float right = Border.Right * BorderScale;
    float top = Border.Top * BorderScale;
    float bottom = Border.Bottom * BorderScale;
    // Borders 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the middle
    // column vanishes.
    if (left + right > r.width && left + right > 0.0f) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > r.height && top + bottom > 0.0f) {
        const float k = r.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const std::array<float, 4> xs{r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
    const std::array<float, 4> ys{r.YMax(), r.YMax() - top, r.YMin() + bottom, r.YMin()};  // top to bottom
    // These use the unscaled borders, so neither BorderScale nor the shrinking above changes which
    // part of the picture a cell shows: a left border of 16 in a picture 64 wide ends at 0.25.
    const std::array<float, 4> us{0.0f, Border.Left / natural.x, 1.0f - Border.Right / natural.x, 1.0f};
    const std::array<float, 4> vs{0.0f, Border.Top / natural.y, 1.0f - Border.Bottom / natural.y, 1.0f};
    const Texture* texture = _sprite->texture.get();
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            // Rows run downwards while y points up, so a cell's origin is the lower edge, ys[row +
            // 1].
            const Rect cell{xs[column], ys[row + 1], xs[column + 1] - xs[column], ys[row] - ys[row + 1]};
            if (cell.width <= 0.0f || cell.height <= 0.0f) continue;
            const Rect uv{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
            context.Quad(toCanvas, cell, texture, uv, color);
        }
    }
}

}  // namespace platform::ui
