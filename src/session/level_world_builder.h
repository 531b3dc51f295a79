#pragma once

#include "platform/core/math.h"
#include "vehicle/camera_controller.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace rr {

class BgController;
class TerrainController;
struct LevelDefinition;

// Scene values of a level world that do not come from the level file.
struct LevelWorldOptions {
    CameraZoomSettings Zoom;            ///< the follow camera's zoom law; the camera starts at Zoom.MinSize
    float CameraZ = -10.0f;             ///< the camera's depth, carried along
    bool TestMode = false;              ///< start the car at CarTestPosition (terrain test mode)
    platform::Vector3 CarTestPosition;  ///< world units
};

// What BuildLevelWorld made, for the level session to wire up. Every pointer is set.
struct LevelWorld {
    CameraController* Camera = nullptr;     ///< the follow camera ("Main Camera"); give it to the car
    BgController* Background = nullptr;     ///< the sky picture and its side decorations ("Background")
    TerrainController* Terrain = nullptr;   ///< streams the chunks ("Terrain"; chunks are its children)
    platform::GameObject* Bound = nullptr;  ///< the rear wall that trails the camera ("Bound")
    platform::Vector3 StartPosition;        ///< where the car starts, world units
    platform::Vector3 FinishPosition;       ///< the gold-cup point, world units
    platform::Color DustColor;              ///< wheel-dust colour of this ground
};

inline constexpr float kGroundFillTile = 2.56f;          ///< world units per repetition of the ground fill
inline constexpr int kBackgroundSortingOrder = -100;     ///< the sky picture, behind everything
inline constexpr int kBackgroundSideSortingOrder = -99;  ///< the side decorations, over the sky picture
inline constexpr int kScenerySortingOrder = -60;      ///< the scenery bands, farthest first, behind the ground
inline constexpr float kWidestScreenAspect = 3.0f;    ///< the scenery covers views up to this width / height
inline constexpr int kGroundSortingOrder = 0;
inline constexpr float kBoundHeight = 200.0f;  ///< world units of the rear wall, from y = -50
inline constexpr float kLeadApronLength = 40.0f;   ///< world units of ground behind the level's first chunk
inline constexpr float kTailApronLength = 120.0f;  ///< world units of ground past the level's last chunk
inline constexpr float kEndWallInset = 30.0f;      ///< the end wall stands this far before the tail's end
inline constexpr float kApronStep = 2.0f;          ///< world units between the aprons' points

/// Builds a level's world in the scene: the follow camera, the background with its side
/// decorations, one inactive ground chunk per level chunk (a TerrainPath with the chunk's points
/// made local to the chunk, the level's fill and edge pictures, tagged "Ground") carrying the
/// chunk's coins and canisters as children, the rear bound and the terrain controller that
/// streams them. Sets the physics gravity to the level's. The level session adds the car, the
/// gameplay controller and the overlay.
LevelWorld BuildLevelWorld(platform::Scene& scene, const LevelDefinition& level,
                           const LevelWorldOptions& options = {});

}  // namespace rr
