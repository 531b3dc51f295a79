#pragma once

#include "platform/objects/component.h"
#include "platform/ui/pointer_handlers.h"

namespace rr {

// Shrinks a button a little while a finger holds it, so every tap shows. Put it next to the button.
class UIPressFeedback final : public platform::Component,
                              public platform::ui::PointerDownHandler,
                              public platform::ui::PointerUpHandler {
public:
    /// Scale of the node while held.
    static constexpr float kPressedScale = 0.92f;

    void OnPointerDown(const platform::ui::PointerEvent& event) override;
    void OnPointerUp(const platform::ui::PointerEvent& event) override;

private:
    void OnDisable() override;
    void SetHeld(bool held);
};

}  // namespace rr
