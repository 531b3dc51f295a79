#pragma once

#include <memory>

#include "platform/ui/graphic.h"

namespace platform {
struct Sprite;
}

namespace platform::ui {

/// How an image fills its rectangle.
enum class ImageType {
    Simple,  ///< the whole picture stretched over the rectangle
    Sliced,  ///< nine-slice: the borders keep their size, the middle stretches (panels)
    Filled,  ///< the left FillAmount of the picture over the left FillAmount of the rectangle (gauges)
};

// Border widths of a nine-slice picture, in the picture's natural pixels.
struct SliceBorder {
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
};

// A sprite drawn over the node's rectangle, tinted by the colour; without a sprite, a flat
// rectangle of the colour. Catches touches by default.
class Image final : public Graphic {
public:
    Image() : Graphic(true) {}

    /// The picture; nullptr draws a flat rectangle of the colour.
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    /// Shows another picture (a pressed pedal, a level icon).
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }

    /// How the picture fills the rectangle.
    ImageType Type = ImageType::Simple;
    /// Fits the picture into the rectangle without distorting it (about the pivot); Simple and Filled only.
    bool PreserveAspect = false;
    /// Nine-slice borders for Sliced, in the picture's natural pixels.
    SliceBorder Border;
    /// Canvas units per natural pixel of the borders; 1 draws them at their natural size.
    float BorderScale = 1.0f;
    /// 0..1, the filled part for Filled.
    float FillAmount = 1.0f;

    /// Makes the node's size the picture's natural size (in canvas units, one per natural pixel).
    void SetNativeSize();

private:
    void Draw(DrawContext& context, const Affine2& toCanvas, const Rect& localRect) override;
    void DrawSliced(DrawContext& context, const Affine2& toCanvas, const Rect& localRect, Color color) const;

    std::shared_ptr<Sprite> _sprite;
};

}  // namespace platform::ui
