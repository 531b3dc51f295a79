/*
 * Fits the background picture to the screen once at start, then hands the object to the main
 * camera, whose SetSettings moves and scales it from then on.
 */
#include "vehicle/bg_controller.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "vehicle/camera_controller.h"

namespace rr {

platform::SpriteRenderer* BgController::Picture() const {
    return GetGameObject().GetComponentInChildren<platform::SpriteRenderer>(true);
}

void BgController::OnStart() {
    platform::SpriteRenderer* picture = Picture();
    const platform::Sprite* sprite = picture != nullptr ? picture->GetSprite().get() : nullptr;
    if (sprite != nullptr && sprite->texture != nullptr && sprite->texture->Height() > 0) {
        const float screenAspect = static_cast<float>(platform::Input::ScreenWidth()) /
                                   static_cast<float>(std::max(1, platform::Input::ScreenHeight()));
        const float pictureAspect =
            static_cast<float>(sprite->texture->Width()) / static_cast<float>(sprite->texture->Height());
        // Only a screen wider than the picture needs a change. At 2400x1080 (2.22) with a
        // 1920x1080 picture (1.78) the factor is 1.25. Height grows by the same factor, so the
        // picture is not distorted but runs past the view at top and bottom.
        if (screenAspect > pictureAspect) {
            const float widen = screenAspect / pictureAspect;
            picture->GetTransform().SetLocalScale({widen, widen, 1.0f});
        }
    }
    // MainCamera is set in the camera's OnCreate, so the camera must exist before this start;
    // without one the background is simply not registered.
    if (CameraController::MainCamera != nullptr) CameraController::MainCamera->SetBackground(this);
}

}  // namespace rr
