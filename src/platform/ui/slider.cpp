/*
 * Holds a slider's value inside its range and mirrors it into the anchors of the fill and the
 * handle. Finger positions become a fraction of the track's width, then a value, and end in Set
 * like values written by code. Set constrains, compares and stores the value, moves the visuals
 * and only then notifies, so a listener already finds the slider in its new state.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

float Slider::Constrain(float value) const {
    // The ends may be given in reverse, such as 10 to 0, and std::clamp is undefined when its low
    // bound exceeds its high one.
    const float low = std::min(_min, _max);
    const float high = std::max(_min, _max);
    value = std::clamp(value, low, high);
    if (_wholeNumbers) value = std::round(value);
    return value;
}

void Slider::Set(float value, bool notify) {
    const float constrained = Constrain(value);
    if (constrained == _value) return;
    _value = constrained;
    UpdateVisuals();
    if (notify) OnValueChanged.Raise(_value);
}

void Slider::SetMinValue(float value) {
    if (value == _min) return;
    _min = value;
    Set(_value, true);
    // Needed even when Set returned early: with a maximum of 10, a value of 5 stays put when the
    // minimum goes from 0 to -10, but its fraction moves from 0.5 to 0.75.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (value == _max) return;
    _max = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == _wholeNumbers) return;
    _wholeNumbers = whole;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (_max == _min) return 0.0f;
    // Reversed ends work too, as both differences change sign: 7.5 between 10 and 0 gives -2.5 /
    // -10 = 0.25.
    return Clamp01((_value - _min) / (_max - _min));
}

void Slider::SetNormalizedValue(float value) {
    SetValue(_min + (_max - _min) * Clamp01(value));
}

void Slider::SetFillRect(RectTransform* fill) {
    _fill.Set(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handle.Set(handle);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    if (RectTransform* fill = _fill.Get()) {
        auto* image = fill->GetGameObject().GetComponent<Image>();
        if (image != nullptr && image->Type == ImageType::Filled) {
            // Here the image does the cropping, so the rectangle spans its whole parent.
            fill->AnchorMin = {0.0f, 0.0f};
            fill->AnchorMax = {1.0f, 1.0f};
            image->FillAmount = n;
        } else {
            fill->AnchorMin = {0.0f, 0.0f};
            fill->AnchorMax = {n, 1.0f};
        }
    }
    if (RectTransform* handle = _handle.Get()) {
        handle->AnchorMin = {n, 0.0f};
        handle->AnchorMax = {n, 1.0f};
    }
}

void Slider::SetFromPointer(Vector2 pixels) {
    // The track is the handle's parent, else the fill's parent, else the slider itself.
    const RectTransform* track = nullptr;
    if (const RectTransform* handle = _handle.Get()) track = handle->ParentRect();
    if (track == nullptr) {
        if (const RectTransform* fill = _fill.Get()) track = fill->ParentRect();
    }
    if (track == nullptr) track = GetGameObject().GetComponent<RectTransform>();
    if (track == nullptr) return;
    const std::optional<Vector2> local = track->ScreenToLocal(pixels);
    const Rect r = track->LocalRect();
    if (!local || r.width <= 0.0f) return;
    // Measuring from XMin makes the pivot irrelevant: in a track from -100 to 100, x = -50 gives
    // 50 / 200 = 0.25.
    SetNormalizedValue((local->x - r.XMin()) / r.width);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    if (Interactable && IsActiveAndEnabled()) SetFromPointer(event.Position);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (Interactable && IsActiveAndEnabled()) SetFromPointer(event.Position);
}

}  // namespace platform::ui
