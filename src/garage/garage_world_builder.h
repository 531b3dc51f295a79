#pragma once

#include "platform/core/math.h"

namespace platform {
class Camera;
class GameObject;
class Scene;
}  // namespace platform

namespace rr {

// The world half of the garage screen: the camera, the garage picture with its turntable, the
// turntable's floor the display cars stand on, and the display spot above it.
struct GarageWorld {
    platform::Camera* Camera = nullptr;
    platform::GameObject* Spawn = nullptr;  ///< the display spot (UICarSelector's)
};

// Layout of the garage world, world units.
struct GarageWorldLayout {
    /// Half the camera's view height: a car about 3 units long takes a quarter of a 16:9 screen, and
    /// the tallest car (2.3 units from its wheels to its roof) stays below the category row.
    static constexpr float kCameraSize = 3.3f;
    /// Where the turntable's centre stays on every screen: the height it has when the picture
    /// (turntable 200 / 1080 of the picture from its bottom) just fills the view.
    static constexpr platform::Vector2 kTurntable{0.0f, kCameraSize*(2.0f * 200.0f / 1080.0f - 1.0f)};
    /// The display spot above the turntable: the lowest wheels of the catalogue reach about 1.31
    /// below a car's origin, so every car is set down just above the floor and settles on it.
    static constexpr float kSpawnHeight = 1.34f;
    /// Size of the floor the cars stand on; its top is the turntable's centre line.
    static constexpr platform::Vector2 kFloorSize{12.0f, 1.0f};
};

/// Builds the garage world in the scene and returns its camera and display spot.
GarageWorld BuildGarageWorld(platform::Scene& scene);

}  // namespace rr
