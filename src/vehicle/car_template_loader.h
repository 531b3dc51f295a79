#pragma once

#include <filesystem>
#include <memory>

namespace platform {
class Resources;
struct ObjectTemplate;
}  // namespace platform

namespace rr {

// Car templates: assets/Objects/Cars/<Id>.json, loaded as platform::ObjectTemplate by resource path
// ("Objects/Cars/Jeep"). Units are world units (100 sprite pixels) in the car body's local space,
// x forward (the car drives towards +x), y up; angles in degrees; masses in kilograms; torques in
// N·m; wheel speeds in revolutions per minute. Points are [x, y]; colours "#rrggbb" or "#rrggbbaa".
// Members not marked (required) may be left out and keep the defaults of car_template.h.
//
//   Id                    (required) the car id; must equal the file name ("Jeep")
//   Body                  (required) the chassis on the root object:
//     Sprite                picture, e.g. "Sprites/Cars/Jeep/body"; Size [w, h] its drawn size
//     CollisionPolygon      (required) outline of the solid body, at least 3 points
//     Mass                  kg (> 0); CenterOfMass [x, y] set on the body at set-up;
//                           CenterOfMassMinValue [x, y] kept, unread
//     Friction, Bounciness, AngularDamping, SortingOrder (default 11)
//   Cap                   (required) roof trigger: Center [x, y], Size [w, h]; carries CarCapController
//   Driver                Sprite, Position [x, y] (centre), SortingOrder (default 10: behind the body,
//                         showing through its translucent windows)
//   Axles                 (required, rear first) per axle: Anchor [x, y] the wheel centre at rest
//                         (the wheel joint's anchor; its y is replaced by the suspension's AnchorY);
//                         DroopAnchor [x, y] and DroopDistance: the distance joint that limits droop
//   Dust                  emitter settings of each axle's dust (see below)
//   Exhaust               emitter settings plus Position [x, y] (tail pipe) and Rotation (degrees,
//                         0 shoots along +x)
//   EngineSound           looping clip, e.g. "Sounds/engine_loop"
//   ReverseSpeedTreshold  body speed (units/s) at or below which the brake pedal reverses
//   FloatVolumeForEngine  the engine volume follows rpm
//   EngineSoundPitchStart engine sound pitch at rpm 0 (default 0.8; rpm / 7000 is added)
//   Engine, Transmission, Suspension, Wheels, Breaks, Fuel
//                         (required) the variants of each upgrade kind, 1 to 6 each, base first.
//                         Variant n of kind K becomes the child object "<Id>_<K>_<n>", its upgrade id:
//     Engine:       MaxTorque, MaxWheelRPM (> 0, keep <= 700), ReverseMaxWheelRPM (all required),
//                   FuelConsumption (units per second)
//     Transmission: TorqueMultiplier, CenterOfMassMultiplier, TorqueDistribution [per axle]
//                   (at least one share above 0)
//     Suspension:   CenterOfMassMultiplier, SuspensionItems [per axle]:
//                   {DampingRatio, Frequency (Hz), AnchorY (required)}
//     Wheels:       EngineTorqueMultiplier, WheelMass (kg per wheel), Friction, Bouncinnes,
//                   SortingOrder (default 12), Wheels [per axle]: {Radius (required), Sprite}
//                   (100 px of wheel picture = 1 unit of diameter; drawn 2 × Radius across)
//     Breaks:       BreakTorque (required)
//     Fuel:         Capacity (required, fuel units)
//   Emitter settings: Sprite ("Sprites/Particles/puff"), Rate (per second), Speed (units/s),
//                   Color, Size (units), Lifetime (s), Angle (cone half-angle), Gravity (multiple),
//                   Growth (end size / start size), MaxParticles, SortingOrder (default 9)
//
// Every suspension needs a spring and every wheel set a wheel for each axle; a file that breaks
// these rules or the shapes above does not load (the error names the file and the member).

/// Reads one car template file; nullptr, with a logged error naming the file and member, when it
/// cannot be read or is not a valid car template. The car id is the file name without extension.
std::shared_ptr<platform::ObjectTemplate> LoadCarTemplate(const std::filesystem::path& file);

/// Registers LoadCarTemplate as the loader of platform::ObjectTemplate (".json" files).
void RegisterCarTemplateLoader(platform::Resources& resources);

}  // namespace rr
