/*
 * Looks up label textures by text, pixel size and boldness, and asks the font library only on a
 * miss. Get stamps an entry with the current pass number; EndPass advances that number and then
 * drops entries whose stamp is too old, so it belongs after the pass's Get calls.
 */
#include "platform/ui/label_cache.h"

#include "platform/render/texture.h"
#include "platform/ui/font_library.h"

namespace platform::ui {

namespace {
constexpr std::uint64_t kKeepPasses = 120;  // passes a text is kept after it was last drawn
}  // namespace

std::shared_ptr<Texture> LabelCache::Get(FontLibrary& fonts, SDL_Renderer* renderer, std::string_view text,
                                         int pixelSize, bool bold) {
    if (text.empty()) return nullptr;
    auto key = std::make_tuple(std::string(text), pixelSize, bold);
    if (const auto it = _entries.find(key); it != _entries.end()) {
        it->second.lastPass = _pass;
        return it->second.texture;
    }
    TextRasterRequest request;
    request.text = text;
    request.pixelSize = pixelSize;
    request.bold = bold;
    std::shared_ptr<Texture> texture = fonts.Rasterize(renderer, request);
    _entries.emplace(std::move(key), Entry{texture, _pass});
    return texture;
}

void LabelCache::EndPass() {
    ++_pass;
    // A text last drawn in pass 5 is still kept when _pass is 125 and goes when it reaches 126.
    std::erase_if(_entries,
                  [this](const auto& entry) { return entry.second.lastPass + kKeepPasses < _pass; });
}

}  // namespace platform::ui
