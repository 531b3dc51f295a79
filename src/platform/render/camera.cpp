/*
 * Maps between world units and screen pixels around the object's position, and enters the camera
 * with the world renderer while it is switched on. Both conversions share one scale, screen height
 * over view height, so a unit covers as many pixels across as up.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/objects/transform.h"
#include "platform/render/world_renderer.h"

namespace platform {

namespace {
// Floor for SetSize, which keeps zero and negative half heights from being stored.
constexpr float kMinimumSize = 0.001f;  // world units
}

Camera* Camera::Main() {
    const WorldRenderer* renderer = WorldRenderer::Find();
    return renderer != nullptr ? renderer->MainCamera() : nullptr;
}

void Camera::SetSize(float halfHeight) { _size = std::max(kMinimumSize, halfHeight); }

void Camera::SetBackgroundColor(const Color& color) {
    _backgroundColor = color;
    // Only the main camera passes its colour on at once; another camera just stores it.
    if (const WorldRenderer* renderer = WorldRenderer::Find(); renderer != nullptr && renderer->MainCamera() == this) {
        renderer->ApplyBackgroundColor();
    }
}

float Camera::Aspect() const {
    // Counting a height of 0 as 1 avoids a division by zero.
    return static_cast<float>(Input::ScreenWidth()) / static_cast<float>(std::max(1, Input::ScreenHeight()));
}

float Camera::PixelsPerUnit() const { return static_cast<float>(Input::ScreenHeight()) / ViewHeight(); }

CameraView Camera::ViewFor(int width, int height) const {
    return CameraView{GetTransform().Position().XY(), static_cast<float>(height) / ViewHeight(), width, height};
}

// At 40 pixels per unit on an 800 × 600 screen, with the camera at (1, 2), world point (3, 2)
// lands at (2 × 40 + 400, 300) = (480, 300). ScreenToWorld undoes these steps in reverse.
Vector2 Camera::WorldToScreen(Vector2 world) const {
    const Vector2 center = GetTransform().Position().XY();
    const float k = PixelsPerUnit();
    return {(world.x - center.x) * k + static_cast<float>(Input::ScreenWidth()) * 0.5f,
            (world.y - center.y) * k + static_cast<float>(Input::ScreenHeight()) * 0.5f};
}

Vector2 Camera::ScreenToWorld(Vector2 screen) const {
    const Vector2 center = GetTransform().Position().XY();
    const float k = PixelsPerUnit();
    return {(screen.x - static_cast<float>(Input::ScreenWidth()) * 0.5f) / k + center.x,
            (screen.y - static_cast<float>(Input::ScreenHeight()) * 0.5f) / k + center.y};
}

void Camera::OnEnable() { WorldRenderer::Current().AddCamera(*this); }

void Camera::OnDisable() {
    // Uses Find because, with no renderer, there is no camera list to leave.
    if (WorldRenderer* renderer = WorldRenderer::Find()) renderer->RemoveCamera(*this);
}

}  // namespace platform
