#pragma once

namespace platform {
class GameObject;
}

namespace rr {

// A plain record naming one wheel object; kept for content that lists wheels this way (nothing
// reads it).
struct WheelContainer {
    platform::GameObject* gameObject = nullptr;  ///< the wheel object (owned by the scene)
};

}  // namespace rr
