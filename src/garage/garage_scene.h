#pragma once

namespace platform {
class Scene;
class SceneManager;
}  // namespace platform

namespace rr {

/// Loads what the garage shows before its scene is built: the car templates of the catalogue and
/// the screen's pictures.
void PreloadGarageMenu();
/// Builds the garage scene: its world (camera, garage picture, turntable, display spot) and its
/// interface over it.
void BuildGarageMenu(platform::Scene& scene);
/// Registers the scene "GarageMenu" (replacing any registration of that name).
void RegisterGarageMenu(platform::SceneManager& scenes);

}  // namespace rr
