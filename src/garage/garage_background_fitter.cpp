/*
 * Scales the garage picture to cover the camera's view and shifts it so that its turntable stays
 * on a fixed world point.
 */
#include "garage/garage_background_fitter.h"

#include <algorithm>

#include "platform/objects/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace rr {

void GarageBackgroundFitter::Fit() {
    // Without a picture, a camera or a sprite of positive size nothing is changed, which also
    // keeps the aspect division below from dividing by zero.
    if (_picture == nullptr || _camera == nullptr) return;
    const std::shared_ptr<platform::Sprite>& sprite = _picture->GetSprite();
    if (sprite == nullptr || sprite->size.x <= 0.0f || sprite->size.y <= 0.0f) return;
    const float pictureAspect = sprite->size.x / sprite->size.y;
    // The larger height covers both directions: a 1920 × 1080 picture in a view 20 wide and 10
    // high needs max(10, 11.25) = 11.25, giving 20 × 11.25.
    const float height = std::max(_camera->ViewHeight(), _camera->ViewWidth() / pictureAspect);
    const platform::Vector2 size{height * pictureAspect, height};
    _picture->SetSize(size);
    // The position is the picture's centre, so the turntable's offset from the middle is scaled by
    // the size: vertically 0.5 - 200/1080, about 0.315 of the height, above the turntable.
    const platform::Vector2 centre{_turntable.x + (0.5f - kTurntableInPicture.x) * size.x,
                                   _turntable.y + (0.5f - kTurntableInPicture.y) * size.y};
    _picture->GetTransform().SetPosition({centre.x, centre.y, 0.0f});
}

}  // namespace rr
