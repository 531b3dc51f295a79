/*
 * Remembers the last pedal state and swaps the image's sprite only when that state flips.
 */
#include "vehicle/pedal_controller.h"

#include "platform/render/sprite.h"
#include "platform/ui/image.h"

namespace rr {

void PedalController::SetImages(platform::ui::Image* image, std::shared_ptr<platform::Sprite> idle,
                                std::shared_ptr<platform::Sprite> pressed) {
    _image = image;
    _idle = std::move(idle);
    _pressed = std::move(pressed);
}

// The state starts as released, so a first call with false leaves the image's current picture
// alone.
void PedalController::SetPressed(bool value) {
    if (value == _value) return;
    _value = value;
    if (_image != nullptr) _image->SetSprite(value ? _pressed : _idle);
}

}  // namespace rr
