#pragma once

#include <memory>

#include "platform/core/event.h"

namespace rr {

class CarController;
struct LevelDefinition;

// What a headless run counts as it goes, beyond distance and coins: pickups, top speed, time in
// flight and whole turns of the car. Listens to the coin event and the car's fuel; Sample() is
// called once per frame of the run.
class RunStats {
public:
    explicit RunStats(CarController& car, std::unique_ptr<LevelDefinition> level);
    ~RunStats();
    RunStats(const RunStats&) = delete;
    RunStats& operator=(const RunStats&) = delete;

    /// Looks at the car once; dt is the frame's game time, seconds.
    void Sample(float dt);

    int FuelPickups() const { return _fuelPickups; }      ///< canisters that refilled the tank
    int CoinPickups() const { return _coinPickups; }      ///< coins picked up
    double MaxSpeedKmh() const { return _maxSpeedKmh; }   ///< top body speed, km/h (0.72 units a metre)
    double AirtimeSeconds() const { return _airSeconds; } ///< game seconds in flight
    int Flips() const { return _flips; }                  ///< whole turns of the body, either way

private:
    CarController& _car;
    std::unique_ptr<LevelDefinition> _level;
    platform::SubscriptionId _coinPicked = 0;
    platform::SubscriptionId _fuelChanged = 0;
    float _lastFuel = -1.0f;
    int _fuelPickups = 0;
    int _coinPickups = 0;
    double _maxSpeedKmh = 0.0;
    double _airSeconds = 0.0;
    int _flips = 0;
    bool _angleKnown = false;
    float _lastAngle = 0.0f;    ///< degrees, as the body reports it
    double _turned = 0.0;       ///< degrees turned since the last whole turn counted
};

}  // namespace rr
