#pragma once

#include <string_view>

namespace platform {
class Scene;
class SceneManager;
}  // namespace platform

namespace rr {

struct LevelDefinition;
struct LevelInfo;

/// Registers one scene per level of the catalogue under the level's SceneName ("Level_Meadow",
/// ...). Each loads its level file, sprites, sounds and the selected car's template while its
/// activation is held back, then builds the world, the overlay, the pedals and the session.
void RegisterLevelScenes(platform::SceneManager& scenes);

/// Builds a whole level scene from its level file: the world (ground chunks with their pickups,
/// the start and finish markers, the camera, the background), the overlay with its windows, the
/// pedal input and the gameplay controller that runs the session on this level.
void BuildLevelScene(platform::Scene& scene, const LevelDefinition& definition, const LevelInfo& level);

}  // namespace rr
