#pragma once

#include "platform/objects/component.h"

namespace platform::ui {

// Space kept free inside a layout group's edges, in whole canvas units.
struct Insets {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};

/// Where a layout group puts its children vertically.
enum class VerticalAlignment { Top, Middle, Bottom };

// Lays its active children out left to right from Padding.Left, Spacing apart, each keeping its
// own width: a child's horizontal anchors are pinned to the group's left edge and its anchored x
// is set; vertically it is aligned inside the padding (a child stretched vertically fills the
// padded height). The group's own width becomes Padding.Left + the widths + Spacing × (n − 1) +
// Padding.Right (the content of a scroll view). The layout is applied whenever the interface is
// drawn, hit-tested or measured, so changes of children, padding or spacing take effect at once.
class HorizontalLayoutGroup final : public Component {
public:
    /// Canvas units kept free at each edge.
    Insets Padding;
    /// Canvas units between neighbouring children.
    float Spacing = 0.0f;
    /// Vertical placement of children that are not stretched vertically.
    VerticalAlignment ChildAlignment = VerticalAlignment::Middle;
    /// Sets the group's own width to the content width.
    bool ResizeToContent = true;

    /// Padding.Left + the active children's widths + Spacing × (n − 1) + Padding.Right, in canvas units.
    float ContentWidth() const;
    /// Places the children (and sizes the group) now.
    void Layout();

private:
    bool _laying = false;  // guards against re-entry while the group measures its parent
};

}  // namespace platform::ui
