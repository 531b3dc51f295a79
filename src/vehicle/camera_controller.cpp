/*
 * Keeps the view ahead of the car, zooms out with speed, and carries the background and terrain
 * along. The caller feeds SetSettings with the car's position and velocity; that one call places
 * the camera, eases the zoom, scales the background and then lets the terrain catch up. OnCreate
 * must have run first, since it fills the transform, depth and look-ahead used there. Background
 * and terrain are optional and are handed in through their setters.
 */
#include "vehicle/camera_controller.h"

#include <algorithm>

#include "platform/loop/time.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/render/camera.h"
#include "session/terrain_controller.h"
#include "vehicle/bg_controller.h"

namespace rr {

CameraController::CameraController(platform::Camera* camera, CameraZoomSettings zoom)
    : _camera(camera),
      _minSize(zoom.MinSize),
      _maxSize(zoom.MaxSize),
      _minVelocity(zoom.MinVelocity),
      _maxVelocity(zoom.MaxVelocity),
      _zoomSpeed(zoom.ZoomSpeed) {}

// Maps speed to view size in a straight line, capped at MaxSize. With MinVelocity 5, MaxVelocity
// 20 and sizes 5 to 9, a velocity of 15 gives t = 0.5 and size 7.
float CameraController::TargetSize(float velocity, const CameraZoomSettings& zoom) {
    if (velocity <= zoom.MinVelocity) return zoom.MinSize;
    const float t = std::min((velocity - zoom.MinVelocity) / zoom.MaxVelocity, 1.0f);
    return zoom.MinSize + t * (zoom.MaxSize - zoom.MinSize);
}

CameraZoomSettings CameraController::Zoom() const {
    return CameraZoomSettings{_minSize, _maxSize, _minVelocity, _maxVelocity, _zoomSpeed};
}

void CameraController::OnCreate() {
    MainCamera = this;
    _transform = &GetTransform();
    // The starting depth is kept and reused for every later position, so following the car never
    // shifts the camera in z.
    startZ = _transform->Position().z;
    if (_camera == nullptr) _camera = GetComponent<platform::Camera>();
    if (_camera != nullptr) {
        _targetSize = _camera->Size();
        // Size times aspect is half the view's width, so the camera starts a quarter of the view
        // ahead and the car sits a quarter in from the left.
        _delta = _camera->Size() * _camera->Aspect() * 0.5f;
    }
}

void CameraController::OnDestroy() {
    // Another camera may have registered since; only the current one clears the pointer.
    if (MainCamera == this) MainCamera = nullptr;
}

void CameraController::SetSettings(platform::Vector3 position, float velocity, platform::Vector3 simulatedPosition) {
    if (_besideResult && _camera != nullptr) {
        // The camera's centre 3/8 of the view ahead of the car puts the car at 1/8 from the left.
        constexpr float kBesideResultShare = 0.75f;  // of half the view's width
        constexpr float kBesideResultRate = 2.0f;    // per second
        // Worked out again on each call because the zoom may still be changing the size.
        const float target = kBesideResultShare * _camera->Size() * _camera->Aspect();
        _delta +=
            (target - _delta) * std::min(1.0f, kBesideResultRate * platform::Time::AnimationRealDeltaTime());
    }
    const platform::Vector3 cameraPosition{position.x + _delta, position.y, startZ};
    _transform->SetPosition(cameraPosition);
    if (_background != nullptr) {
        _background->GetTransform().SetPosition({position.x + _delta, position.y, 0.0f});
    }

    _targetSize = TargetSize(velocity, Zoom());
    if (_camera != nullptr) {
        const float size = _camera->Size();
        // Moves a share of the remaining gap: speed 2 at 0.02 s covers 4% of it. The cap at 1
        // stops a long frame from overshooting the target.
        const float step = std::min(1.0f, _zoomSpeed * platform::Time::DeltaTime());
        _camera->SetSize(size + (_targetSize - size) * step);
        if (_background != nullptr) {
            // The background has its full scale at _maxSize and shrinks with the view: size 6 of 8
            // gives 0.75. _maxSize must not be zero.
            const float scale = _camera->Size() / _maxSize;
            _background->GetTransform().SetLocalScale({scale, scale, scale});
        }
    }

    // Terrain follows the simulated position, not the one the camera is drawn at, with the same
    // look-ahead added.
    if (_terrain != nullptr) _terrain->ProcessTerrain({simulatedPosition.x + _delta, simulatedPosition.y, startZ});
}

void CameraController::SetBackground(BgController* bgController) {
    _background = bgController;
}

void CameraController::SetTerrain(TerrainController* terrainController) {
    _terrain = terrainController;
}

// Moves at constant speed without look-ahead or zoom, and leaves background and terrain alone.
// With 8 units to go and a step of 2 it covers a quarter of the offset; within one step it lands
// exactly on the target.
void CameraController::FollowThePosition(platform::Vector3 position) {
    const platform::Vector3 current = _transform->Position();
    const platform::Vector3 target{position.x, position.y, startZ};
    const platform::Vector3 offset = target - current;
    const float distance = offset.Magnitude();
    const float step = FollowSpeed * platform::Time::DeltaTime();
    if (distance <= step || distance <= 0.0f) {
        _transform->SetPosition(target);
    } else {
        _transform->SetPosition(current + offset * (step / distance));
    }
}

}  // namespace rr
