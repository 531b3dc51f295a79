#include "app/run_instrument.h"

#include <cmath>

#include "platform/physics/rigidbody_2d.h"
#include "session/coin_controller.h"
#include "session/fuel_tank_controller.h"
#include "vehicle/car_controller.h"

namespace rr {

namespace {
constexpr float kKmhPerMetrePerSecond = 3.6f;
constexpr float kFullTurn = 360.0f;  // degrees
}  // namespace

RunInstrument::RunInstrument()
    : _coinPicked(CoinController::OnCoinPicked.Subscribe([this](int) { ++_coinPickups; })),
      _fuelPicked(FuelTankController::OnFuelPicked.Subscribe([this] { ++_fuelPickups; })) {}

RunInstrument::~RunInstrument() {
    CoinController::OnCoinPicked.Unsubscribe(_coinPicked);
    FuelTankController::OnFuelPicked.Unsubscribe(_fuelPicked);
}

void RunInstrument::Sample(const CarController& car, float dt) {
    const float kmh = car.Velocity() / CarController::kUnitsPerMetre * kKmhPerMetrePerSecond;
    if (kmh > _maxSpeedKmh) _maxSpeedKmh = kmh;
    if (car.IsInTheAir()) {
        if (_landed) _airtimeSeconds += dt;
    } else {
        _landed = true;
    }
    if (const platform::Rigidbody2D* body = car.Body()) Turn(body->Rotation());
}

void RunInstrument::Turn(float rotation) {
    if (_turnStarted) {
        // The change since the last frame, the short way round (a frame turns far less than half a turn).
        _turned += std::remainder(rotation - _lastRotation, kFullTurn);
    }
    _turnStarted = true;
    _lastRotation = rotation;
    while (std::fabs(_turned) >= kFullTurn) {
        ++_flips;
        _turned -= std::copysign(kFullTurn, _turned);
    }
}

}  // namespace rr
