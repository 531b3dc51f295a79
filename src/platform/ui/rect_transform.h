#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/ui/affine2.h"
#include "platform/ui/rect.h"

namespace platform::ui {

class Canvas;

/// The two axes of a rectangle.
enum class Axis { Horizontal = 0, Vertical = 1 };

// Where an interface node sits inside its parent's rectangle, in canvas units (1080 to the canvas
// height, y up). Every interface object carries one.
//
// The anchor rectangle spans AnchorMin to AnchorMax of the parent's rectangle; the node's size is
// the anchor rectangle's size plus SizeDelta; its pivot point is the anchor rectangle's min corner +
// Pivot ⊙ anchor size + AnchoredPosition; its rectangle's min corner is the pivot point − Pivot ⊙
// size. The object's Transform local scale and rotation (degrees) act about the pivot, for the
// node and its children; the Transform's local position is not used by the interface.
// A node whose object carries a Canvas is a root: its rectangle is the whole canvas.
class RectTransform final : public Component {
public:
    /// Lower-left anchor, 0..1 of the parent's rectangle.
    Vector2 AnchorMin{0.5f, 0.5f};
    /// Upper-right anchor, 0..1 of the parent's rectangle.
    Vector2 AnchorMax{0.5f, 0.5f};
    /// The point the node is placed, rotated and scaled by, 0..1 of its own rectangle.
    Vector2 Pivot{0.5f, 0.5f};
    /// Canvas units from the anchor reference point to the pivot.
    Vector2 AnchoredPosition;
    /// Canvas units added to the anchor rectangle's size (the size itself when both anchors meet).
    Vector2 SizeDelta{100.0f, 100.0f};
    /// A passing visual scale on top of the local scale (a held button shrinks a little); 1 is none.
    float FeedbackScale = 1.0f;

    /// The laid-out size in canvas units (before any scale).
    Vector2 Size() const;
    /// The rectangle in the node's own frame, whose origin is the pivot: min = −Pivot ⊙ Size().
    Rect LocalRect() const;
    /// The map from the node's own frame to canvas units.
    Affine2 LocalToCanvas() const;
    /// The pivot point in canvas units.
    Vector2 WorldPosition() const;
    /// Moves AnchoredPosition so that the pivot lands on this canvas point.
    void SetWorldPosition(Vector2 canvasPoint);
    /// The bounding box of the node's rectangle in canvas units, after every scale and rotation.
    Rect CanvasRect() const;
    /// The same box in screen pixels from the bottom-left corner.
    Rect ScreenRect() const;
    /// A screen point (pixels from the bottom-left) in the node's own frame; none while scaled to 0.
    std::optional<Vector2> ScreenToLocal(Vector2 pixels) const;
    /// Sets SizeDelta so that the size along the axis becomes `size` canvas units, anchors kept.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors at the parent's corners, no offsets: the node fills its parent.
    void FillParent();

    /// The nearest ancestor's rect transform; nullptr under a canvas root or at the top.
    RectTransform* ParentRect() const;
    /// The canvas this node is drawn on (its own when it is a root); nullptr outside any canvas.
    Canvas* GetCanvas() const;
    /// Pixels per canvas unit for this node: its canvas's scale factor, or the screen's.
    float CanvasScale() const;

    // Placement inside a parent rectangle (used by drawing, hit testing and the queries above).
    struct Placement {
        Vector2 size;      ///< canvas units
        Affine2 toParent;  ///< from the node's frame (pivot origin) to the parent's frame
    };
    /// This node's placement inside a parent rectangle given in the parent's own frame.
    Placement PlaceIn(const Rect& parentRect) const;
    /// The rectangle of a node of this size in its own frame.
    Rect LocalRectFor(Vector2 size) const;
    /// True when the object also carries a Canvas (the node is a root).
    bool IsCanvasRoot() const;

private:
    struct Resolved {
        Vector2 size;
        Affine2 toCanvas;
    };
    Resolved Resolve() const;
};

/// The object's rect transform, added when it has none.
RectTransform& RectTransformOf(GameObject& object);

}  // namespace platform::ui
