#pragma once

#include "platform/core/math.h"
#include "platform/objects/component.h"

namespace platform {
class Camera;
class Transform;
}  // namespace platform

namespace rr {

class BgController;
class TerrainController;

// How the follow camera zooms out with the car's speed.
struct CameraZoomSettings {
    float MinSize = 3.8f;      ///< orthographic size (half the view height, world units) at low speed
    float MaxSize = 7.5f;      ///< orthographic size at high speed, world units
    float MinVelocity = 1.0f;  ///< car speed (world units per second) up to which the view stays at MinSize
    float MaxVelocity = 8.0f;  ///< divides the speed above MinVelocity in the zoom law, units per second
    float ZoomSpeed = 1.0f;    ///< rate of approach to the target size, per second
};

// The level's orthographic camera: locked on the car a quarter of the view ahead of it, zooming
// out as the car goes faster. The car calls SetSettings once per frame of play; the same call
// moves and scales the background with the camera and drives the terrain streaming.
// Give the camera component its starting size before adding this controller: the look-ahead is
// taken from it at creation.
class CameraController final : public platform::Component {
public:
    /// Zooms this camera (nullptr: the camera on the same object).
    explicit CameraController(platform::Camera* camera = nullptr, CameraZoomSettings zoom = {});

    /// The camera of the current scene, set at creation; nullptr when none lives.
    static inline CameraController* MainCamera = nullptr;

    /// The orthographic size the zoom moves to at this car speed (world units per second).
    static float TargetSize(float velocity, const CameraZoomSettings& zoom);

    /// Per-frame follow, zoom and streaming step with the car's position and body speed.
    void SetSettings(platform::Vector3 position, float velocity) { SetSettings(position, velocity, position); }
    /// The same, the view placed at the drawn position (between physics steps) and the ground
    /// streamed around the simulated one: chunks and the back wall are physics, so they must come
    /// and go on the same steps whether the car is drawn interpolated or not.
    void SetSettings(platform::Vector3 drawnPosition, float velocity, platform::Vector3 simulatedPosition);
    void SetBackground(BgController* bgController);
    void SetTerrain(TerrainController* terrainController);
    /// After the run: from now on the car eases over to the left eighth of the view, so the result
    /// window in the middle of the screen does not hide it.
    void FrameBesideTheResult() { _besideResult = true; }
    /// Moves towards (position.x, position.y, startZ) by at most FollowSpeed × frame time.
    void FollowThePosition(platform::Vector3 position);

    /// Look-ahead: x offset of the camera and background from the car, world units.
    float Delta() const { return _delta; }
    /// The zoomed camera, or nullptr.
    platform::Camera* GetCamera() const { return _camera; }
    BgController* Background() const { return _background; }
    TerrainController* Terrain() const { return _terrain; }

    /// Speed of FollowThePosition, world units per second.
    float FollowSpeed = 10.0f;

private:
    void OnCreate() override;
    void OnDestroy() override;
    CameraZoomSettings Zoom() const;

    platform::Transform* _transform = nullptr;
    float startZ = 0.0f;
    float _targetSize = 0.0f;
    float _delta = 0.0f;
    bool _besideResult = false;
    BgController* _background = nullptr;
    TerrainController* _terrain = nullptr;
    platform::Camera* _camera = nullptr;
    float _minSize;
    float _maxSize;
    float _minVelocity;
    float _maxVelocity;
    float _zoomSpeed;
};

}  // namespace rr
