#pragma once

#include <memory>
#include <vector>

#include "platform/core/event.h"

namespace rr {

class CarController;
class GroundProbe;

// What one run did beyond its distance and coins, measured while it is played: pickups, top speed,
// time off the ground and full turns of the car. Counts pickups from the moment it is made until it
// goes; the car is sampled once per frame.
class RunInstrument {
public:
    RunInstrument();
    ~RunInstrument();
    RunInstrument(const RunInstrument&) = delete;
    RunInstrument& operator=(const RunInstrument&) = delete;

    /// Starts watching the car's ground contacts: call before the car's first physics step.
    void Watch(CarController& car);
    /// Samples the watched car after a frame of dt game seconds.
    void Sample(const CarController& car, float dt);

    int FuelPickups() const { return _fuelPickups; }
    int CoinPickups() const { return _coinPickups; }
    /// Highest body speed seen, kilometres per hour.
    float MaxSpeedKmh() const { return _maxSpeedKmh; }
    /// Seconds with the body and every wheel off the ground, counted from the first landing (the
    /// drop from the start position is not a jump).
    float AirtimeSeconds() const { return _airtimeSeconds; }
    /// Full turns of the body, either way round.
    int Flips() const { return _flips; }

private:
    bool Grounded(const CarController& car) const;
    void Turn(float rotation);

    int _fuelPickups = 0;
    int _coinPickups = 0;
    float _maxSpeedKmh = 0.0f;
    float _airtimeSeconds = 0.0f;
    int _flips = 0;
    bool _landed = false;
    bool _turnStarted = false;
    float _lastRotation = 0.0f;  // degrees
    float _turned = 0.0f;        // degrees since the last full turn, counter-clockwise positive
    // The watched car's probes, kept so that a frame's sample does not search the car's tree.
    const CarController* _watched = nullptr;
    std::weak_ptr<void> _watchedLifetime;
    std::vector<const GroundProbe*> _probes;
    platform::SubscriptionId _coinPicked = 0;
    platform::SubscriptionId _fuelPicked = 0;
};

}  // namespace rr
