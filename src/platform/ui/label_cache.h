#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

struct SDL_Renderer;

namespace platform {
class Texture;
}

namespace platform::ui {

class FontLibrary;

// The rasterised texts of immediate-mode labels, kept while they are drawn and dropped a while
// after they were last drawn.
class LabelCache {
public:
    /// The texture of a text (white); rasterised only when not kept. nullptr for an empty text.
    std::shared_ptr<Texture> Get(FontLibrary& fonts, SDL_Renderer* renderer, std::string_view text,
                                 int pixelSize, bool bold);
    /// Ends one immediate-mode pass: texts not drawn for a while are dropped.
    void EndPass();
    /// Drops every kept text.
    void Clear() { _entries.clear(); }
    std::size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        std::uint64_t lastPass = 0;
    };
    std::map<std::tuple<std::string, int, bool>, Entry> _entries;
    std::uint64_t _pass = 0;
};

}  // namespace platform::ui
