#pragma once

#include <memory>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace platform {
class Texture;
}

namespace platform::ui {

// A text label in DejaVu Sans (Latin and Cyrillic), UTF-8, drawn in the colour. The glyphs are
// rasterised at the size they take on screen and kept: only a change of text, size, style,
// wrapping width or outline rasterises again (colour and alpha changes cost nothing). Does not
// catch touches by default.
class Text final : public Graphic {
public:
    Text();
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    ~Text() override;

    /// The UTF-8 text; '\n' starts a new line.
    const std::string& GetText() const { return _text; }
    /// Sets the text; it is rasterised again at the next draw only when it differs.
    void SetText(std::string text) { _text = std::move(text); }

    /// Em height in canvas units.
    float FontSize = 36.0f;
    /// DejaVu Sans Bold instead of the regular face.
    bool Bold = false;
    /// Placement of the text block in the rectangle, and of its lines against each other.
    TextAnchor Alignment = TextAnchor::UpperLeft;
    /// Breaks lines at the rectangle's width (else only at '\n'; long lines run over the edges).
    bool WordWrap = false;
    /// Canvas units of outline drawn around the glyphs; 0 draws none.
    float OutlineWidth = 0.0f;
    /// Colour of the outline (its alpha is multiplied by the text's).
    Color OutlineColor = Color::Black();
    /// Canvas units the drop shadow is shifted by (x right, y up); (0, 0) draws none.
    Vector2 ShadowOffset;
    /// Colour of the drop shadow (its alpha is multiplied by the text's).
    Color ShadowColor{0.0f, 0.0f, 0.0f, 0.5f};

    /// Size in canvas units the unwrapped text takes at FontSize on the current screen.
    Vector2 PreferredSize() const;

private:
    struct Raster;
    void Draw(DrawContext& context, const Affine2& toCanvas, const Rect& localRect) override;

    std::string _text;
    std::unique_ptr<Raster> _raster;
};

}  // namespace platform::ui
