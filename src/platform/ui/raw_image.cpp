#include "platform/ui/raw_image.h"

#include "platform/render/texture.h"
#include "platform/ui/draw_context.h"

namespace platform::ui {

void RawImage::Draw(DrawContext& context, const Affine2& toCanvas, const Rect& localRect) {
    // Flip the lower-left based rectangle into the texture's top-left based coordinates.
    const Rect uv{UvRect.x, 1.0f - UvRect.YMax(), UvRect.width, UvRect.height};
    context.Quad(toCanvas, localRect, _texture.get(), uv, DrawColor());
}

}  // namespace platform::ui
