#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "vehicle/suspension_item.h"

namespace rr {

// The plain records a car template file is read into (see car_template_loader.h for the file
// format). World units throughout, in the car body's local space (x forward, y up), unless noted.

// Settings of one particle emitter of the car (dust or exhaust).
struct CarEmitterTemplate {
    std::string Sprite;                 ///< resource path of the particle picture
    float Rate = 20.0f;                 ///< particles per second before the car sets its own rate
    float Speed = 1.0f;                 ///< start speed, world units per second
    platform::Color Color = platform::Color::White();  ///< start colour and opacity
    float Size = 0.3f;                  ///< start size, world units
    float Lifetime = 1.0f;              ///< seconds
    float Angle = 20.0f;                ///< half-angle of the emission cone, degrees
    float Gravity = 0.0f;               ///< multiple of gravity pulling the particles down
    float Growth = 1.5f;                ///< end size over start size
    int MaxParticles = 120;             ///< most particles alive at once
    int SortingOrder = 9;               ///< draw order among the car's pictures
};

// The car body on the root object.
struct CarBodyTemplate {
    std::string Sprite;                          ///< resource path of the body picture
    platform::Vector2 Size;                      ///< drawn size of the picture, world units
    std::vector<platform::Vector2> CollisionPolygon;  ///< outline of the body's solid shape
    float Mass = 100.0f;                         ///< kilograms
    platform::Vector2 CenterOfMass;              ///< set on the body at set-up
    platform::Vector2 CenterOfMassMinValue;      ///< kept with the template; nothing reads it
    float Friction = 0.5f;                       ///< surface friction of the body shape
    float Bounciness = 0.0f;                     ///< surface bounciness of the body shape, 0..1
    float AngularDamping = 0.0f;                 ///< per second
    int SortingOrder = 11;                       ///< draw order among the car's pictures
};

// A picture on its own child object (the driver).
struct CarFigureTemplate {
    std::string Sprite;          ///< resource path
    platform::Vector2 Position;  ///< centre of the picture
    int SortingOrder = 10;       ///< below the body, so it shows through the translucent windows
};

// The roof trigger watched for a car on its roof.
struct CarCapTemplate {
    platform::Vector2 Center;  ///< centre of the box
    platform::Vector2 Size;    ///< width and height of the box
};

// One axle: where its wheel sits on the body and how far it may droop.
struct CarAxleTemplate {
    platform::Vector2 Anchor;        ///< wheel centre at rest; the wheel joint's anchor x
    platform::Vector2 DroopAnchor;   ///< body end of the droop limit (distance joint)
    float DroopDistance = 0.5f;      ///< longest distance from DroopAnchor to the wheel centre
};

// One wheel of a wheel-set variant, by axle index.
struct CarWheelTemplate {
    float Radius = 0.4f;   ///< circle collider radius; the picture is drawn 2 × radius wide
    std::string Sprite;    ///< resource path of the wheel picture (100 px across a 1-unit wheel)
};

struct EngineVariantTemplate {
    float MaxTorque = 0.0f;           ///< N·m
    float MaxWheelRPM = 0.0f;         ///< revolutions per minute
    float ReverseMaxWheelRPM = 0.0f;  ///< revolutions per minute
    float FuelConsumption = 1.0f;     ///< fuel units per second
};

struct TransmissionVariantTemplate {
    float TorqueMultiplier = 1.0f;
    float CenterOfMassMultiplier = 0.0f;
    std::vector<float> TorqueDistribution;  ///< by axle index
};

struct SuspensionVariantTemplate {
    float CenterOfMassMultiplier = 0.0f;
    std::vector<SuspensionItem> SuspensionItems;  ///< by axle index
};

struct WheelsVariantTemplate {
    float EngineTorqueMultiplier = 1.05f;
    float WheelMass = 30.0f;  ///< kilograms per wheel
    float Friction = 0.8f;
    float Bouncinnes = 0.0f;
    std::vector<CarWheelTemplate> Wheels;  ///< by axle index
    int SortingOrder = 12;                 ///< draw order of the wheel pictures
};

struct BreaksVariantTemplate {
    float BreakTorque = 0.0f;  ///< N·m
};

struct FuelVariantTemplate {
    float Capacity = 40.0f;  ///< fuel units
};

// A whole car template.
struct CarTemplate {
    std::string Id;  ///< the car id: the template's name ("Jeep")
    CarBodyTemplate Body;
    CarCapTemplate Cap;
    CarFigureTemplate Driver;
    std::vector<CarAxleTemplate> Axles;  ///< rear axle first
    CarEmitterTemplate Dust;             ///< each axle's dust emitter
    CarEmitterTemplate Exhaust;
    platform::Vector2 ExhaustPosition;   ///< tail pipe
    float ExhaustRotation = 180.0f;      ///< degrees; 0 shoots the smoke along +x
    std::string EngineSound;             ///< resource path of the looping engine sound
    float ReverseSpeedTreshold = 1.0f;   ///< world units per second
    bool FloatVolumeForEngine = true;
    float EngineSoundPitchStart = 0.8f;  ///< engine sound pitch at rpm 0 (1 plays the clip as recorded)
    std::vector<EngineVariantTemplate> Engine;
    std::vector<TransmissionVariantTemplate> Transmission;
    std::vector<SuspensionVariantTemplate> Suspension;
    std::vector<WheelsVariantTemplate> Wheels;
    std::vector<BreaksVariantTemplate> Breaks;
    std::vector<FuelVariantTemplate> Fuel;

    /// The id of variant n of a kind: "<Id>_<kind>_<n>" ("Jeep_Engine_2").
    std::string UpgradeId(const char* kind, std::size_t n) const {
        return Id + "_" + kind + "_" + std::to_string(n);
    }
};

}  // namespace rr
