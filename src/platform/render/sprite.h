#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace platform {

// A picture ready to draw: its texture and the size it was drawn at in its source file.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Vector2 size;                 ///< natural size in source pixels (SVG width/height or PNG pixels)
    float pixelsPerUnit = 100.0f; ///< source pixels per world unit
    Vector2 pivot{0.5f, 0.5f};    ///< 0..1 inside the picture, y up: (0, 0) bottom-left, (0.5, 0.5) the centre

    /// Size in world units.
    Vector2 WorldSize() const { return size / pixelsPerUnit; }

    /// Loads "Sprites/UI/pedal_gas" style paths (.svg or .png under the assets root), cached.
    /// Only the size is read: the pixels are made when the sprite is first drawn (SVGs rasterised
    /// once, sharper than their natural size so they stay crisp when scaled up, and kept in the
    /// prepared-sprite cache). nullptr (and a logged error) when the file is missing or cannot be
    /// read, or when no renderer exists.
    static std::shared_ptr<Sprite> Load(std::string_view resourcePath);
    /// Load, and its texture made now when every frame is drawn: what a scene's preload calls for
    /// the pictures it will show, so its first frame does not prepare them. A run that draws only
    /// for screenshots prepares nothing here.
    static std::shared_ptr<Sprite> Preload(std::string_view resourcePath);
};

/// Reads one sprite file (the loader the graphics device registers with the resources).
std::shared_ptr<Sprite> LoadSpriteFile(const std::filesystem::path& file);

/// How much sharper than its natural size an SVG is rasterised.
inline constexpr float kSvgOversample = 1.5f;

}  // namespace platform
