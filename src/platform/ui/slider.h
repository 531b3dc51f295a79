#pragma once

#include "platform/core/event.h"
#include "platform/objects/component.h"
#include "platform/ui/component_ref.h"
#include "platform/ui/pointer_handlers.h"

namespace platform::ui {

class RectTransform;

// A value between a minimum and a maximum shown left to right: the fill rectangle spans its
// parent from the left edge to the value (or, when it carries a Filled image, the image's fill
// amount follows), and the handle sits at the value. A finger that goes down on it or drags it sets
// the value while it is interactable. OnValueChanged is raised only when the value changes.
class Slider final : public Component, public PointerDownHandler, public DragHandler {
public:
    /// The value at the left end.
    float MinValue() const { return _min; }
    /// Changes the minimum; the value is clamped again (and the change reported).
    void SetMinValue(float value);
    /// The value at the right end.
    float MaxValue() const { return _max; }
    /// Changes the maximum; the value is clamped again (and the change reported). Set it before the value.
    void SetMaxValue(float value);
    /// The value, always within [MinValue, MaxValue].
    float Value() const { return _value; }
    /// Clamps (and rounds, with whole numbers) the value; raises OnValueChanged when it changed.
    void SetValue(float value) { Set(value, true); }
    /// The same without raising OnValueChanged.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// 0..1 between the ends.
    float NormalizedValue() const;
    /// Sets the value from a 0..1 fraction between the ends.
    void SetNormalizedValue(float value);
    /// Only whole values.
    bool WholeNumbers() const { return _wholeNumbers; }
    /// Switches whole numbers on or off; the value is rounded again (and the change reported).
    void SetWholeNumbers(bool whole);

    /// Touches change the value.
    bool Interactable = true;

    /// The rectangle that fills up to the value (anchored in its parent); may be none.
    RectTransform* FillRect() const { return _fill.Get(); }
    /// Sets the fill rectangle and places it at once.
    void SetFillRect(RectTransform* fill);
    /// The handle placed at the value (anchored in its parent); may be none.
    RectTransform* HandleRect() const { return _handle.Get(); }
    /// Sets the handle and places it at once.
    void SetHandleRect(RectTransform* handle);

    /// Raised with the new value whenever it changes.
    Event<float> OnValueChanged;

    /// A finger down on the slider sets the value under it.
    void OnPointerDown(const PointerEvent& event) override;
    /// A dragging finger sets the value under it.
    void OnDrag(const PointerEvent& event) override;
    /// The value follows the finger from its first movement.
    bool DragsWithoutThreshold() const override { return true; }

private:
    void Set(float value, bool notify);
    float Constrain(float value) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 pixels);

    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    ComponentRef<RectTransform> _fill;
    ComponentRef<RectTransform> _handle;
};

}  // namespace platform::ui
