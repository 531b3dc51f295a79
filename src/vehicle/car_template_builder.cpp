/*
 * Turns the plain records of a CarTemplate into live objects and components under one root object.
 * BuildCar sets the order: it copies the plain settings into a CarControllerDef, then lets the
 * helpers create the parts and record pointers to them in that same def. The lists in the def are
 * filled in index order, by axle or by variant number, so equal indexes belong together.
 * CarController is added last, when the body, joints, emitters and variants it is given already
 * exist.
 */
#include "vehicle/car_template_builder.h"

#include "session/collision_layers.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/distance_joint_2d.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/wheel_joint_2d.h"
#include "platform/render/graphics_device.h"
#include "platform/render/particle_emitter.h"
#include "session/collision_layers.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "vehicle/breaks_upgrade_controller.h"
#include "vehicle/car_cap_controller.h"
#include "vehicle/car_controller.h"
#include "vehicle/engine_upgrade_controller.h"
#include "vehicle/fuel_upgrade_controller.h"
#include "vehicle/suspension_upgrade_controller.h"
#include "vehicle/transmission_upgrade_controller.h"
#include "vehicle/wheel_controller.h"
#include "vehicle/wheel_upgrade_controller.h"

namespace rr {

namespace {

// Gives null for an empty path or an engine without graphics. Callers pass that null on unchecked,
// so the object tree does not depend on whether pictures can load.
std::shared_ptr<platform::Sprite> LoadSprite(const std::string& path) {
    if (path.empty() || platform::Engine::Current().GetSystem<platform::GraphicsDevice>() == nullptr) return nullptr;
    return platform::Sprite::Load(path);
}

// Follows the same rule as LoadSprite, with the audio device; the null then travels to the
// controller as EngineAudioClip.
std::shared_ptr<platform::AudioClip> LoadSound(const std::string& path) {
    if (path.empty() || platform::Engine::Current().GetSystem<platform::AudioDevice>() == nullptr) return nullptr;
    return platform::AudioClip::Load(path);
}

// A picture drawn at `size` world units, or at its natural size without one.
platform::SpriteRenderer& AddPicture(platform::GameObject& object, const std::string& sprite,
                                     std::optional<platform::Vector2> size, int sortingOrder) {
    // The renderer is added even when there is no picture to show, so the object carries the same
    // components either way.
    auto& renderer = object.AddComponent<platform::SpriteRenderer>(LoadSprite(sprite));
    renderer.SetSize(size);
    renderer.SetSortingOrder(sortingOrder);
    return renderer;
}

// Copies the emitter record field by field; dust and exhaust both come through here. Axis and
// emission switch are not part of the record, so a caller that needs them set does so on the
// returned emitter, as AddAxles does.
platform::ParticleEmitter& AddEmitter(platform::GameObject& object, const CarEmitterTemplate& e) {
    auto& emitter = object.AddComponent<platform::ParticleEmitter>();
    emitter.SetSprite(LoadSprite(e.Sprite));
    emitter.SetRateOverTime(e.Rate);
    emitter.SetStartSpeed(e.Speed);
    emitter.SetStartColor(e.Color);
    emitter.SetStartSize(e.Size);
    emitter.SetStartLifetime(e.Lifetime);
    emitter.SetAngle(e.Angle);
    emitter.SetGravityModifier(e.Gravity);
    emitter.SetSizeGrowth(e.Growth);
    emitter.SetMaxParticles(e.MaxParticles);
    emitter.SetSortingOrder(e.SortingOrder);
    return emitter;
}

// A child named after the variant's upgrade id; only the base variant starts switched on.
template <class Upgrade>
Upgrade& AddVariant(platform::GameObject& root, const CarTemplate& car, const char* kind, std::size_t n) {
    // For a car "Truck", kind "Fuel" and n = 1 the child is named "Truck_Fuel_1". The name is the
    // upgrade id, so changing it here would break the match with UpgradeId.
    platform::GameObject& object = root.CreateChild(car.UpgradeId(kind, n));
    // The caller fills in the fields after this returns, so whatever the component does on being
    // added sees only its defaults.
    auto& upgrade = object.AddComponent<Upgrade>();
    if (n > 0) object.SetActive(false);
    return upgrade;
}

// Puts the rigid body and its solid outline on the root itself, where AddAxles later adds the
// joints. The centre of mass is not set here; it goes to CarController through the def.
void AddBody(const CarTemplate& car, platform::GameObject& root) {
    // The body's collider is what a fuel canister accepts; the wheels stay untagged.
    root.SetTag("Car");
    auto& body = root.AddComponent<platform::Rigidbody2D>();
    // The camera follows the body: drawn between physics steps, the car and the world move every frame.
    body.SetInterpolation(platform::RigidbodyInterpolation2D::Interpolate);
    // ReadBody refuses a mass of 0 or less, but a template filled in by hand arrives here
    // unchecked.
    body.SetMass(car.Body.Mass);
    body.SetAngularDamping(car.Body.AngularDamping);
    auto& shape = root.AddComponent<platform::PolygonCollider2D>();
    shape.SetPoints(car.Body.CollisionPolygon);
    shape.SetMaterial({.Friction = car.Body.Friction, .Bounciness = car.Body.Bounciness});
    AddPicture(root, car.Body.Sprite, car.Body.Size, car.Body.SortingOrder);
}

// Returns null when the template names no driver picture, and that null becomes def.Driver.
platform::GameObject* AddDriver(const CarTemplate& car, platform::GameObject& root) {
    // The test is on the path, not on a loaded picture, so an engine without graphics still gets
    // the driver object.
    if (car.Driver.Sprite.empty()) return nullptr;
    platform::GameObject& driver = root.CreateChild("Driver");
    driver.GetTransform().SetLocalPosition(car.Driver.Position);
    AddPicture(driver, car.Driver.Sprite, std::nullopt, car.Driver.SortingOrder);
    return &driver;
}

// The cap is a child of its own so that it can have its own layer and position; the box itself
// stays centred on that child.
void AddCap(const CarTemplate& car, platform::GameObject& root) {
    platform::GameObject& cap = root.CreateChild("Cap");
    cap.SetLayer(layers::kCarCap);
    cap.GetTransform().SetLocalPosition(car.Cap.Center);
    auto& box = cap.AddComponent<platform::BoxCollider2D>();
    box.SetSize(car.Cap.Size);
    box.SetTrigger(true);
    cap.AddComponent<CarCapController>();
}

// Builds one wheel set: the upgrade component with the set's values, and below it one child with
// its own rigid body per wheel. The index n must be below car.Wheels.size(), as it is used
// unchecked.
void AddWheelSet(const CarTemplate& car, platform::GameObject& root, std::size_t n, CarControllerDef& def) {
    const WheelsVariantTemplate& set = car.Wheels[n];
    auto& upgrade = AddVariant<WheelUpgradeController>(root, car, "Wheels", n);
    upgrade.EngineTorqueMultiplier = set.EngineTorqueMultiplier;
    // Mass, friction and bounciness are stored on the upgrade and also applied to each wheel
    // below, so a change to one place needs the other.
    upgrade.WheelMass = set.WheelMass;
    upgrade.Friction = set.Friction;
    upgrade.Bouncinnes = set.Bouncinnes;
    platform::GameObject& setObject = upgrade.GetGameObject();
    for (std::size_t i = 0; i < set.Wheels.size(); ++i) {
        const CarWheelTemplate& w = set.Wheels[i];
        platform::GameObject& wheel = setObject.CreateChild("Wheel_" + std::to_string(i));
        // A set may list more wheels than there are axles. With two axles and three wheels,
        // Wheel_2 has no anchor to take and keeps its default position; without the test, Axles
        // would be read past its end.
        if (i < car.Axles.size()) wheel.GetTransform().SetLocalPosition(car.Axles[i].Anchor);
        auto& body = wheel.AddComponent<platform::Rigidbody2D>();
        body.SetInterpolation(platform::RigidbodyInterpolation2D::Interpolate);
        body.SetMass(set.WheelMass);
        auto& circle = wheel.AddComponent<platform::CircleCollider2D>();
        circle.SetRadius(w.Radius);
        circle.SetMaterial({.Friction = set.Friction, .Bounciness = set.Bouncinnes});
        // The picture spans the collider's diameter: a radius of 0.4 is drawn 0.8 by 0.8.
        AddPicture(wheel, w.Sprite, platform::Vector2(2.0f * w.Radius, 2.0f * w.Radius), set.SortingOrder);
        wheel.AddComponent<WheelController>();
        // Pushed in loop order, so Wheels[i] is the wheel of axle i.
        upgrade.Wheels.push_back(&wheel);
    }
    def.WheelsUpgrades.push_back(&upgrade);
}

// Creates the variants of all six kinds. Each is appended in template order, so index n in a def
// list is variant n and index 0 is the base one.
void AddVariants(const CarTemplate& car, platform::GameObject& root, CarControllerDef& def) {
    for (std::size_t n = 0; n < car.Engine.size(); ++n) {
        auto& u = AddVariant<EngineUpgradeController>(root, car, "Engine", n);
        u.MaxTorque = car.Engine[n].MaxTorque;
        u.MaxWheelRPM = car.Engine[n].MaxWheelRPM;
        u.ReverseMaxWheelRPM = car.Engine[n].ReverseMaxWheelRPM;
        u.FuelConsumption = car.Engine[n].FuelConsumption;
        def.EngineUpgrades.push_back(&u);
    }
    for (std::size_t n = 0; n < car.Transmission.size(); ++n) {
        auto& u = AddVariant<TransmissionUpgradeController>(root, car, "Transmission", n);
        u.TorqueMultiplier = car.Transmission[n].TorqueMultiplier;
        u.CenterOfMassMultiplier = car.Transmission[n].CenterOfMassMultiplier;
        u.TorqueDistribution = car.Transmission[n].TorqueDistribution;
        def.TransmissionUpgrades.push_back(&u);
    }
    for (std::size_t n = 0; n < car.Suspension.size(); ++n) {
        auto& u = AddVariant<SuspensionUpgradeController>(root, car, "Suspension", n);
        u.CenterOfMassMultiplier = car.Suspension[n].CenterOfMassMultiplier;
        // Copied, not moved: the template is const and a recipe can build several cars from it.
        u.SuspensionItems = car.Suspension[n].SuspensionItems;
        def.SuspensionUpgrades.push_back(&u);
    }
    for (std::size_t n = 0; n < car.Wheels.size(); ++n) AddWheelSet(car, root, n, def);
    for (std::size_t n = 0; n < car.Breaks.size(); ++n) {
        auto& u = AddVariant<BreaksUpgradeController>(root, car, "Breaks", n);
        u.BreakTorque = car.Breaks[n].BreakTorque;
        def.BreaksUpgrades.push_back(&u);
    }
    for (std::size_t n = 0; n < car.Fuel.size(); ++n) {
        auto& u = AddVariant<FuelUpgradeController>(root, car, "Fuel", n);
        u.Capacity = car.Fuel[n].Capacity;
        def.FuelUpgrades.push_back(&u);
    }
}

// Adds a dust emitter, a wheel joint and a droop joint for each axle, at the same index in three
// def lists. The joints get no wheel body here, because each wheel set brings its own wheels and
// those are created later, in AddVariants.
void AddAxles(const CarTemplate& car, platform::GameObject& root, CarControllerDef& def) {
    for (std::size_t i = 0; i < car.Axles.size(); ++i) {
        const CarAxleTemplate& axle = car.Axles[i];
        platform::GameObject& dust = root.CreateChild("Dust_" + std::to_string(i));
        dust.GetTransform().SetLocalPosition(axle.Anchor);
        dust.GetTransform().SetLocalEulerAngles(WheelController::kFrontRotation);
        auto& emitter = AddEmitter(dust, car.Dust);
        // Dust is shot along the Forward axis, so its direction comes from the Euler angles set
        // above; the exhaust uses a single rotation angle instead.
        emitter.SetAxis(platform::EmissionAxis::Forward);
        // Dust starts switched off, while the rate set by AddEmitter stays in place.
        emitter.SetEmission(false);
        def.WheelsParticles.push_back(&emitter);

        auto& joint = root.AddComponent<platform::WheelJoint2D>();
        joint.SetAnchor(axle.Anchor);
        def.WheelsJoints.push_back(&joint);
        auto& droop = root.AddComponent<platform::DistanceJoint2D>();
        droop.SetAnchor(axle.DroopAnchor);
        droop.SetDistance(axle.DroopDistance);
        def.WheelsDistanceJoints.push_back(&droop);
    }
}

}  // namespace

// Expects a fresh root: nothing already on it is looked for or removed, so a second call on the
// same root would add a second set of parts.
void BuildCar(const CarTemplate& car, platform::GameObject& root) {
    CarControllerDef def;
    def.Id = car.Id;
    def.CenterOfMass = car.Body.CenterOfMass;
    def.CenterOfMassMinValue = car.Body.CenterOfMassMinValue;
    def.ReverseSpeedTreshold = car.ReverseSpeedTreshold;
    def.FloatVolumeForEngine = car.FloatVolumeForEngine;
    def.EngineSoundPitchStart = car.EngineSoundPitchStart;
    def.EngineAudioClip = LoadSound(car.EngineSound);

    AddBody(car, root);
    def.Driver = AddDriver(car, root);
    AddCap(car, root);

    platform::GameObject& exhaust = root.CreateChild("Exhaust");
    exhaust.GetTransform().SetLocalPosition(car.ExhaustPosition);
    // With 0 along +x, the default of 180 degrees blows the smoke towards -x, behind a car that
    // drives towards +x.
    exhaust.GetTransform().SetLocalRotation(car.ExhaustRotation);
    def.ExhaustParticles = &AddEmitter(exhaust, car.Exhaust);

    AddAxles(car, root, def);
    AddVariants(car, root, def);
    // Must stay the last step: the def is moved away here, and a part created afterwards would not
    // reach the controller.
    root.AddComponent<CarController>(std::move(def));
}

}  // namespace rr
