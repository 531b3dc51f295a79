/*
 * Adds speed times frame time to the local rotation: at 50 degrees per second, a 0.02-second frame
 * adds 1 degree.
 */
#include "menus/ui_rotation_tween.h"

#include "platform/loop/time.h"
#include "platform/objects/transform.h"

namespace rr {

void UIRotationTween::OnFrame() {
    platform::Transform& transform = GetTransform();
    transform.SetLocalRotation(transform.LocalRotation() + _rotationSpeed * platform::Time::DeltaTime());
}

}  // namespace rr
