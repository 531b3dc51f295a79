/*
 * Places a group's active children side by side by rewriting their anchors, sizes and positions,
 * then optionally sizes the group to fit them. Layout and ContentWidth take their children from
 * LaidOutChildren and their widths from OwnWidth, so placement and measured total agree. Layout
 * pins the children's horizontal anchors before it resizes the group, which keeps their widths
 * from following the group's new width.
 */
#include "platform/ui/horizontal_layout_group.h"

#include <vector>

#include "platform/objects/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

namespace {
std::vector<RectTransform*> LaidOutChildren(const GameObject& group) {
    std::vector<RectTransform*> children;
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
        GameObject& child = group.Child(i);
        if (!child.ActiveSelf()) continue;
        if (auto* rt = child.GetComponent<RectTransform>()) children.push_back(rt);
    }
    return children;
}

// A child's width as the group keeps it: its size delta once its horizontal anchors meet.
float OwnWidth(const RectTransform& child) {
    if (child.AnchorMin.x == child.AnchorMax.x) return child.SizeDelta.x;
    return child.Size().x;
}
}  // namespace

float HorizontalLayoutGroup::ContentWidth() const {
    const std::vector<RectTransform*> children = LaidOutChildren(GetGameObject());
    float width = static_cast<float>(Padding.Left + Padding.Right);
    for (const RectTransform* child : children) width += OwnWidth(*child);
    if (children.size() > 1) width += Spacing * static_cast<float>(children.size() - 1);
    return width;
}

void HorizontalLayoutGroup::Layout() {
    if (_laying || !IsActiveAndEnabled()) return;
    _laying = true;
    const float top = static_cast<float>(Padding.Top);
    const float bottom = static_cast<float>(Padding.Bottom);
    float left = static_cast<float>(Padding.Left);
    for (RectTransform* child : LaidOutChildren(GetGameObject())) {
        // Read before the anchors change: a horizontally stretched child's current width is taken
        // here, then fixed in its size delta.
        const float width = OwnWidth(*child);
        child->AnchorMin.x = 0.0f;
        child->AnchorMax.x = 0.0f;
        child->SizeDelta.x = width;
        // With left padding 10, spacing 5, centred pivots and widths 30 and 50, the anchored x
        // values are 25 and 70.
        child->AnchoredPosition.x = left + child->Pivot.x * width;
        const float pivotY = child->Pivot.y;
        if (child->AnchorMin.y != child->AnchorMax.y) {
            child->AnchorMin.y = 0.0f;
            child->AnchorMax.y = 1.0f;
            child->SizeDelta.y = -(top + bottom);
            // The negative size delta takes both paddings off the group's height, and this offset
            // moves the pivot to match: top 10, bottom 4 and pivot 0.5 give a delta of -14 and an
            // offset of -3.
            child->AnchoredPosition.y = bottom - pivotY * (top + bottom);
        } else {
            const float height = child->SizeDelta.y;
            switch (ChildAlignment) {
                case VerticalAlignment::Top:
                    child->AnchorMin.y = child->AnchorMax.y = 1.0f;
                    child->AnchoredPosition.y = -top - (1.0f - pivotY) * height;
                    break;
                case VerticalAlignment::Middle:
                    child->AnchorMin.y = child->AnchorMax.y = 0.5f;
                    child->AnchoredPosition.y = (bottom - top) * 0.5f + (pivotY - 0.5f) * height;
                    break;
                case VerticalAlignment::Bottom:
                    child->AnchorMin.y = child->AnchorMax.y = 0.0f;
                    child->AnchoredPosition.y = bottom + pivotY * height;
                    break;
            }
        }
        left += width + Spacing;
    }
    if (ResizeToContent) {
        if (auto* own = GetGameObject().GetComponent<RectTransform>()) {
            own->SetSizeWithCurrentAnchors(Axis::Horizontal, ContentWidth());
        }
    }
    _laying = false;
}

}  // namespace platform::ui
