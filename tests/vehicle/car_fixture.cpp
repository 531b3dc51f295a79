/*
 * Replaces the test's engine with a new headless one, stores the owned upgrades in it, and only
 * then lays the ground and instantiates the car.
 */
#include "car_fixture.h"

#include "vehicle/car_controller.h"

namespace rr::testing {

CarController* CarFixture::MakeCar(const std::vector<std::string>& owned,
                                   const std::function<void(platform::Json&)>& edit, bool withCamera) {
    HeadlessOptions options = LogicOnly();
    options.frameTime = kStep;
    // The old car lives in the engine destroyed next, so its pointer must not survive.
    _car = nullptr;
    _headless.reset();  // one engine at a time
    _headless = std::make_unique<HeadlessEngine>(options);
    StoreOwnedUpgrades(*_headless, "TestCar", owned);
    BuildFlatGround(-50.0f, 200.0f);
    _car = InstantiateTestCar(_folder.Path(), {0.0f, 0.9f, 0.0f}, edit);
    if (_car != nullptr && withCamera) _car->SetCamera(&CreateFollowCamera(*_headless, false));
    return _car;
}

}  // namespace rr::testing
