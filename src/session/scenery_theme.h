#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/serial/json.h"

namespace rr {

struct LevelDefinition;

// One band of a scenery theme.
struct SceneryLayerDefinition {
    std::string Sprite;     ///< resource path of the tile picture (repeats left to right)
    float Fraction = 0.3f;  ///< share of the camera's motion the band shows, 0 (background) to 1 (ground)
    float Height = 6.0f;    ///< world units of the tile's height; its width keeps the picture's shape
    float OffsetY = 0.0f;   ///< the tile's centre above the camera's centre, world units
};

// A scenery theme (assets/Settings/Scenery/<name>.json): the bands between a level's background
// picture and its ground, farthest first.
struct SceneryTheme {
    std::vector<SceneryLayerDefinition> Layers;

    /// Reads "Settings/Scenery/<name>"; nullopt, with a logged error, when missing or malformed.
    static std::optional<SceneryTheme> Load(const std::string& name);
    /// Reads a parsed theme; nullopt when malformed, with the problem in error (when given).
    static std::optional<SceneryTheme> FromJson(const platform::Json& json, std::string* error = nullptr);
};

/// The scenery theme a level shows: its "Scenery" member, or, for a level without one, the theme
/// named after its background picture ("Sprites/Backgrounds/desert" shows "desert"), so a new level
/// on an existing background gets that background's scenery. Empty when neither names one.
std::string SceneryThemeName(const LevelDefinition& level);

}  // namespace rr
