/*
 * Counts coins and refills through event subscriptions, while Sample reads speed, height and
 * rotation from the car. The subscriptions capture this object and the destructor goes through the
 * car reference, so the car must outlive it.
 */
#include "app/run_stats.h"

#include <cmath>

#include "app/auto_driver.h"
#include "platform/physics/rigidbody_2d.h"
#include "session/coin_controller.h"
#include "session/level_definition.h"
#include "vehicle/car_controller.h"

namespace rr {

namespace {
constexpr double kKmhPerUnitPerSecond = 3.6 / CarController::kUnitsPerMetre;
constexpr float kRefillMinimum = 0.5f;  // fuel units: a rise this large is a canister, not noise
constexpr float kFlightHeight = 1.8f;   // world units of body above the ground that only a flight reaches
}  // namespace

RunStats::RunStats(CarController& car, std::unique_ptr<LevelDefinition> level) : _car(car), _level(std::move(level)) {
    _coinPicked = CoinController::OnCoinPicked.Subscribe([this](int) { ++_coinPickups; });
    _fuelChanged = _car.OnFuelChanged.Subscribe([this](float fuel) {
        // Compares with the previous reading only: a rise from 20 to 20.4 is ignored, one from 20
        // to 35 counts as one canister.
        if (_lastFuel >= 0.0f && fuel > _lastFuel + kRefillMinimum) ++_fuelPickups;
        _lastFuel = fuel;
    });
    _lastFuel = _car.FuelLevel();
}

RunStats::~RunStats() {
    CoinController::OnCoinPicked.Unsubscribe(_coinPicked);
    _car.OnFuelChanged.Unsubscribe(_fuelChanged);
}

void RunStats::Sample(float dt) {
    _maxSpeedKmh = std::max(_maxSpeedKmh, static_cast<double>(_car.Velocity()) * kKmhPerUnitPerSecond);
    const platform::Rigidbody2D* body = _car.Body();
    if (body == nullptr) return;
    const platform::Vector2 at = body->Position();
    // Without a level there is no height to check, so the car's own in-the-air flag decides alone.
    const bool high = _level == nullptr || at.y - GroundHeightAt(*_level, at.x) >= kFlightHeight;
    if (_car.IsInTheAir() && high) _airSeconds += dt;

    const float angle = body->Rotation();
    if (_angleKnown) {
        // Going from 179 to -179 degrees gives -358, which the remainder turns into 2. A step is
        // at most 180, so a single subtraction below brings the sum back under a full turn.
        _turned += std::remainder(angle - _lastAngle, 360.0f);
        if (std::abs(_turned) >= 360.0) {
            ++_flips;
            _turned -= std::copysign(360.0, _turned);
        }
    }
    _lastAngle = angle;
    _angleKnown = true;
}

}  // namespace rr
