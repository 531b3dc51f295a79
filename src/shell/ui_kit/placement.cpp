#include "shell/ui_kit/placement.h"

namespace rr::ui {

// Equal anchors span none of the parent, so the size delta is the node's whole size.
Placement Placement::At(platform::Vector2 anchor, platform::Vector2 position, platform::Vector2 size) {
    return Placement{anchor, anchor, {0.5f, 0.5f}, position, size};
}

// Anchors on opposite corners with a zero size delta make the rectangle match its parent.
Placement Placement::Fill() {
    return Placement{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
}

}  // namespace rr::ui
