#pragma once

#include <memory>

#include "platform/objects/component.h"

namespace platform {
struct Sprite;
namespace ui {
class Image;
}
}  // namespace platform

namespace rr {

// Shows one pedal image pressed or idle.
class PedalController final : public platform::Component {
public:
    /// The image and its two pictures (the image may be nullptr: nothing is shown then).
    void SetImages(platform::ui::Image* image, std::shared_ptr<platform::Sprite> idle,
                   std::shared_ptr<platform::Sprite> pressed);

    /// Shows the pedal pressed or idle; the image is touched only when the state changes.
    void SetPressed(bool value);
    /// The pressed state last shown.
    bool Value() const { return _value; }

private:
    bool _value = false;
    platform::ui::Image* _image = nullptr;
    std::shared_ptr<platform::Sprite> _idle;
    std::shared_ptr<platform::Sprite> _pressed;
};

}  // namespace rr
