#pragma once

#include "platform/core/math.h"
#include "platform/objects/component.h"

namespace platform {
class Camera;
class SpriteRenderer;
}  // namespace platform

namespace rr {

// Keeps the garage picture covering the whole view of the garage camera on any screen shape,
// without distorting it, and with its turntable pinned to one world point, so the display cars
// always stand on the turntable: on screens wider than the picture it grows (its top and bottom are
// cut), on narrower ones its sides are cut.
class GarageBackgroundFitter final : public platform::Component {
public:
    /// The turntable's centre in the picture, as a fraction of the picture from its bottom-left corner
    /// (960, 880 of 1920 × 1080, measured from the top).
    static constexpr platform::Vector2 kTurntableInPicture{0.5f, 200.0f / 1080.0f};

    /// picture is the background's renderer, camera the view it must cover; turntable is the world
    /// point the turntable stays on. The camera's view must have that point at the height it has
    /// when the picture just fills the view (kTurntableInPicture.y of the view from its bottom).
    GarageBackgroundFitter(platform::SpriteRenderer* picture, platform::Camera* camera,
                           platform::Vector2 turntable)
        : _picture(picture), _camera(camera), _turntable(turntable) {}

    /// Sizes and places the picture for the camera's current view.
    void Fit();

private:
    void OnStart() override { Fit(); }
    void OnLateFrame() override { Fit(); }

    platform::SpriteRenderer* _picture;
    platform::Camera* _camera;
    platform::Vector2 _turntable;
};

}  // namespace rr
