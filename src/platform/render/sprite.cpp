#include "platform/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/graphics_device.h"
#include "platform/render/sprite_preparer.h"
#include "platform/resources/resources.h"
#include "platform/storage/atomic_file.h"

namespace platform {

namespace {
// Reads width and height (falling back to the viewBox) from the root element of an SVG text.
bool SvgNaturalSize(const std::string& text, float& width, float& height) {
    const std::size_t start = text.find("<svg");
    if (start == std::string::npos) return false;
    const std::size_t end = text.find('>', start);
    const std::string head = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    static const std::regex widthPattern(R"(\bwidth\s*=\s*"([0-9.]+))");
    static const std::regex heightPattern(R"(\bheight\s*=\s*"([0-9.]+))");
    static const std::regex viewBoxPattern(R"(viewBox\s*=\s*"\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+))");
    std::smatch w;
    std::smatch h;
    if (std::regex_search(head, w, widthPattern) && std::regex_search(head, h, heightPattern)) {
        width = std::stof(w[1].str());
        height = std::stof(h[1].str());
        return width > 0 && height > 0;
    }
    std::smatch box;
    if (std::regex_search(head, box, viewBoxPattern)) {
        width = std::stof(box[1].str());
        height = std::stof(box[2].str());
        return width > 0 && height > 0;
    }
    return false;
}

// kSvgOversample, but never more pixels along the picture's longer side than the drawable has:
// nothing draws a picture larger than the screen, and a full-screen picture at 1.5 times would
// cost twice the memory and rasterising time of the screen itself, twice over.
float RasterScale(float width, float height, const GraphicsDevice& device) {
    const float longest = std::max(width, height);
    const auto screen = static_cast<float>(std::max(device.Width(), device.Height()));
    if (longest <= 0.0f || screen <= 0.0f) return kSvgOversample;
    return std::min(kSvgOversample, screen / longest);
}

}  // namespace

std::shared_ptr<Sprite> LoadSpriteFile(const std::filesystem::path& file) {
    if (!Engine::Exists()) return nullptr;
    GraphicsDevice* device = Engine::Current().GetSystem<GraphicsDevice>();
    if (device == nullptr) return nullptr;

    // Only the size is read here: the pixels are made when the sprite is first drawn.
    std::optional<std::string> text = ReadFileText(file, kContentFileMaxBytes);
    if (!text) return nullptr;  // refused and logged by the reader
    auto sprite = std::make_shared<Sprite>();
    if (file.extension() == ".svg") {
        float width = 0;
        float height = 0;
        if (!SvgNaturalSize(*text, width, height)) {
            Log::Error("Sprite " + file.string() + " has no readable SVG size");
            return nullptr;
        }
        sprite->size = {width, height};
        const float scale = RasterScale(width, height, *device);
        sprite->texture = device->Sprites().SvgTexture(file.string(), std::move(*text),
                                                       std::max(1, static_cast<int>(std::lround(width * scale))),
                                                       std::max(1, static_cast<int>(std::lround(height * scale))));
    } else {
        const std::optional<std::pair<int, int>> pixels = PngSize(*text);
        if (!pixels) {
            Log::Error("Sprite " + file.string() + " is not a PNG picture");
            return nullptr;
        }
        sprite->size = {static_cast<float>(pixels->first), static_cast<float>(pixels->second)};
        sprite->texture = device->Sprites().ImageTexture(file.string(), std::move(*text), pixels->first, pixels->second);
    }
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view resourcePath) {
    if (!Engine::Exists()) return nullptr;
    return Engine::Current().GetResources().Load<Sprite>(resourcePath);
}

std::shared_ptr<Sprite> Sprite::Preload(std::string_view resourcePath) {
    std::shared_ptr<Sprite> sprite = Load(resourcePath);
    if (sprite == nullptr) return nullptr;
    const GraphicsDevice* device = Engine::Current().GetSystem<GraphicsDevice>();
    if (device != nullptr && device->DrawsEveryFrame()) sprite->texture->Prepare();
    return sprite;
}

}  // namespace platform
