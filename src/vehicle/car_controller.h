#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"

namespace platform {
class AudioClip;
class AudioSource;
class DistanceJoint2D;
class GameObject;
class ParticleEmitter;
class Rigidbody2D;
class WheelJoint2D;
}  // namespace platform

namespace rr {

class BreaksUpgradeController;
class CameraController;
class EngineUpgradeController;
class FuelUpgradeController;
class SoundManager;
class SuspensionUpgradeController;
class TransmissionUpgradeController;
class WheelController;
class WheelUpgradeController;

// What a car template wires into its CarController: the parts on and under the car's root object.
// Every list of axle parts has one entry per axle, rear axle first; every upgrade list has the
// base variant first and at least one entry. All pointers are owned by the car's object tree.
struct CarControllerDef {
    std::string Id;                                            ///< the car id (its template's name)
    std::vector<platform::WheelJoint2D*> WheelsJoints;         ///< one wheel joint per axle, on the body
    std::vector<platform::DistanceJoint2D*> WheelsDistanceJoints;  ///< one droop limit per axle, on the body
    platform::Vector2 CenterOfMass;                            ///< body's local frame, world units
    platform::Vector2 CenterOfMassMinValue;                    ///< kept with the template; nothing reads it
    std::vector<platform::ParticleEmitter*> WheelsParticles;   ///< one dust emitter per axle
    platform::ParticleEmitter* ExhaustParticles = nullptr;     ///< exhaust smoke
    std::vector<EngineUpgradeController*> EngineUpgrades;
    std::vector<TransmissionUpgradeController*> TransmissionUpgrades;
    std::vector<SuspensionUpgradeController*> SuspensionUpgrades;
    std::vector<WheelUpgradeController*> WheelsUpgrades;
    std::vector<BreaksUpgradeController*> BreaksUpgrades;
    std::vector<FuelUpgradeController*> FuelUpgrades;
    platform::GameObject* Driver = nullptr;                    ///< the driver figure
    float ReverseSpeedTreshold = 0.0f;                         ///< body speed (world units per second) at or below which the brake reverses
    std::shared_ptr<platform::AudioClip> EngineAudioClip;      ///< looping engine sound
    bool FloatVolumeForEngine = false;                         ///< engine volume follows rpm
    float EngineSoundPitchStart = 0.8f;                        ///< engine sound pitch at rpm 0
};

// The root component of every car: wires wheels and suspension from the installed upgrades, turns
// the pedal value into wheel-motor speeds and torques each physics step, and each frame derives the
// engine speed, moves the camera, measures the distance and burns fuel, reporting all of it through
// events. The car drives towards increasing x; forward drive uses negative motor speeds.
class CarController final : public platform::Component {
public:
    CarController() = default;
    explicit CarController(CarControllerDef def);
    ~CarController() override;

    /// World units per metre shown to the player.
    static constexpr float kUnitsPerMetre = 0.72f;
    /// Engine speed with no pedal pressed, revolutions per minute.
    static constexpr float kIdleRpm = 600.0f;
    /// Air-control torque per kilogram of body mass at full pedal, per wheel joint, N·m / kg.
    static constexpr float kAirControlTorque = 1.4f;

    std::string Id;                          ///< the car id; equals its template's name and catalogue record
    platform::Vector2 CenterOfMass;          ///< body's local frame, world units; applied at set-up
    platform::Vector2 CenterOfMassMinValue;  ///< kept with the template; nothing reads it

    platform::Event<float> OnFuelChanged;     ///< new fuel level, on every write of FuelLevel
    platform::Event<int> OnDistanceChanged;   ///< new distance in metres, whenever it grows
    platform::Event<float> OnMaxFuelChanged;  ///< new tank size, on every write of MaxFuel
    platform::Event<float> OnRpmChanged;      ///< the smoothed rpm, on every write of Rpm
    platform::Event<> OnCarUpsideDown;        ///< the roof watch reported the car on its roof

