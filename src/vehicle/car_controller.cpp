/*
 * Turns the pedal value into wheel-motor commands in the physics step, and wheel speed and body
 * position into engine sound, camera, distance and fuel updates in the frame step. Init has to run
 * first: it picks one upgrade of each kind, and the torques, motor speeds, tachometer scale and
 * fuel burn are read from those picks. The two steps meet in the fuel level: the frame step lowers
 * it, and the physics step drops the pedal value once it reaches zero, which ends drive and
 * braking alike. Both steps also branch on the shared GameplayController::State.
 */
#include "vehicle/car_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/loop/time.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/distance_joint_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/wheel_joint_2d.h"
#include "platform/render/particle_emitter.h"
#include "progression/inventory_service.h"
#include "session/gameplay_controller.h"
#include "shell/sound_manager.h"
#include "vehicle/breaks_upgrade_controller.h"
#include "vehicle/camera_controller.h"
#include "vehicle/engine_upgrade_controller.h"
#include "vehicle/fuel_upgrade_controller.h"
#include "vehicle/input_controller.h"
#include "vehicle/suspension_upgrade_controller.h"
#include "vehicle/transmission_upgrade_controller.h"
#include "vehicle/wheel_controller.h"
#include "vehicle/wheel_upgrade_controller.h"

