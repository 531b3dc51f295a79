#pragma once

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/render/camera_view.h"

namespace platform {

// An orthographic camera: the world renderer draws the world as this camera sees it when it is
// the main camera. It looks at its object's world position (x, y; z is ignored) and shows Size
// world units above and below that point; the width follows the screen's aspect. Rotation of the
// camera's object is not applied to the view.
class Camera final : public Component {
public:
    /// The first camera switched on that is still live, or nullptr.
    static Camera* Main();

    /// Half the view height, in world units (the orthographic size); at least 0.001.
    float Size() const { return _size; }
    void SetSize(float halfHeight);
    /// The colour the frame is cleared to behind the world (alpha ignored).
    const Color& BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& color);

    /// Screen width over height.
    float Aspect() const;
    /// Visible height, in world units (twice Size).
    float ViewHeight() const { return 2.0f * _size; }
    /// Visible width, in world units.
    float ViewWidth() const { return ViewHeight() * Aspect(); }
    /// Pixels per world unit on the current screen.
    float PixelsPerUnit() const;

    /// A world point in screen pixels from the bottom-left corner (the touches' coordinates).
    Vector2 WorldToScreen(Vector2 world) const;
    /// A screen point in pixels from the bottom-left corner, in world units.
    Vector2 ScreenToWorld(Vector2 screen) const;

    /// This camera's view on a drawable of this many pixels.
    CameraView ViewFor(int width, int height) const;

private:
    void OnEnable() override;
    void OnDisable() override;

    float _size = 5.0f;
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
};

}  // namespace platform
