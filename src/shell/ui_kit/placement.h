#pragma once

#include "platform/core/math.h"

namespace rr::ui {

// Where a new interface node sits in its parent: anchors, pivot, position and size in reference units.
struct Placement {
    platform::Vector2 anchorMin{0.5f, 0.5f};
    platform::Vector2 anchorMax{0.5f, 0.5f};
    platform::Vector2 pivot{0.5f, 0.5f};
    platform::Vector2 position;              ///< anchored position
    platform::Vector2 size{100.0f, 100.0f};  ///< size delta

    /// Centred on the parent's anchor point (0..1 each way) with a fixed size.
    static Placement At(platform::Vector2 anchor, platform::Vector2 position, platform::Vector2 size);
    /// Stretched over the whole parent.
    static Placement Fill();
};

}  // namespace rr::ui