    /// Set-up: chooses the installed upgrades, wires wheels and suspension, fills the tank. Runs on
    /// the car's first active frame and again whenever the garage asks (after a purchase).
    void Init();
    /// Moves the car's root there; distance is measured from its x.
    void SetPosition(platform::Vector3 position);
    /// Moves the car's root there without moving the distance origin.
    void SetTestMode(platform::Vector3 carTestPosition);
    /// The follow camera; the per-frame work runs only once it is set.
    void SetCamera(CameraController* targetCamera) { _targetCamera = targetCamera; }
    /// Starts the engine sound on the sound manager's "car_engine" source.
    void InitSoundEffects();
    /// The start colour of every wheel-dust emitter (the level's ground colour).
    void SetParticlesColor(const platform::Color& particlesColor);
    /// Hides the driver, the exhaust and the dust (display cars of the garage).
    void SetGarageMode();
    /// Fills the tank to the installed tank's capacity.
    void RestoreFuel();
    /// Scales the car uniformly and its droop limits with it.
    void SetScale(float scale);
    /// Switches the car's object off.
    void Finish();
    /// Raises OnCarUpsideDown.
    void SetUpsideDown();

    /// Fuel in the tank, fuel units; writing raises OnFuelChanged, also with an unchanged value.
    float FuelLevel() const { return _fuelLevel; }
    void SetFuelLevel(float value);
    /// Tank size, fuel units; writing raises OnMaxFuelChanged.
    float MaxFuel() const { return _maxFuel; }
    void SetMaxFuel(float value);
    /// Greatest distance reached, metres; a value not above it is ignored.
    int Distance() const { return _distance; }
    void SetDistance(int value);
    /// Engine speed shown on the tachometer, rpm; writing a target runs the engine model.
    float Rpm() const { return _rpm; }
    void SetRpm(float value);
    /// Speed of the body, world units per second.
    float Velocity() const;

    const std::vector<platform::WheelJoint2D*>& WheelsJoints() const { return _wheelsJoints; }
    void SetWheelsJoints(std::vector<platform::WheelJoint2D*> joints) { _wheelsJoints = std::move(joints); }
    const std::vector<EngineUpgradeController*>& EngineUpgrades() const { return _engineUpgrades; }
    void SetEngineUpgrades(std::vector<EngineUpgradeController*> list) { _engineUpgrades = std::move(list); }
    const std::vector<TransmissionUpgradeController*>& TransmissionUpgrades() const { return _transmissionUpgrades; }
    void SetTransmissionUpgrades(std::vector<TransmissionUpgradeController*> list) { _transmissionUpgrades = std::move(list); }
    const std::vector<SuspensionUpgradeController*>& SuspensionUpgrades() const { return _suspensionUpgrades; }
    void SetSuspensionUpgrades(std::vector<SuspensionUpgradeController*> list) { _suspensionUpgrades = std::move(list); }
    const std::vector<WheelUpgradeController*>& WheelsUpgrades() const { return _wheelsUpgrades; }
    void SetWheelsUpgrades(std::vector<WheelUpgradeController*> list) { _wheelsUpgrades = std::move(list); }
    const std::vector<BreaksUpgradeController*>& BreaksUpgrades() const { return _breaksUpgrades; }
    void SetBreaksUpgrades(std::vector<BreaksUpgradeController*> list) { _breaksUpgrades = std::move(list); }
    const std::vector<FuelUpgradeController*>& FuelUpgrades() const { return _fuelUpgrades; }
    void SetFuelUpgrades(std::vector<FuelUpgradeController*> list) { _fuelUpgrades = std::move(list); }

