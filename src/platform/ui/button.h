#pragma once

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/ui/component_ref.h"
#include "platform/ui/pointer_handlers.h"

namespace platform::ui {

class Graphic;

// A plain push button: raises OnClick for a click while interactable. While a finger holds it,
// the node shrinks to PressedScale and the target graphic takes PressedTint; a button that is not
// interactable shows DisabledTint.
class Button final : public Component,
                     public PointerClickHandler,
                     public PointerDownHandler,
                     public PointerUpHandler {
public:
    /// Clicks are accepted.
    bool Interactable() const { return _interactable; }
    /// Switches clicks on or off (and shows the disabled tint while off).
    void SetInteractable(bool interactable);
    /// The graphic tinted for feedback; the object's first graphic when none is set.
    Graphic* TargetGraphic() const;
    /// Sets the graphic tinted for feedback.
    void SetTargetGraphic(Graphic* graphic);

    /// Scale of the node while held; 1 keeps its size.
    float PressedScale = 0.95f;
    /// Tint of the target graphic while held.
    Color PressedTint{0.85f, 0.85f, 0.85f, 1.0f};
    /// Tint of the target graphic while not interactable.
    Color DisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    /// Raised for every accepted click.
    Event<> OnClick;

    /// Raises OnClick while interactable.
    void OnPointerClick(const PointerEvent& event) override;
    /// Shows the held state.
    void OnPointerDown(const PointerEvent& event) override;
    /// Ends the held state.
    void OnPointerUp(const PointerEvent& event) override;
    /// True while interactable and enabled.
    bool AcceptsClicks() const override { return _interactable && IsActiveAndEnabled(); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void ShowState();

    bool _interactable = true;
    bool _held = false;
    ComponentRef<Graphic> _target;
};

}  // namespace platform::ui
