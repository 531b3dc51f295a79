/*
 * Walks a canvas's object tree to draw it, hit-test it or visit its objects. Drawing and hit
 * testing start from the same root frame and carry a frame down, which FrameOf turns into each
 * node's own map and rectangle. Drawing goes parent first and children in order; hit testing goes
 * the opposite way, so the first hit is the topmost one.
 */
#include "platform/ui/canvas_walker.h"

#include <algorithm>
#include <array>

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_context.h"
#include "platform/ui/graphic.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

namespace {
// A node's frame: the map to canvas units and its rectangle in that frame.
struct Frame {
    Affine2 toCanvas;
    Rect rect;
};

// Places the node's rectangle inside the parent's and chains the maps, so the result goes straight
// from the node's frame to canvas units. A layout group on the node runs here, before the walk
// reaches its children.
Frame FrameOf(GameObject& object, const Frame& parent) {
    auto* rt = object.GetComponent<RectTransform>();
    if (rt == nullptr) return parent;  // a plain object passes its parent's frame on
    if (auto* group = object.GetComponent<HorizontalLayoutGroup>()) group->Layout();
    const RectTransform::Placement placement = rt->PlaceIn(parent.rect);
    return {parent.toCanvas * placement.toParent, rt->LocalRectFor(placement.size)};
}

Frame RootFrame() {
    const Vector2 size = Canvas::ScreenCanvasSize();
    return {Affine2{}, Rect{0.0f, 0.0f, size.x, size.y}};
}

bool HasLiveMask(const GameObject& object) {
    const auto* mask = object.GetComponent<RectMask>();
    return mask != nullptr && ComponentHooks::Live(*mask);
}

// The object's own active flag is enough below the root, because the walk never descends through
// an inactive parent.
bool WalksInto(const GameObject& child) {
    return child.ActiveSelf() && child.GetComponent<Canvas>() == nullptr;
}

// The upright box around the mapped corners, since clips are upright: a 100 × 100 square turned by
// 45 degrees gives a box about 141 units wide and high.
Rect BoundingBox(const Frame& frame) {
    const Rect& r = frame.rect;
    const std::array<Vector2, 4> corners{
        frame.toCanvas.Apply(r.Min()), frame.toCanvas.Apply({r.XMax(), r.YMin()}),
        frame.toCanvas.Apply(r.Max()), frame.toCanvas.Apply({r.XMin(), r.YMax()})};
    Vector2 min = corners[0];
    Vector2 max = corners[0];
    for (const Vector2& c : corners) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
    return Rect::FromMinMax(min, max);
}

GameObject* HitNode(GameObject& object, const Frame& parent, Vector2 point) {
    const Frame frame = FrameOf(object, parent);
    // The point is taken back into the node's frame, so a rotated or scaled rectangle is tested
    // exactly. A squashed node has no inverse and counts as not hit.
    const std::optional<Affine2> inverse = frame.toCanvas.Inverse();
    const bool inside = inverse.has_value() && frame.rect.Contains(inverse->Apply(point));
    // Children may reach beyond their parent, so they are tried even when the point misses this
    // node. A live mask rules that out, as whatever lies outside it is clipped.
    if (inside || !HasLiveMask(object)) {
        // Counts down from the last child, which is drawn on top; the node's own graphics come
        // after all children because they lie beneath them.
        for (std::size_t i = object.ChildCount(); i-- > 0;) {
            GameObject& child = object.Child(i);
            if (!WalksInto(child)) continue;
            if (GameObject* hit = HitNode(child, frame, point)) return hit;
        }
    }
    if (!inside) return nullptr;
    for (std::size_t i = object.ComponentCount(); i-- > 0;) {
        auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
        if (graphic != nullptr && graphic->RaycastTarget && ComponentHooks::Live(*graphic)) return &object;
    }
    return nullptr;
}

// Computes no frames, so this walk does not run layout groups.
void VisitNode(GameObject& object, const std::function<void(GameObject&)>& visit) {
    visit(object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (WalksInto(child)) VisitNode(child, visit);
    }
}
}  // namespace

void CanvasWalker::DrawNode(GameObject& object, const Affine2& parentToCanvas, const Rect& parentRect,
                            DrawContext& context) {
    const Frame frame = FrameOf(object, Frame{parentToCanvas, parentRect});
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
        if (graphic != nullptr && ComponentHooks::Live(*graphic))
            graphic->Draw(context, frame.toCanvas, frame.rect);
    }
    // The clip starts after the node's own graphics, so the mask limits only its descendants. The
    // answer is kept in a variable so that push and pop stay paired even if the mask's state
    // changes in between.
    const bool clip = HasLiveMask(object);
    if (clip) context.PushClip(BoundingBox(frame));
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (WalksInto(child)) DrawNode(child, frame.toCanvas, frame.rect, context);
    }
    if (clip) context.PopClip();
}

void CanvasWalker::Draw(Canvas& canvas, DrawContext& context) {
    const Frame root = RootFrame();
    DrawNode(canvas.GetGameObject(), root.toCanvas, root.rect, context);
}

GameObject* CanvasWalker::Raycast(Canvas& canvas, Vector2 canvasPoint) {
    return HitNode(canvas.GetGameObject(), RootFrame(), canvasPoint);
}

void CanvasWalker::Visit(Canvas& canvas, const std::function<void(GameObject&)>& visit) {
    VisitNode(canvas.GetGameObject(), visit);
}

}  // namespace platform::ui
