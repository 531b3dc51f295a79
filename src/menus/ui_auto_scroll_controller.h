#pragma once

#include "platform/objects/component.h"
#include "platform/ui/component_ref.h"

namespace platform::ui {
class ScrollRect;
}

namespace rr {

// Scrolls a vertical list down endlessly (credits, news) and jumps back to the top at the bottom.
class UIAutoScrollController final : public platform::Component {
public:
    /// speed: vertical normalised positions per second of game time.
    UIAutoScrollController(platform::ui::ScrollRect* scroll, float speed) : _scroll(scroll), _speed(speed) {}

private:
    void OnStart() override;
    void OnFrame() override;

    platform::ui::ComponentRef<platform::ui::ScrollRect> _scroll;
    float _speed = 0.0f;  // vertical normalised positions per second
};

}  // namespace rr
