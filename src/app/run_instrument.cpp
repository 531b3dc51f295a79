#include "app/run_instrument.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/objects/game_object.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "session/coin_controller.h"
#include "session/fuel_tank_controller.h"
#include "vehicle/car_controller.h"
#include "vehicle/wheel_controller.h"

namespace rr {

namespace {
constexpr float kKmhPerMetrePerSecond = 3.6f;
constexpr float kFullTurn = 360.0f;  // degrees
}  // namespace

// The ground pieces one part of the car touches now. The car's own contact flags are single flags
// that a seam between two terrain chunks clears while the part still rests on the next chunk; the
// report wants time truly off the ground, so it keeps its own count.
class GroundProbe final : public platform::Component {
public:
    bool Touching() const { return !_touched.empty(); }

private:
    void OnContactBegin(platform::Collider2D& other) override {
        if (other.CompareTag("Ground")) _touched.push_back(&other);
    }
    void OnContactEnd(platform::Collider2D& other) override {
        const auto found = std::find(_touched.begin(), _touched.end(), &other);
        if (found != _touched.end()) _touched.erase(found);
    }

    std::vector<const platform::Collider2D*> _touched;  // compared only, never followed
};

namespace {

// The body's object and every wheel object, of every wheel set (only the installed one collides).
void ForEachCarPart(platform::GameObject& object, bool root,
                    const std::function<void(platform::GameObject&)>& visit) {
    if (root || object.GetComponent<WheelController>() != nullptr) visit(object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) ForEachCarPart(object.Child(i), false, visit);
}

}  // namespace

RunInstrument::RunInstrument()
    : _coinPicked(CoinController::OnCoinPicked.Subscribe([this](int) { ++_coinPickups; })),
      _fuelPicked(FuelTankController::OnFuelPicked.Subscribe([this] { ++_fuelPickups; })) {}

RunInstrument::~RunInstrument() {
    CoinController::OnCoinPicked.Unsubscribe(_coinPicked);
    FuelTankController::OnFuelPicked.Unsubscribe(_fuelPicked);
}

void RunInstrument::Watch(CarController& car) {
    _probes.clear();
    ForEachCarPart(car.GetGameObject(), true, [this](platform::GameObject& part) {
        const GroundProbe* probe = part.GetComponent<GroundProbe>();
        _probes.push_back(probe != nullptr ? probe : &part.AddComponent<GroundProbe>());
    });
    _watched = &car;
    _watchedLifetime = car.GetGameObject().LifetimeToken();
}

void RunInstrument::Sample(const CarController& car, float dt) {
    const float kmh = car.Velocity() / CarController::kUnitsPerMetre * kKmhPerMetrePerSecond;
    _maxSpeedKmh = std::max(_maxSpeedKmh, kmh);
    if (Grounded(car)) {
        _landed = true;
    } else if (_landed) {
        _airtimeSeconds += dt;
    }
    if (const platform::Rigidbody2D* body = car.Body()) Turn(body->Rotation());
}

bool RunInstrument::Grounded(const CarController& car) const {
    if (&car == _watched && !_watchedLifetime.expired()) {
        return std::any_of(_probes.begin(), _probes.end(), [](const GroundProbe* probe) { return probe->Touching(); });
    }
    bool grounded = false;
    ForEachCarPart(car.GetGameObject(), true, [&grounded](platform::GameObject& part) {
        const GroundProbe* probe = part.GetComponent<GroundProbe>();
        grounded = grounded || (probe != nullptr && probe->Touching());
    });
    return grounded;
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
