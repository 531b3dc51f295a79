#pragma once

#include "menus/ui_base_button.h"
#include "platform/core/event.h"
#include "platform/ui/component_ref.h"

namespace platform::ui {
class Text;
}

namespace rr {

// Signs the player in to the game-services account, or out when signed in. The caption follows the
// state; the button stays locked from a tap until the outcome arrives.
class UIPlayServiceButton final : public UIBaseButton {
public:
    /// label is the button's caption.
    explicit UIPlayServiceButton(platform::ui::Text* label) : _label(label) {}

    /// Caption: the sign-out text while signed in, else the sign-in text; then unlocks the button.
    void UpdateView();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnClick(const platform::ui::PointerEvent& event) override;
    void ShowCaption();

    platform::ui::ComponentRef<platform::ui::Text> _label;
    platform::SubscriptionId _complete = 0;
    platform::SubscriptionId _failed = 0;
    platform::SubscriptionId _signOut = 0;
    int _languageHandler = 0;
};

}  // namespace rr
