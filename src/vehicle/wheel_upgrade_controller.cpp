/*
 * Resolves the set's wheel objects to rigid bodies on request, and gives their colliders one
 * common surface when the set is first enabled.
 */
#include "vehicle/wheel_upgrade_controller.h"

#include "platform/objects/game_object.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace rr {

platform::Rigidbody2D* WheelUpgradeController::GetWheelByIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= Wheels.size()) return nullptr;
    const platform::GameObject* wheel = Wheels[static_cast<std::size_t>(index)];
    return wheel != nullptr ? wheel->GetComponent<platform::Rigidbody2D>() : nullptr;
}

std::vector<platform::Rigidbody2D*> WheelUpgradeController::GetWheels() const {
    std::vector<platform::Rigidbody2D*> bodies;
    for (const platform::GameObject* wheel : Wheels) {
        // Skipped wheels close the gap: if wheel 0 has no body, wheel 1's comes first, so
        // positions here need not match axle indices.
        if (wheel == nullptr) continue;
        if (auto* body = wheel->GetComponent<platform::Rigidbody2D>()) bodies.push_back(body);
    }
    return bodies;
}

void WheelUpgradeController::Init() {
    BaseUpgradeController::Init();
    _materialName = Id() + "_Material";
    _material = platform::PhysicsMaterial2D{.Friction = Friction, .Bounciness = Bouncinnes};
    for (platform::GameObject* wheel : Wheels) {
        if (wheel == nullptr) continue;
        if (auto* collider = wheel->GetComponent<platform::Collider2D>()) collider->SetMaterial(_material);
    }
}

void WheelUpgradeController::OnEnable() {
    // Later enables keep the existing surface; a change to Friction or Bouncinnes after the first
    // one takes effect only through another Init call.
    if (_initializedOnEnable) return;
    _initializedOnEnable = true;
    Init();
}

}  // namespace rr
