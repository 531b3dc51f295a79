#pragma once

#include "platform/core/event.h"
#include "platform/objects/component.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/component_ref.h"

namespace platform::ui {
class Graphic;
}

namespace rr {

class UIPopupController;

// A window opened from a menu button (the settings panel): its own dimming backdrop, which also
// closes the window when tapped, and a panel that grows in and shrinks away like a popup. Put it
// on the window's root; the root is hidden while the window is closed.
class UIPanelWindow final : public platform::Component {
public:
    static constexpr float kBackdropAlpha = 0.5f;

    /// backdrop dims the screen behind panel; animationTime is seconds of each animation.
    UIPanelWindow(platform::ui::Graphic* backdrop, UIPopupController* panel, float animationTime = 0.35f);

    /// Shows the window and grows the panel in.
    void Open();
    /// Shrinks the panel away and fades the backdrop out (ignored while the panel animates).
    void Close();
    /// True from Open until the panel has finished closing.
    bool IsOpen() const { return _open; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void FadeOut();

    platform::ui::ComponentRef<platform::ui::Graphic> _backdrop;
    platform::ui::ComponentRef<UIPopupController> _panel;
    float _animationTime = 0.35f;  // seconds
    platform::TweenHandle _backdropTween;
    platform::SubscriptionId _hideBegin = 0;
    bool _open = false;
};

}  // namespace rr
