/*
 * Opens font faces on demand, keeps them by weight and pixel size, and uses them to turn text into
 * textures or to measure it. Rasterize and Measure both get their font through Font, so the same
 * style shares one cached object between them. Nothing is opened unless TTF_Init succeeded in the
 * constructor, and the destructor shuts SDL_ttf down only in that case.
 */
#include "platform/ui/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/log/log.h"
#include "platform/render/texture.h"

namespace platform::ui {

namespace {
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kMaxPixelSize = 1024;  // larger requests are drawn at this size

int ToTtfAlign(LineAlignment alignment) {
    switch (alignment) {
        case LineAlignment::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case LineAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case LineAlignment::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}
}  // namespace

void FontLibrary::FontCloser::operator()(_TTF_Font* font) const {
    TTF_CloseFont(font);
}

FontLibrary::FontLibrary() : FontLibrary(kRegularFont, kBoldFont) {}

FontLibrary::FontLibrary(std::filesystem::path regularFile, std::filesystem::path boldFile)
    : _regularFile(std::move(regularFile)), _boldFile(std::move(boldFile)) {
    _ready = TTF_Init() == 0;
    if (!_ready) Log::Error(std::string("The font library could not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Members are destroyed after this body, so without the explicit clear the fonts would be
    // closed after TTF_Quit.
    _fonts.clear();
    if (_ready) TTF_Quit();
}

_TTF_Font* FontLibrary::Font(bool bold, int pixelSize) {
    if (!_ready) return nullptr;
    // Clamping comes before the key is built, so requests for 1500 and 2000 share the 1024 entry.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto key = std::make_pair(bold, pixelSize);
    if (const auto it = _fonts.find(key); it != _fonts.end()) return it->second.get();
    const std::filesystem::path& file = bold ? _boldFile : _regularFile;
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (font == nullptr) {
        // One flag covers both faces and every size, so only the first failure is logged; a failed
        // open is not cached and is tried again on the next request.
        if (!_missingReported)
            Log::Error("The font " + file.string() + " could not be opened: " + TTF_GetError());
        _missingReported = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    _fonts.emplace(key, std::unique_ptr<_TTF_Font, FontCloser>(font));
    return font;
}

std::shared_ptr<Texture> FontLibrary::Rasterize(SDL_Renderer* renderer, const TextRasterRequest& request) {
    if (renderer == nullptr || request.text.empty()) return nullptr;
    TTF_Font* font = Font(request.bold, request.pixelSize);
    if (font == nullptr) return nullptr;
    // The view need not end in a null character, which SDL_ttf requires.
    const std::string text(request.text);
    TTF_SetFontOutline(font, std::max(0, request.outline));
    TTF_SetFontWrappedAlign(font, ToTtfAlign(request.alignment));
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(std::max(0, request.wrapWidth)));
    // The font is shared through the cache, so a leftover outline would distort later
    // measurements.
    TTF_SetFontOutline(font, 0);
    if (surface == nullptr) {
        Log::Error(std::string("A text could not be rendered: ") + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<Texture> texture = Texture::FromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    ++_rasterized;
    return texture;
}

Vector2 FontLibrary::Measure(std::string_view text, int pixelSize, bool bold) {
    TTF_Font* font = Font(bold, pixelSize);
    if (font == nullptr || text.empty()) return {};
    int widest = 0;
    int lines = 0;
    std::size_t start = 0;
    // The inclusive bound counts the empty line after a trailing newline: "ab\n" has size 3 and
    // yields lines starting at 0 and 3, then start becomes 4 and the loop ends.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line(text.substr(start, end - start));
        int w = 0;
        int h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        ++lines;
        start = end + 1;
    }
    return {static_cast<float>(widest), static_cast<float>(lines * TTF_FontLineSkip(font))};
}

}  // namespace platform::ui
