#pragma once

#include "platform/objects/component.h"

namespace platform {
class GameObject;
}

namespace rr {

// Activates an object from the second frame on. The splash uses it for its pictures: the app's
// first frame is then a flat colour that needs no picture prepared, so the window shows the
// splash colour as soon as it can, and the pictures are uploaded for the frame after.
class RevealAfterFirstFrame final : public platform::Component {
public:
    /// The object to activate (kept inactive until then); nullptr does nothing.
    void SetTarget(platform::GameObject* target) { _target = target; }

private:
    void OnFrame() override;

    platform::GameObject* _target = nullptr;
    bool _firstFrameSeen = false;
};

}  // namespace rr
