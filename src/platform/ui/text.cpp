/*
 * Draws a label from textures that are kept between frames. Draw builds a request from the text,
 * style and canvas scale, has the fonts rasterise it when it differs from the kept raster, and
 * then places the result by the alignment. Up to three quads follow from back to front: shadow,
 * outline, glyphs. Rasterising works in whole pixels and layout in canvas units, so sizes are
 * multiplied by the scale on the way in and divided by it on the way out.
 */
#include "platform/ui/text.h"

#include <cmath>

#include "platform/render/texture.h"
#include "platform/ui/draw_context.h"
#include "platform/ui/font_library.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform::ui {

namespace {
constexpr Rect kFullTexture{0.0f, 0.0f, 1.0f, 1.0f};

int PixelSize(float canvasUnits, float scale) {
    return std::max(1, static_cast<int>(std::lround(canvasUnits * scale)));
}

LineAlignment LinesFor(TextAnchor anchor) {
    switch (HorizontalPart(anchor)) {
        case 1:
            return LineAlignment::Center;
        case 2:
            return LineAlignment::Right;
        default:
            return LineAlignment::Left;
    }
}

Color TimesAlpha(Color c, float alpha) {
    // A label faded to 0.5 turns a shadow of alpha 0.5 into 0.25, so shadow and outline fade with
    // the text.
    return c.WithAlpha(c.a * alpha);
}
}  // namespace

// The rasterised text and the inputs it was made from.
struct Text::Raster {
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    int wrapWidth = 0;
    int outline = 0;
    LineAlignment alignment = LineAlignment::Left;
    std::shared_ptr<Texture> glyphs;
    std::shared_ptr<Texture> outlineGlyphs;

    // Each input that shapes the glyphs must be compared here, or a change to it would keep
    // showing the old texture. Colour is left out because it is applied when the quads are drawn.
    bool Matches(const TextRasterRequest& r) const {
        return text == r.text && pixelSize == r.pixelSize && bold == r.bold && wrapWidth == r.wrapWidth &&
               outline == r.outline && alignment == r.alignment;
    }
};

Text::Text() : Graphic(false) {}

// Defined here because unique_ptr needs the complete Raster to delete it.
Text::~Text() = default;

Vector2 Text::PreferredSize() const {
    const float scale = GetRectTransform().CanvasScale();
    const Vector2 pixels = UiSystem::Current().Fonts().Measure(_text, PixelSize(FontSize, scale), Bold);
    return pixels / scale;
}

void Text::Draw(DrawContext& context, const Affine2& toCanvas, const Rect& localRect) {
    if (_text.empty()) return;
    const float scale = context.Scale();
    TextRasterRequest request;
    request.text = _text;
    request.pixelSize = PixelSize(FontSize, scale);
    request.bold = Bold;
    // 0 stands for no wrapping, so a very narrow rectangle is raised to 1 pixel.
    request.wrapWidth = WordWrap ? std::max(1, static_cast<int>(std::floor(localRect.width * scale))) : 0;
    request.outline =
        OutlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(OutlineWidth * scale))) : 0;
    request.alignment = LinesFor(Alignment);
    if (!_raster || !_raster->Matches(request)) {
        auto raster = std::make_unique<Raster>();
        raster->text = _text;
        raster->pixelSize = request.pixelSize;
        raster->bold = request.bold;
        raster->wrapWidth = request.wrapWidth;
        raster->outline = request.outline;
        raster->alignment = request.alignment;
        // The glyphs are also rasterised without an outline; the block is measured from them, so
        // an outline does not shift the text.
        TextRasterRequest plain = request;
        plain.outline = 0;
        raster->glyphs = context.Fonts().Rasterize(context.Renderer(), plain);
        if (request.outline > 0)
            raster->outlineGlyphs = context.Fonts().Rasterize(context.Renderer(), request);
        // Kept even when the glyphs are null, so the same request is not tried again on the next
        // draw.
        _raster = std::move(raster);
    }
    if (!_raster->glyphs) return;

    // The text block in canvas units, placed in the rectangle by the alignment.
    const Vector2 size{static_cast<float>(_raster->glyphs->Width()) / scale,
                       static_cast<float>(_raster->glyphs->Height()) / scale};
    const int column = HorizontalPart(Alignment);
    const int row = VerticalPart(Alignment);
    const float x = column == 0   ? localRect.XMin()
                    : column == 1 ? localRect.Center().x - size.x * 0.5f
                                  : localRect.XMax() - size.x;
    const float y = row == 0   ? localRect.YMax() - size.y
                    : row == 1 ? localRect.Center().y - size.y * 0.5f
                               : localRect.YMin();
    const Rect block{x, y, size.x, size.y};
    const Color color = DrawColor();

    if (ShadowOffset.x != 0.0f || ShadowOffset.y != 0.0f) {
        const Rect shadow{block.x + ShadowOffset.x, block.y + ShadowOffset.y, block.width, block.height};
        context.Quad(toCanvas, shadow, _raster->glyphs.get(), kFullTexture, TimesAlpha(ShadowColor, color.a),
                     true);
    }
    if (_raster->outlineGlyphs) {
        // Taken from the rounded pixel width, not from OutlineWidth: 1.5 units at scale 1 were
        // rasterised as 2 pixels, so the quad starts 2 units further left and down.
        const float o = static_cast<float>(_raster->outline) / scale;
        const Rect around{block.x - o, block.y - o,
                          static_cast<float>(_raster->outlineGlyphs->Width()) / scale,
                          static_cast<float>(_raster->outlineGlyphs->Height()) / scale};
        context.Quad(toCanvas, around, _raster->outlineGlyphs.get(), kFullTexture,
                     TimesAlpha(OutlineColor, color.a), true);
    }
    context.Quad(toCanvas, block, _raster->glyphs.get(), kFullTexture, color, true);
}

}  // namespace platform::ui
