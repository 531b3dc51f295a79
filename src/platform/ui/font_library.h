#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/core/math.h"

struct SDL_Renderer;
struct _TTF_Font;

namespace platform {
class Texture;
}

namespace platform::ui {

/// Horizontal placement of the lines of a text inside its box.
enum class LineAlignment { Left, Center, Right };

// What to rasterise: one text in one style, as white pixels on transparent ones.
struct TextRasterRequest {
    std::string_view text;  ///< UTF-8; '\n' starts a new line
    int pixelSize = 16;     ///< em height in pixels
    bool bold = false;
    int wrapWidth = 0;  ///< pixels at which lines break; 0 breaks only at '\n'
    int outline = 0;    ///< pixels of outline around the glyphs; 0 draws the glyphs
    LineAlignment alignment = LineAlignment::Left;  ///< of the lines against each other
};

// The interface fonts (DejaVu Sans regular and bold, Latin and Cyrillic), opened once per pixel
// size, and text rasterisation into textures. Owns SDL_ttf's initialisation. Not copyable.
class FontLibrary {
public:
    /// Uses the system's DejaVu Sans files.
    FontLibrary();
    /// Uses these font files for the regular and the bold face.
    FontLibrary(std::filesystem::path regularFile, std::filesystem::path boldFile);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    /// A white texture of the text; nullptr for an empty text, a missing font or a failed render.
    std::shared_ptr<Texture> Rasterize(SDL_Renderer* renderer, const TextRasterRequest& request);
    /// The size in pixels of the unwrapped text (widest line × lines); zero when it cannot be measured.
    Vector2 Measure(std::string_view text, int pixelSize, bool bold);
    /// How many texts were rasterised so far (caches keep this from growing every frame).
    std::uint64_t RasterizedCount() const { return _rasterized; }

private:
    struct FontCloser {
        void operator()(_TTF_Font* font) const;
    };
    _TTF_Font* Font(bool bold, int pixelSize);

    std::filesystem::path _regularFile;
    std::filesystem::path _boldFile;
    bool _ready = false;
    bool _missingReported = false;
    std::map<std::pair<bool, int>, std::unique_ptr<_TTF_Font, FontCloser>> _fonts;
    std::uint64_t _rasterized = 0;
};

}  // namespace platform::ui
