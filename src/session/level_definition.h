#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/serial/json.h"

namespace rr {

// One piece of a level's ground.
struct LevelChunkDefinition {
    float X = 0.0f;                         ///< world x where the chunk starts, world units
    std::vector<platform::Vector2> Points;  ///< the ground line in world coordinates, x strictly increasing
};

// A coin placed in a level.
struct LevelCoinDefinition {
    float X = 0.0f;  ///< world units
    float Y = 0.0f;  ///< world units
    int Value = 5;   ///< coins it is worth (5, 10, 25 or 50 have pictures)
};

// A fuel canister placed in a level.
struct LevelFuelDefinition {
    float X = 0.0f;  ///< world units
    float Y = 0.0f;  ///< world units
};

// The content of one level scene file (assets/Levels/<scene name>.json): ground chunks, pickups,
// start and finish, colours and pictures. A plain record; the level builder turns it into objects.
struct LevelDefinition {
    std::string Id;               ///< level id as in the level catalogue
    std::string SceneName;        ///< scene name, also the file name
    float ChunkWidth = 50.0f;     ///< world units per chunk
    float Gravity = -9.81f;       ///< world gravity, world units per second squared (down is negative)
    float GroundFriction = 0.4f;  ///< friction of the ground's surface, mixed with a tyre's as sqrt(a × b); above 0, at most 2
    platform::Color SkyColor;     ///< behind everything
    platform::Color GroundColor;  ///< the ground's body colour
    platform::Color EdgeColor;    ///< the ground's edge strip colour
    platform::Color DustColor;    ///< wheel dust on this ground
    std::string Background;       ///< resource path of the sky picture
    std::string BackgroundSide;   ///< resource path of the side decoration
    std::string Scenery;          ///< scenery theme (Settings/Scenery/<name>); empty: named after Background
    std::string GroundFill;       ///< resource path of the tileable ground fill
    std::string GroundEdge;       ///< resource path of the edge strip picture
    float EdgeHeight = 0.45f;     ///< thickness of the edge strip, world units
    float BottomY = -20.0f;       ///< the ground fill goes down to this y, world units
    platform::Vector2 Start;      ///< where the car starts, world units
    platform::Vector2 Finish;     ///< the gold-cup point, world units
    std::vector<LevelChunkDefinition> Chunks;  ///< in driving order, x increasing
    std::vector<LevelCoinDefinition> Coins;
    std::vector<LevelFuelDefinition> Fuel;

    /// Reads "Levels/<sceneName>" through the engine's resources; nullptr, with a logged error
    /// naming the file and the problem, when it is missing or malformed.
    static std::unique_ptr<LevelDefinition> Load(std::string_view sceneName);
    /// Reads a parsed level file; nullptr when malformed, with the problem in error (when given).
    static std::unique_ptr<LevelDefinition> FromJson(const platform::Json& json,
                                                     std::string* error = nullptr);
};

}  // namespace rr
