#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "car_test_world.h"
#include "platform/serial/json.h"
#include "platform/storage/temporary_directory.h"
#include "support/headless_engine.h"
#include "test_car.h"

namespace rr {
class CarController;
}

namespace rr::testing {

// A logic-only engine stepping exactly one 0.02 s physics step per frame, flat ground along y = 0
// and the TestCar template standing on it at x = 0.
class CarFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    CarFixture() : _scope(GameplayState::Menu) {}

    /// Builds the engine and the car (nullptr when the template does not load); the player owns
    /// exactly `owned` of TestCar's upgrades.
    CarController* MakeCar(const std::vector<std::string>& owned = {},
                           const std::function<void(platform::Json&)>& edit = {}, bool withCamera = true);

    HeadlessEngine& Headless() { return *_headless; }

    DriveScope _scope;
    std::unique_ptr<HeadlessEngine> _headless;
    platform::TemporaryDirectory _folder{"rr-vehicle"};
    CarController* _car = nullptr;
};

}  // namespace rr::testing