    /// The installed variants (nullptr before set-up).
    EngineUpgradeController* CurrentEngine() const { return _currentEngine; }
    TransmissionUpgradeController* CurrentTransmission() const { return _currentTransmission; }
    SuspensionUpgradeController* CurrentSuspension() const { return _currentSuspension; }
    WheelUpgradeController* CurrentWheels() const { return _currentWheels; }
    BreaksUpgradeController* CurrentBreaks() const { return _currentBreaks; }
    FuelUpgradeController* CurrentFuel() const { return _currentFuel; }
    /// The driven axles' joints, in axle order.
    const std::vector<platform::WheelJoint2D*>& ActiveWheelsJoints() const { return _activeWheelsJoints; }
    /// The wheel contact components of the installed set, in axle order.
    const std::vector<WheelController*>& WheelsControllers() const { return _wheelsControllers; }
    /// The brake pedal drives backwards instead of braking.
    bool IsReversing() const { return _isReversing; }
    /// Every wheel is off the ground and the body touches none.
    bool IsInTheAir() const;
    /// Wheel speed to rpm scale, from the base engine.
    float TachometerMultiplier() const { return _tachometerMultiplier; }
    /// The tachometer's target this frame: idle without pedal or without a driven axle.
    float TachometerTarget() const;
    /// The car's body, or nullptr before set-up.
    platform::Rigidbody2D* Body() const { return _rigidbody; }
    /// The source playing the engine, or nullptr before InitSoundEffects or once it is gone.
    platform::AudioSource* EngineAudioSource() const { return EngineSource(); }
    platform::ParticleEmitter* ExhaustParticles() const { return _exhaustParticles; }
    const std::vector<platform::ParticleEmitter*>& WheelsParticles() const { return _wheelsParticles; }

private:
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnContactBegin(platform::Collider2D& other) override;
    void OnContactEnd(platform::Collider2D& other) override;

    template <class Upgrade>
    Upgrade* GetInstalledUpgrade(const std::vector<Upgrade*>& upgrades) const;
    void ConnectAxle(int axle);
    void UpdateReverse(float h);
    void ApplyMotors(float h);
    float DriveTorque(int axle) const;
    void BurnFuel(float dt);
    void OnGamePaused(bool paused);
    platform::AudioSource* EngineSource() const;

    float _fuelLevel = 0.0f;
    int _distance = 0;
    float _startPosition = 0.0f;
    float _maxFuel = 0.0f;
    std::vector<platform::WheelJoint2D*> _activeWheelsJoints;
    std::vector<platform::WheelJoint2D*> _wheelsJoints;
    std::vector<WheelController*> _wheelsControllers;
    std::vector<platform::DistanceJoint2D*> _wheelsDistanceJoints;
    std::vector<platform::ParticleEmitter*> _wheelsParticles;
    platform::ParticleEmitter* _exhaustParticles = nullptr;
    std::vector<EngineUpgradeController*> _engineUpgrades;
    std::vector<TransmissionUpgradeController*> _transmissionUpgrades;
    std::vector<SuspensionUpgradeController*> _suspensionUpgrades;
    std::vector<WheelUpgradeController*> _wheelsUpgrades;
    std::vector<BreaksUpgradeController*> _breaksUpgrades;
    std::vector<FuelUpgradeController*> _fuelUpgrades;
    platform::GameObject* _driver = nullptr;
    platform::Rigidbody2D* _rigidbody = nullptr;
    EngineUpgradeController* _currentEngine = nullptr;
    TransmissionUpgradeController* _currentTransmission = nullptr;
    SuspensionUpgradeController* _currentSuspension = nullptr;
    WheelUpgradeController* _currentWheels = nullptr;
    BreaksUpgradeController* _currentBreaks = nullptr;
    FuelUpgradeController* _currentFuel = nullptr;
    float _reverseSpeedTreshold = 0.0f;
    bool _isReversing = false;
    CameraController* _targetCamera = nullptr;
    float _rpm = 0.0f;
    float _currentForwardMaxSpeed = 0.0f;
    float _currentReverseMaxSpeed = 0.0f;
    bool _isTouched = false;
    float _tachometerMultiplier = 1.0f;
    float _engineTargetVolume = 0.0f;
    std::shared_ptr<platform::AudioClip> _engineAudioClip;
    float _engineSoundPitchStart = 0.8f;
    bool _floatVolumeForEngine = false;
    platform::AudioSource* _engineAudioSource = nullptr;

    SoundManager* _soundManager = nullptr;      // that lent the engine source
    std::weak_ptr<void> _engineSourceLifetime;  // of the source's object (a child of the sound manager's)
    platform::SubscriptionId _gamePaused = 0;
};

}  // namespace rr