namespace rr {

namespace {
constexpr float kBaseEngineTachometerScale = 500.0f;  // over the base top wheel rpm: the tachometer shows 6000 there
constexpr float kSuspensionAngle = 90.0f;             // degrees: the springs work along the body's up axis
constexpr float kRpmSmoothing = 2.0f;                 // per second
constexpr float kExhaustMinRate = 25.0f;              // particles per second
constexpr float kRpmPerExhaustParticle = 80.0f;       // rpm per particle per second
constexpr float kRpmPerExhaustSpeed = 2000.0f;        // rpm per world unit per second
constexpr float kRpmPerPitch = 7000.0f;               // rpm per unit of pitch (and of volume) above the start
constexpr float kEngineVolumeFloor = 0.2f;            // share of the full engine volume at rpm 0
const std::string kEngineSourceId = "car_engine";
}  // namespace

// Only stores the parts; no upgrade is chosen and no joint is touched until Init.
CarController::CarController(CarControllerDef def)
    : Id(std::move(def.Id)),
      CenterOfMass(def.CenterOfMass),
      CenterOfMassMinValue(def.CenterOfMassMinValue),
      _wheelsJoints(std::move(def.WheelsJoints)),
      _wheelsDistanceJoints(std::move(def.WheelsDistanceJoints)),
      _wheelsParticles(std::move(def.WheelsParticles)),
      _exhaustParticles(def.ExhaustParticles),
      _engineUpgrades(std::move(def.EngineUpgrades)),
      _transmissionUpgrades(std::move(def.TransmissionUpgrades)),
      _suspensionUpgrades(std::move(def.SuspensionUpgrades)),
      _wheelsUpgrades(std::move(def.WheelsUpgrades)),
      _breaksUpgrades(std::move(def.BreaksUpgrades)),
      _fuelUpgrades(std::move(def.FuelUpgrades)),
      _driver(def.Driver),
      _reverseSpeedTreshold(def.ReverseSpeedTreshold),
      _engineAudioClip(std::move(def.EngineAudioClip)),
      _engineSoundPitchStart(def.EngineSoundPitchStart),
      _floatVolumeForEngine(def.FloatVolumeForEngine) {}

CarController::~CarController() = default;

// ---- set-up --------------------------------------------------------------------------------------

template <class Upgrade>
Upgrade* CarController::GetInstalledUpgrade(const std::vector<Upgrade*>& upgrades) const {
    // An empty list gives nullptr, and the code that reads the picks falls back to a neutral
    // value, such as zero torque or no fuel burn.
    if (upgrades.empty()) return nullptr;
    Upgrade* chosen = upgrades.front();
    InventoryService& inventory = InventoryService::Instance();
    // The last purchased entry wins, so list order is rank: with entries 0 to 3 and both 1 and 2
    // purchased, entry 2 is chosen. With none purchased the front entry stays.
    for (Upgrade* entry : upgrades) {
        if (entry != nullptr && inventory.IsUpgradePurchased(Id, entry->Id())) chosen = entry;
    }
    // The other variants are told to disable before the chosen one is enabled, so a repeated
    // set-up after a purchase takes the old variant out first.
    for (Upgrade* entry : upgrades) {
        if (entry != nullptr && entry != chosen) entry->Disable();
    }
    if (chosen != nullptr) {
        chosen->Enable();
        chosen->Init();
    }
    return chosen;
}

void CarController::Init() {
    _rigidbody = GetComponent<platform::Rigidbody2D>();
    if (_rigidbody != nullptr) _rigidbody->SetCenterOfMass(CenterOfMass);

    _currentEngine = GetInstalledUpgrade(_engineUpgrades);
    // The scale comes from the base engine, not the installed one, so faster wheels read higher on
    // the same dial. A base MaxWheelRPM of 1000 gives 500 / 1000 = 0.5. Zero would divide by zero,
    // so the multiplier then keeps its earlier value, 1 at first.
    if (!_engineUpgrades.empty() && _engineUpgrades.front() != nullptr && _engineUpgrades.front()->MaxWheelRPM != 0.0f) {
        _tachometerMultiplier = kBaseEngineTachometerScale / _engineUpgrades.front()->MaxWheelRPM;
    }
    _currentTransmission = GetInstalledUpgrade(_transmissionUpgrades);
    _currentSuspension = GetInstalledUpgrade(_suspensionUpgrades);
    _currentBreaks = GetInstalledUpgrade(_breaksUpgrades);
    _currentFuel = GetInstalledUpgrade(_fuelUpgrades);
    _currentWheels = GetInstalledUpgrade(_wheelsUpgrades);

    // Rebuilt from scratch, so a repeated set-up drives exactly the axles of the installed transmission.
    _wheelsControllers.clear();
    _activeWheelsJoints.clear();
    // Needs the wheel, suspension and transmission picks made above, because ConnectAxle reads all
    // three.
    for (std::size_t i = 0; i < _wheelsJoints.size(); ++i) ConnectAxle(static_cast<int>(i));

    // Copied for ApplyMotors, so a later change to the engine's speeds reaches the motors only
    // through another Init.
    if (_currentEngine != nullptr) {
        _currentForwardMaxSpeed = _currentEngine->AngleMaxSpeedForward();
        _currentReverseMaxSpeed = _currentEngine->AngleMaxSpeedReverse();
    }
    _rpm = kIdleRpm;
    const float capacity = _currentFuel != nullptr ? _currentFuel->Capacity : 0.0f;
    // The level is announced before the tank size, so during this event MaxFuel still holds its
    // earlier value, which is 0 on the first set-up.
    SetFuelLevel(capacity);
    SetMaxFuel(capacity);
}

void CarController::ConnectAxle(int axle) {
    const auto index = static_cast<std::size_t>(axle);
    platform::WheelJoint2D* joint = _wheelsJoints[index];
    if (joint == nullptr) return;
    platform::Rigidbody2D* wheel = _currentWheels != nullptr ? _currentWheels->GetWheelByIndex(axle) : nullptr;
    // Written even when there is no wheel for the axle, so the joint does not stay tied to a wheel
    // of a previously installed set.
    joint->SetConnectedBody(wheel);
    // The per-axle lists may be shorter than the joint list or hold null entries; such an axle
    // simply goes without that part.
    if (index < _wheelsDistanceJoints.size() && _wheelsDistanceJoints[index] != nullptr) {
        _wheelsDistanceJoints[index]->SetConnectedBody(wheel);
    }
    if (wheel != nullptr) {
        // Wheels without this component are left out, so a position in _wheelsControllers need not
        // equal the axle number.
        if (auto* controller = wheel->GetComponent<WheelController>()) {
            _wheelsControllers.push_back(controller);
            controller->SetParticleSystem(index < _wheelsParticles.size() ? _wheelsParticles[index] : nullptr);
        }
    }
    if (const SuspensionItem* item =
            _currentSuspension != nullptr ? _currentSuspension->GetSuspensionByIndex(axle) : nullptr) {
        // Only the anchor's height comes from the upgrade; x is read back and kept, so the axle
        // does not shift along the body.
        joint->SetAnchor({joint->Anchor().x, item->AnchorY});
        joint->SetSuspension({.DampingRatio = item->DampingRatio, .Frequency = item->Frequency, .Angle = kSuspensionAngle});
    }
    // An axle with ratio 0 is not driven: ApplyMotors still handles its joint, with a drive torque
    // of 0, but it stays out of the tachometer average.
    if (_currentTransmission != nullptr && _currentTransmission->GetRatioByIndex(axle) > 0.0f) {
        _activeWheelsJoints.push_back(joint);
    }
}

void CarController::OnStart() { Init(); }

// ---- operations ----------------------------------------------------------------------------------

void CarController::SetPosition(platform::Vector3 position) {
    GetTransform().SetPosition(position);
    // Only the origin moves. The distance already reached stays, because SetDistance accepts
    // nothing lower.
    _startPosition = position.x;
}

void CarController::SetTestMode(platform::Vector3 carTestPosition) { GetTransform().SetPosition(carTestPosition); }

void CarController::InitSoundEffects() {
    SoundManager& soundManager = SoundManager::Instance();
    _soundManager = &soundManager;
    // Read once and reused by SetRpm, so a later change of the effects volume reaches the engine
    // only when this method runs again.
    _engineTargetVolume = soundManager.SfxVolume();
    _engineAudioSource = &soundManager.CreateCustomSource(kEngineSourceId, this);
    // Held weakly beside the raw pointer, so EngineSource can detect that the source's object is
    // gone without keeping it alive.
    _engineSourceLifetime = _engineAudioSource->GetGameObject().LifetimeToken();
    _engineAudioSource->SetVolume(_engineTargetVolume);
    _engineAudioSource->SetLoop(true);
    _engineAudioSource->SetClip(_engineAudioClip);
    _engineAudioSource->Play();
    // Zero means not subscribed. Without this check a repeated call would overwrite the first id,
    // and OnDestroy could no longer remove that callback.
    if (_gamePaused == 0) {
        _gamePaused = GameplayController::OnGamePaused.Subscribe([this](bool paused) { OnGamePaused(paused); });
    }
}

void CarController::OnGamePaused(bool paused) {
    platform::AudioSource* engine = EngineSource();
    if (engine == nullptr) return;
    if (paused) {
        engine->Stop();
    } else {
        engine->Play();
    }
}

platform::AudioSource* CarController::EngineSource() const {
    // The source belongs to the sound manager, which may drop it (or go) before this car does.
    return _engineSourceLifetime.expired() ? nullptr : _engineAudioSource;
}

void CarController::SetParticlesColor(const platform::Color& particlesColor) {
    for (platform::ParticleEmitter* dust : _wheelsParticles) {
        if (dust != nullptr) dust->SetStartColor(particlesColor);
    }
}

void CarController::SetGarageMode() {
    if (_driver != nullptr) _driver->SetActive(false);
    if (_exhaustParticles != nullptr) _exhaustParticles->GetGameObject().SetActive(false);
    for (platform::ParticleEmitter* dust : _wheelsParticles) {
        if (dust != nullptr) dust->GetGameObject().SetActive(false);
    }
}

void CarController::RestoreFuel() {
    if (_currentFuel != nullptr) SetFuelLevel(_currentFuel->Capacity);
}

void CarController::SetScale(float scale) {
    const float previous = GetTransform().LocalScale().x;
    GetTransform().SetLocalScale({scale, scale, scale});
    for (platform::DistanceJoint2D* joint : _wheelsDistanceJoints) {
        if (joint != nullptr) joint->SetDistance(joint->Distance() * previous * scale);
    }
}

void CarController::Finish() { GetGameObject().SetActive(false); }

void CarController::SetUpsideDown() { OnCarUpsideDown.Raise(); }

// ---- properties ----------------------------------------------------------------------------------

void CarController::SetFuelLevel(float value) {
    _fuelLevel = value;
    OnFuelChanged.Raise(_fuelLevel);
}

void CarController::SetMaxFuel(float value) {
    _maxFuel = value;
    OnMaxFuelChanged.Raise(_maxFuel);
}

void CarController::SetDistance(int value) {
    // Rolling back therefore raises no event, and listeners hear of each whole metre at most once.
    if (value <= _distance) return;
    _distance = value;
    OnDistanceChanged.Raise(_distance);
}

void CarController::SetRpm(float value) {
    // Capped at 1 so a long frame lands on the target instead of passing it: 0.02 s gives 0.04,
    // while 0.6 s would give 1.2.
    const float step = std::min(1.0f, kRpmSmoothing * platform::Time::DeltaTime());
    platform::AudioSource* engine = EngineSource();
    if (_fuelLevel > 0.0f) {
        // The target is held at idle or above. From 600 towards 4000 with a step of 0.04, the
        // result is 600 + 3400 × 0.04 = 736.
        _rpm += (std::max(value, kIdleRpm) - _rpm) * step;
        if (_exhaustParticles != nullptr) {
            // At idle 600 / 80 is only 7.5, so the minimum of 25 applies; the rate starts to
            // follow the engine above 2000 rpm.
            _exhaustParticles->SetRateOverTime(std::max(kExhaustMinRate, _rpm / kRpmPerExhaustParticle));
            _exhaustParticles->SetStartSpeed(_rpm / kRpmPerExhaustSpeed);
        }
        if (engine != nullptr) {
            // At 3500 rpm the pitch is the start value plus 0.5, and a floating volume is 0.5 +
            // 0.2 = 0.7 of the target. That share reaches 1 at 5600 rpm.
            engine->SetPitch(_engineSoundPitchStart + _rpm / kRpmPerPitch);
            engine->SetVolume(_floatVolumeForEngine ? _engineTargetVolume * (_rpm / kRpmPerPitch + kEngineVolumeFloor)
                                                    : _engineTargetVolume);
        }
    } else {
        // With the tank empty the passed target is ignored and the rpm decays towards 0, while
        // smoke and sound are cut at once. The source is muted rather than stopped, so the branch
        // above brings the sound back after a refill.
        _rpm += (0.0f - _rpm) * step;
        if (_exhaustParticles != nullptr) _exhaustParticles->SetRateOverTime(0.0f);
        if (engine != nullptr) engine->SetVolume(0.0f);
    }
    OnRpmChanged.Raise(_rpm);
}

float CarController::Velocity() const { return _rigidbody != nullptr ? _rigidbody->Speed() : 0.0f; }

bool CarController::IsInTheAir() const {
    if (_isTouched) return false;
    // True for an empty list as well, so a car without wheel controllers counts as airborne
    // whenever its body is off the ground.
    return std::all_of(_wheelsControllers.begin(), _wheelsControllers.end(),
                       [](const WheelController* wheel) { return wheel->IsInTheAir(); });
}

// ---- drive law, each physics step ----------------------------------------------------------------

void CarController::OnPhysicsStep() {
    // Menu and Paused leave the motors as last set. After the run a zero pedal is applied every
    // step, which switches the motors off and lets the car roll out.
    switch (GameplayController::State) {
        case GameplayState::Menu:
        case GameplayState::Paused:
            return;
        case GameplayState::Finised:
            ApplyMotors(0.0f);
            return;
        case GameplayState::Play:
            break;
    }
    const float h = _fuelLevel > 0.0f ? InputController::Horizontal : 0.0f;
    // Must come before ApplyMotors, which uses _isReversing to tell driving backwards from
    // braking.
    UpdateReverse(h);
    ApplyMotors(h);
}

void CarController::UpdateReverse(float h) {
    if (h < 0.0f) {
        // A negative pedal brakes until the body is slow enough or already moves towards
        // decreasing x, then reverses. With a threshold of 0.5, a car rolling forward at 3 brakes
        // and one at 0.4 reverses. The flag then holds until the pedal is released or turned
        // positive, so gaining speed backwards does not bring the brake back.
        if (!_isReversing && _rigidbody != nullptr &&
            (_rigidbody->Speed() <= _reverseSpeedTreshold || _rigidbody->Velocity().x < 0.0f)) {
            _isReversing = true;
        }
    } else {
        _isReversing = false;
    }
}

float CarController::DriveTorque(int axle) const {
    const float engine = _currentEngine != nullptr ? _currentEngine->MaxTorque : 0.0f;
    const float gearing = _currentTransmission != nullptr
                              ? _currentTransmission->TorqueMultiplier * _currentTransmission->GetRatioByIndex(axle)
                              : 0.0f;
    const float wheels = _currentWheels != nullptr ? _currentWheels->EngineTorqueMultiplier : 1.0f;
    // For example, 100 × (1.5 × 0.4) × 1.2 = 72. A missing engine or transmission makes the
    // product 0, while missing wheels count as a factor of 1.
    return engine * gearing * wheels;
}

void CarController::ApplyMotors(float h) {
    for (std::size_t i = 0; i < _wheelsJoints.size(); ++i) {
        platform::WheelJoint2D* joint = _wheelsJoints[i];
        if (joint == nullptr) continue;
        // A local copy, so edits take effect only through SetMotor below. With a zero pedal its
        // speed and torque pass through unchanged and only the use flag is cleared.
        platform::JointMotor2D motor = joint->Motor();
        // Only the sign of h selects the motor values; its size affects nothing but the air
        // torque.
        if (h > 0.0f) {
            motor.MotorSpeed = _currentForwardMaxSpeed;
            motor.MaxMotorTorque = DriveTorque(static_cast<int>(i));
        } else if (h < 0.0f && _isReversing) {
            motor.MotorSpeed = _currentReverseMaxSpeed;
            motor.MaxMotorTorque = DriveTorque(static_cast<int>(i));
        } else if (h < 0.0f) {
            // Braking is a motor aimed at standstill, with the brake torque as the most it may
            // apply.
            motor.MotorSpeed = 0.0f;
            motor.MaxMotorTorque = _currentBreaks != nullptr ? _currentBreaks->BreakTorque : 0.0f;
        }
        // Air control acts once per joint, so a two-axle car gets it twice per step.
        if (h != 0.0f && _rigidbody != nullptr && IsInTheAir()) {
            // With a mass of 100 and a pedal of -0.5 this adds 100 × -0.5 × 1.4 = -70. Null joints
            // were skipped above and add nothing.
            _rigidbody->AddTorque(_rigidbody->Mass() * h * kAirControlTorque);
        }
        joint->SetMotor(motor);
        joint->SetUseMotor(h != 0.0f);
    }
}

// ---- per frame -----------------------------------------------------------------------------------

float CarController::TachometerTarget() const {
    // Without a driven axle the average has nothing to divide by: the engine idles.
    if (InputController::Horizontal == 0.0f || _activeWheelsJoints.empty()) return kIdleRpm;
    float sum = 0.0f;
    // The sign is dropped so that driving backwards also gives a positive rpm.
    for (const platform::WheelJoint2D* joint : _activeWheelsJoints) sum += std::fabs(joint->JointSpeed());
    // Twice the scaled average: driven joints at 1000 and 1400 with a multiplier of 0.5 give 2 ×
    // 2400 × 0.5 / 2 = 1200.
    return 2.0f * sum * _tachometerMultiplier / static_cast<float>(_activeWheelsJoints.size());
}

void CarController::OnFrame() {
    if (_targetCamera == nullptr) return;
    // Comes before the state check, so the rpm, its event and the engine sound are also updated in
    // the menu and during a pause.
    SetRpm(TachometerTarget());
    const GameplayState state = GameplayController::State;
    if (state != GameplayState::Play && state != GameplayState::Finised) return;
    const platform::Vector3 position = GetTransform().Position();  // drawn pose, between physics steps
    // What decides the run (the distance, the ground streamed in) follows the simulated pose, so the
    // run plays out the same whether the car is drawn interpolated or not.
    platform::Vector3 simulated = position;
    if (_rigidbody != nullptr) {
        const platform::Vector2 body = _rigidbody->Position();
        simulated = {body.x, body.y, position.z};
    }
    // After the run the car may still roll: the camera keeps it in view beside the result window.
    if (state == GameplayState::Finised) _targetCamera->FrameBesideTheResult();
    _targetCamera->SetSettings(position, Velocity(), simulated);
    // The distance and the fuel stay frozen after the run, while the rpm and the camera above keep
    // updating.
    if (state == GameplayState::Finised) return;
    // Truncation counts completed metres only: 7 world units from the origin are 7 / 0.72 = 9.72,
    // reported as 9.
    SetDistance(platform::TruncateToInt((simulated.x - _startPosition) / kUnitsPerMetre));
    BurnFuel(platform::Time::DeltaTime());
}

void CarController::BurnFuel(float dt) {
    const float consumption = _currentEngine != nullptr ? _currentEngine->FuelConsumption : 0.0f;
    // The burn does not depend on the pedal. MoveTowards stops at the target, so a level of 0.01
    // with a burn of 0.04 ends at exactly 0 and not below.
    SetFuelLevel(platform::MoveTowards(_fuelLevel, 0.0f, consumption * dt));
}

// ---- contacts and lifetime -----------------------------------------------------------------------

void CarController::OnContactBegin(platform::Collider2D& other) {
    // Contact with anything not tagged Ground leaves the flag alone, so air control stays
    // available on such objects if the wheels are off the ground.
    if (other.CompareTag("Ground")) _isTouched = true;
}

void CarController::OnContactEnd(platform::Collider2D& other) {
    if (other.CompareTag("Ground")) _isTouched = false;
}

void CarController::OnDestroy() {
    // The callback captures this car, so it has to be removed before the car goes, or the next
    // pause would call into a destroyed object.
    if (_gamePaused != 0) GameplayController::OnGamePaused.Unsubscribe(_gamePaused);
    _gamePaused = 0;
    // The source is lent by the sound manager; give it back while the manager still lives, unless a
    // newer car (a restarted level's) has taken it over.
    if (EngineSource() != nullptr && _soundManager != nullptr) _soundManager->RemoveCustomSource(kEngineSourceId, this);
    // Makes EngineSource return nullptr from here on, even when the source lives on under a newer
    // car.
    _engineAudioSource = nullptr;
}

}  // namespace rr
