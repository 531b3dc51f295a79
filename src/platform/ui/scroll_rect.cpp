/*
 * Scrolls a content node inside a viewport by writing the content's AnchoredPosition. Measuring is
 * done in the viewport's own frame: ContentBounds and ViewBounds give the two boxes, and
 * CalculateOffset the correction that brings the content back to its ends. During a drag OnDrag
 * sets the position and LateUpdate derives a velocity from it; after the release LateUpdate lets
 * that velocity run on or springs the content back. LateUpdate also compares each frame with the
 * one before to raise OnValueChanged.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform::ui {

namespace {
constexpr float kEdgeTolerance = 0.001f;  // canvas units an end may be missed by before it counts
constexpr float kMoveTolerance = 0.01f;   // canvas units below which a position write is dropped
constexpr float kRestSpeed = 1.0f;        // canvas units per second below which the content rests

float& Along(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Along(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far content pulled `overStretching` units past an end follows the finger.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    const float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    // The result grows ever more slowly and stays below the view size: with a view of 400, a pull
    // of 100 gives about 48.
    return (1.0f - 1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize * sign;
}

// A critically damped spring from current towards target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // decay approximates exp(-x) and stays within 0 to 1, so a long frame does not make the spring
    // blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Both sides are true when an upward move has passed the target, and both false when a
    // downward move has reached or passed it. The output then becomes the target and the velocity
    // 0.
    if ((target - current > 0.0f) == (output > target)) {  // never past the target
        output = target;
        velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}
}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = _viewport.Get()) return viewport;
    return GetGameObject().GetComponent<RectTransform>();
}

void ScrollRect::OnEnable() {
    // With no previous frame, the first LateUpdate after enabling neither raises a change nor
    // takes a velocity from a stale position.
    _hasPrevious = false;
    UiSystem::Current().Register(*this);
}

void ScrollRect::OnDisable() {
    if (UiSystem* system = UiSystem::Find()) system->Unregister(*this);
    // Ending the drag here makes OnDrag ignore the finger until a new OnBeginDrag.
    _dragging = false;
    _velocity = {};
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* viewport = Viewport();
    if (viewport == nullptr) return {};
    const Rect r = viewport->LocalRect();
    return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* content = Content();
    const RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr) return {};
    // The group runs first so that the content is measured after its layout.
    if (auto* group = content->GetGameObject().GetComponent<HorizontalLayoutGroup>()) group->Layout();
    // Content corners go to the canvas and back into the viewport's frame. A viewport scaled to 0
    // has no inverse and yields empty bounds.
    const std::optional<Affine2> toViewport = viewport->LocalToCanvas().Inverse();
    if (!toViewport) return {};
    const Affine2 map = *toViewport * content->LocalToCanvas();
    const Rect r = content->LocalRect();
    const std::array<Vector2, 4> corners{map.Apply(r.Min()), map.Apply({r.XMax(), r.YMin()}),
                                         map.Apply(r.Max()), map.Apply({r.XMin(), r.YMax()})};
    Bounds b{corners[0], corners[0]};
    for (const Vector2& c : corners) {
        b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
        b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
    }
    // Content smaller than the view counts as view-sized, placed by the content's pivot.
    const Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        // With a view of 400 and content from 0 to 100, the excess is 300: pivot 0 gives 0 to 400,
        // pivot 0.5 gives -150 to 250.
        const float excess = Along(view.Size(), axis) - Along(b.Size(), axis);
        if (excess <= 0.0f) continue;
        const float pivot = Along(content->Pivot, axis);
        Along(b.min, axis) -= excess * pivot;
        Along(b.max, axis) += excess * (1.0f - pivot);
    }
    return b;
}

Vector2 ScrollRect::NormalizedPosition() const {
    const Bounds content = ContentBounds();
    const Bounds view = ViewBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Along(content.Size(), axis) - Along(view.Size(), axis);
        const float offset = Along(view.min, axis) - Along(content.min, axis);
        // 0 is the left or bottom end and 1 the other: content of 1000 in a view of 400 hides 600,
        // and a content start 150 before the view's gives 0.25. Content pulled past an end gives
        // values outside 0 to 1. With nothing hidden, division is avoided and the answer is 0 or
        // 1.
        Along(result, axis) = hidden <= 0.0f ? (offset > 0.0f ? 1.0f : 0.0f) : offset / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = Content();
    if (content == nullptr) return;
    const Bounds bounds = ContentBounds();
    const Bounds view = ViewBounds();
    const float hidden = Along(bounds.Size(), axis) - Along(view.Size(), axis);
    const float targetMin = Along(view.min, axis) - value * hidden;
    const float delta = targetMin - Along(bounds.min, axis);
    // The delta is measured in the viewport's frame but applied in the frame of the content's
    // parent; the two are the same when the content is a direct child of the viewport.
    if (std::fabs(delta) > kMoveTolerance) Along(content->AnchoredPosition, axis) += delta;
    // Clearing the velocity keeps earlier inertia from carrying the content away from the position
    // just set.
    Along(_velocity, axis) = 0.0f;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (MovementType == Movement::Unrestricted) return offset;
    const Bounds content = ContentBounds();
    const Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(axis)) continue;
        // The delta is a trial move added to the measured box, so the content itself stays put.
        // For a view from 0 to 400 and content from -50 to 950, a delta of 80 puts the start at 30
        // and the offset is -30.
        const float min = Along(content.min, axis) + Along(delta, axis);
        const float max = Along(content.max, axis) + Along(delta, axis);
        const float minOffset = Along(view.min, axis) - min;
        const float maxOffset = Along(view.max, axis) - max;
        // One correction per axis is enough: ContentBounds pads small content to the view's size,
        // so a gap at one end rules out a gap at the other.
        if (minOffset < -kEdgeTolerance) {
            Along(offset, axis) = minOffset;
        } else if (maxOffset > kEdgeTolerance) {
            Along(offset, axis) = maxOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* content = Content();
    if (content == nullptr) return;
    if (!Horizontal) position.x = content->AnchoredPosition.x;
    if (!Vertical) position.y = content->AnchoredPosition.y;
    content->AnchoredPosition = position;
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    RectTransform* content = Content();
    const RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr || !IsActiveAndEnabled()) return;
    const std::optional<Vector2> local = viewport->ScreenToLocal(event.Position);
    if (!local) return;
    // Both starting points are kept so that OnDrag works from the total finger movement; adding up
    // steps would apply the rubber effect to its own result.
    _pointerStart = *local;
    _contentStart = content->AnchoredPosition;
    _dragging = true;
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    RectTransform* content = Content();
    const RectTransform* viewport = Viewport();
    if (!_dragging || content == nullptr || viewport == nullptr) return;
    const std::optional<Vector2> local = viewport->ScreenToLocal(event.Position);
    if (!local) return;
    Vector2 position = _contentStart + (*local - _pointerStart);
    // The offset is asked for the step from the current position, because the bounds are measured
    // there and not at the start of the drag.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition);
    position += offset;
    if (MovementType == Movement::Elastic) {
        const Bounds view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            const float over = Along(offset, axis);
            // The content was just put back at its end, and part of the overshoot is now returned.
            // Pulled 100 past the start of a 400 view, the offset is -100 and the content ends
            // about 48 past. Clamped movement skips this and stays at the end.
            if (over != 0.0f) Along(position, axis) -= RubberDelta(over, Along(view.Size(), axis));
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent& /*event*/) {
    // The velocity is left alone, as LateUpdate continues from it.
    _dragging = false;
}

