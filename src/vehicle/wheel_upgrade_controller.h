#pragma once

#include <string>
#include <vector>

#include "platform/physics/physics_material_2d.h"
#include "vehicle/base_upgrade_controller.h"

namespace platform {
class GameObject;
class Rigidbody2D;
}  // namespace platform

namespace rr {

// A wheel-set variant. It carries its own wheel objects (rigid body, circle collider, sprite,
// WheelController), so switching the set switches the visible and physical wheels.
class WheelUpgradeController final : public BaseUpgradeController {
public:
    float EngineTorqueMultiplier = 1.05f;      ///< factor on the engine torque
    float WheelMass = 30.0f;                   ///< mass of each wheel body of this set, kg (written into the bodies by the template)
    float Friction = 0.8f;                     ///< friction of the wheels' surface
    float Bouncinnes = 0.0f;                   ///< bounciness of the wheels' surface, 0..1
    std::vector<platform::GameObject*> Wheels; ///< the wheel objects of this set, by axle index (owned by the scene)

    /// The rigid body of wheel `index`, or nullptr beyond the list or without a body.
    platform::Rigidbody2D* GetWheelByIndex(int index) const;
    /// A new list of the wheels' rigid bodies, in order, leaving out wheels without one.
    std::vector<platform::Rigidbody2D*> GetWheels() const;

    /// Makes a new surface "<Id>_Material" from Friction and Bouncinnes and puts it on the collider of
    /// every wheel that has one.
    void Init() override;

    /// The surface the last Init made.
    const platform::PhysicsMaterial2D& Material() const { return _material; }
    /// Its name, "<Id>_Material" (empty before Init).
    const std::string& MaterialName() const { return _materialName; }

private:
    void OnEnable() override;

    platform::PhysicsMaterial2D _material;
    std::string _materialName;
    bool _initializedOnEnable = false;
};

}  // namespace rr
