/*
 * Works out where interface nodes lie by composing placements down the parent chain. Nothing is
 * cached: Resolve walks up to the canvas root and multiplies the PlaceIn results on the way back
 * down, and the size, rectangle and position queries build on it. Results stay in canvas units
 * until ScreenRect or ScreenToLocal applies CanvasScale.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/objects/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/horizontal_layout_group.h"

namespace platform::ui {

namespace {
Rect ScreenCanvasRect() {
    const Vector2 size = Canvas::ScreenCanvasSize();
    return {0.0f, 0.0f, size.x, size.y};
}
}  // namespace

bool RectTransform::IsCanvasRoot() const {
    return GetGameObject().GetComponent<Canvas>() != nullptr;
}

// A canvas root has its origin at the lower-left corner and ignores its pivot. For other nodes the
// origin is the pivot: a size of 200 by 100 with pivot (0.5, 0) starts at x = -100, y = 0.
Rect RectTransform::LocalRectFor(Vector2 size) const {
    if (IsCanvasRoot()) return {0.0f, 0.0f, size.x, size.y};
    return {-Pivot.x * size.x, -Pivot.y * size.y, size.x, size.y};
}

RectTransform::Placement RectTransform::PlaceIn(const Rect& parentRect) const {
    if (IsCanvasRoot()) return {Canvas::ScreenCanvasSize(), Affine2{}};
    // Along x, take a parent from -200 to 200 and anchors 0.25 and 0.75: the anchor rectangle runs
    // from -100 to 100. SizeDelta 20 makes the node 220 wide, and pivot 0.5 with AnchoredPosition
    // 10 puts the pivot at 10.
    const Vector2 anchorMin = parentRect.Min() + Scale(AnchorMin, parentRect.Size());
    const Vector2 anchorMax = parentRect.Min() + Scale(AnchorMax, parentRect.Size());
    const Vector2 anchorSize = anchorMax - anchorMin;
    const Vector2 size = anchorSize + SizeDelta;
    const Vector2 pivotPoint = anchorMin + Scale(Pivot, anchorSize) + AnchoredPosition;
    const Vector3& scale = GetTransform().LocalScale();
    // Scale goes into the map and not into the size, so FeedbackScale shrinks the node and its
    // children without changing their layout.
    const Vector2 totalScale{scale.x * FeedbackScale, scale.y * FeedbackScale};
    return {size, Affine2::TranslateRotateScale(pivotPoint, GetTransform().LocalRotation(), totalScale)};
}

RectTransform::Resolved RectTransform::Resolve() const {
    // The chain of rect transforms from this node up to its canvas root (or the top).
    std::vector<const RectTransform*> chain;
    chain.reserve(8);
    for (const GameObject* o = &GetGameObject(); o != nullptr; o = o->Parent()) {
        if (const auto* rt = o->GetComponent<RectTransform>()) chain.push_back(rt);
        // The canvas's own rect transform is collected before the walk stops. Objects without a
        // rect transform are passed over, so their scale and rotation have no effect.
        if (o->GetComponent<Canvas>() != nullptr) break;
    }
    Rect parentRect = ScreenCanvasRect();
    Resolved result{parentRect.Size(), Affine2{}};
    // The chain was gathered from the node upwards, so it is read backwards to have each parent's
    // rectangle ready before its child.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const RectTransform* node = *it;
        // The group runs before the loop reaches its children, whose placement is read on the next
        // round.
        if (auto* group = node->GetComponent<HorizontalLayoutGroup>()) group->Layout();
        const Placement placement = node->PlaceIn(parentRect);
        // The parent's map stands on the left because it applies last: node to parent, then parent
        // to canvas.
        result.toCanvas = result.toCanvas * placement.toParent;
        result.size = placement.size;
        // The next node is anchored in this node's own frame; scale and rotation reach it through
        // toCanvas alone.
        parentRect = node->LocalRectFor(placement.size);
    }
    return result;
}

Vector2 RectTransform::Size() const {
    return Resolve().size;
}

Rect RectTransform::LocalRect() const {
    return LocalRectFor(Size());
}

Affine2 RectTransform::LocalToCanvas() const {
    return Resolve().toCanvas;
}

Vector2 RectTransform::WorldPosition() const {
    return LocalToCanvas().Apply({0.0f, 0.0f});
}

void RectTransform::SetWorldPosition(Vector2 canvasPoint) {
    if (IsCanvasRoot()) return;
    const Affine2 parentToCanvas = ParentRect() != nullptr ? ParentRect()->LocalToCanvas() : Affine2{};
    const std::optional<Affine2> inverse = parentToCanvas.Inverse();
    // A parent scaled to 0 has no inverse, and the position is then left as it was.
    if (!inverse) return;
    const Vector2 target = inverse->Apply(canvasPoint);
    const Placement now = PlaceIn(ParentRect() != nullptr ? ParentRect()->LocalRect() : ScreenCanvasRect());
    // Only the difference is added, so anchors and pivot keep their part: a pivot now at x = 30
    // with a target of 50 adds 20.
    AnchoredPosition += target - now.toParent.Apply({0.0f, 0.0f});
}

Rect RectTransform::CanvasRect() const {
    const Resolved r = Resolve();
    const Rect local = LocalRectFor(r.size);
    const std::array<Vector2, 4> corners{
        r.toCanvas.Apply(local.Min()), r.toCanvas.Apply({local.XMax(), local.YMin()}),
        r.toCanvas.Apply(local.Max()), r.toCanvas.Apply({local.XMin(), local.YMax()})};
    Vector2 min = corners[0];
    Vector2 max = corners[0];
    // Rotation can make any corner the extreme one: a 100 by 100 square turned by 45 degrees gives
    // a box about 141 wide.
    for (const Vector2& c : corners) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
    return Rect::FromMinMax(min, max);
}

Rect RectTransform::ScreenRect() const {
    const Rect r = CanvasRect();
    const float s = CanvasScale();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 pixels) const {
    const std::optional<Affine2> inverse = LocalToCanvas().Inverse();
    if (!inverse) return std::nullopt;
    // The inverse map expects canvas units, so pixels are divided first: at scale 2, pixel 300 is
    // unit 150.
    return inverse->Apply(pixels / CanvasScale());
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // The anchors already supply part of the size: with a parent 400 wide and anchors 0 and 1, a
    // size of 300 needs SizeDelta.x = -100.
    const Vector2 parentSize = ParentRect() != nullptr ? ParentRect()->Size() : Canvas::ScreenCanvasSize();
    if (axis == Axis::Horizontal) {
        SizeDelta.x = size - parentSize.x * (AnchorMax.x - AnchorMin.x);
    } else {
        SizeDelta.y = size - parentSize.y * (AnchorMax.y - AnchorMin.y);
    }
}

void RectTransform::FillParent() {
    AnchorMin = {0.0f, 0.0f};
    AnchorMax = {1.0f, 1.0f};
    AnchoredPosition = {0.0f, 0.0f};
    SizeDelta = {0.0f, 0.0f};
}

RectTransform* RectTransform::ParentRect() const {
    if (IsCanvasRoot()) return nullptr;
    for (const GameObject* o = GetGameObject().Parent(); o != nullptr; o = o->Parent()) {
        if (auto* rt = o->GetComponent<RectTransform>()) return rt;
        if (o->GetComponent<Canvas>() != nullptr) return nullptr;
    }
    return nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    for (const GameObject* o = &GetGameObject(); o != nullptr; o = o->Parent()) {
        if (auto* canvas = o->GetComponent<Canvas>()) return canvas;
    }
    return nullptr;
}

float RectTransform::CanvasScale() const {
    const Canvas* canvas = GetCanvas();
    return canvas != nullptr ? canvas->ScaleFactor() : Canvas::ScreenScale();
}

RectTransform& RectTransformOf(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

}  // namespace platform::ui