void ScrollRect::LateUpdate(float dt) {
    RectTransform* content = Content();
    if (content == nullptr) return;
    const Vector2 offset = CalculateOffset({});
    if (!_dragging && dt > 0.0f && (offset != Vector2{} || _velocity != Vector2{})) {
        Vector2 position = content->AnchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& velocity = Along(_velocity, axis);
            if (!Scrolls(axis)) {
                velocity = 0.0f;
                continue;
            }
            const float over = Along(offset, axis);
            if (MovementType == Movement::Elastic && over != 0.0f) {
                float& p = Along(position, axis);
                // The target p + over is the end itself. The spring takes precedence over inertia
                // but starts from the same velocity, so a fling runs into the end smoothly.
                p = SmoothDamp(p, p + over, velocity, Elasticity, dt);
                if (std::fabs(velocity) < kRestSpeed) velocity = 0.0f;
            } else if (Inertia) {
                // The rate is the share of speed left after one second, whatever the frame length:
                // at 0.25, two half-second frames each halve the speed.
                velocity *= std::pow(DecelerationRate, dt);
                if (std::fabs(velocity) < kRestSpeed) velocity = 0.0f;
                Along(position, axis) += velocity * dt;
            } else {
                velocity = 0.0f;
            }
        }
        // Inertia may have carried the content past an end in this frame, so the new position is
        // corrected before it is written.
        if (MovementType == Movement::Clamped)
            position += CalculateOffset(position - content->AnchoredPosition);
        SetContentPosition(position);
    }
    if (_dragging && Inertia && dt > 0.0f && _hasPrevious) {
        const Vector2 dragVelocity = (content->AnchoredPosition - _previousPosition) / dt;
        // Blending evens out jerky frames: a dt of 0.02 takes over a fifth of the new speed, and
        // 0.1 or more takes all of it. A finger held still feeds in zero speed, so a pause before
        // the release weakens the fling.
        const float k = std::min(1.0f, dt * 10.0f);
        _velocity = _velocity + (dragVelocity - _velocity) * k;
    }
    const Bounds contentBounds = ContentBounds();
    const Bounds viewBounds = ViewBounds();
    // The boxes are compared too, because a resize of the content or the view changes the
    // normalized position even when AnchoredPosition stays the same.
    const bool moved = !_hasPrevious || content->AnchoredPosition != _previousPosition ||
                       !(contentBounds == _previousContent) || !(viewBounds == _previousView);
    const bool notify = moved && _hasPrevious;
    _hasPrevious = true;
    _previousPosition = content->AnchoredPosition;
    _previousContent = contentBounds;
    _previousView = viewBounds;
    // Raised after the previous values are stored, so a listener that moves the content causes a
    // new notification in the next frame.
    if (notify) OnValueChanged.Raise(NormalizedPosition());
}

}  // namespace platform::ui
