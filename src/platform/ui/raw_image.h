#pragma once

#include <memory>

#include "platform/ui/graphic.h"

namespace platform {
class Texture;
}

namespace platform::ui {

// A texture drawn over the node's rectangle, tinted by the colour; without a texture, a flat
// rectangle of the colour (full-screen backdrops and fades). Catches touches by default.
class RawImage final : public Graphic {
public:
    RawImage() : Graphic(true) {}

    /// The texture shown; nullptr draws a flat rectangle of the colour.
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    /// Shows another texture (a bought upgrade mark).
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }

    /// The part of the texture shown, 0..1, origin at the texture's lower-left corner.
    Rect UvRect{0.0f, 0.0f, 1.0f, 1.0f};

private:
    void Draw(DrawContext& context, const Affine2& toCanvas, const Rect& localRect) override;

    std::shared_ptr<Texture> _texture;
};

}  // namespace platform::ui
