#pragma once

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/ui/component_ref.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect.h"

namespace platform::ui {

class RectTransform;
class UiSystem;

// A scroll view: a content rectangle dragged inside a viewport. Released content keeps its
// velocity, which decays as velocity × DecelerationRate^dt; content pulled past either end
// follows the finger with growing resistance and springs back within about Elasticity seconds.
// OnValueChanged is raised once in every frame in which the content moved, whatever moved it
// (a drag, inertia, the spring, or a write of the normalised position). Moves on real time.
//
// The normalised position along x is p = (viewport.xMin − content.xMin) / (content.width −
// viewport.width), both measured in the viewport's frame: 0 with the content's left edge at the
// viewport's left edge, 1 with its right edge at the viewport's right edge (y likewise, from the
// bottom). The content should be a child of the viewport.
class ScrollRect final : public Component, public DragHandler {
public:
    /// What happens at the content's ends.
    enum class Movement {
        Unrestricted,  ///< no ends
        Elastic,       ///< may be pulled past an end, springs back
        Clamped,       ///< stops at the ends
    };

    /// The rectangle that moves.
    RectTransform* Content() const { return _content.Get(); }
    /// Sets the rectangle that moves (a child of the viewport).
    void SetContent(RectTransform* content) { _content.Set(content); }
    /// The window the content is seen through; the scroll view's own rectangle when none is set.
    RectTransform* Viewport() const;
    /// Sets the viewport (nullptr: the scroll view's own rectangle).
    void SetViewport(RectTransform* viewport) { _viewport.Set(viewport); }

    /// Scrolls along x.
    bool Horizontal = true;
    /// Scrolls along y.
    bool Vertical = false;
    /// What the content does at its ends.
    Movement MovementType = Movement::Elastic;
    /// Seconds the content takes to spring back inside (about).
    float Elasticity = 0.1f;
    /// Released content keeps moving.
    bool Inertia = true;
    /// Fraction of the velocity left after one second of coasting.
    float DecelerationRate = 0.135f;

    /// Both normalised positions (x, y); see the class comment.
    Vector2 NormalizedPosition() const;
    /// The normalised x position: 0 at the left end, 1 at the right end.
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    /// Moves the content so that its normalised x position becomes p (zeroes the x velocity).
    void SetHorizontalNormalizedPosition(float p) { SetNormalizedPosition(p, 0); }
    /// The normalised y position: 0 at the bottom end, 1 at the top end.
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    /// Moves the content so that its normalised y position becomes p (zeroes the y velocity).
    void SetVerticalNormalizedPosition(float p) { SetNormalizedPosition(p, 1); }

    /// The content's velocity in canvas units per second.
    Vector2 Velocity() const { return _velocity; }
    /// Sets the velocity, canvas units per second (the content coasts from it).
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    /// Zeroes the velocity.
    void StopMovement() { _velocity = {}; }
    /// True while a finger drags the content.
    bool Dragging() const { return _dragging; }

    /// Raised with the normalised position in every frame in which the content moved.
    Event<Vector2> OnValueChanged;

    /// A finger takes the content (delivered by the interface's touch routing).
    void OnBeginDrag(const PointerEvent& event) override;
    /// The content follows the finger, with resistance past an end.
    void OnDrag(const PointerEvent& event) override;
    /// The finger lets go; the content keeps its velocity.
    void OnEndDrag(const PointerEvent& event) override;

private:
    friend class UiSystem;
    struct Bounds {
        Vector2 min;
        Vector2 max;
        Vector2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    void OnEnable() override;
    void OnDisable() override;
    /// The frame's movement: inertia, the spring, the drag velocity and the notification. Seconds.
    void LateUpdate(float dt);
    void SetNormalizedPosition(float value, int axis);
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    bool Scrolls(int axis) const { return axis == 0 ? Horizontal : Vertical; }

    ComponentRef<RectTransform> _content;
    ComponentRef<RectTransform> _viewport;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart;  // viewport frame
    Vector2 _contentStart;  // content anchored position at the start of the drag
    bool _hasPrevious = false;
    Vector2 _previousPosition;
    Bounds _previousContent;
    Bounds _previousView;
};

}  // namespace platform::ui
