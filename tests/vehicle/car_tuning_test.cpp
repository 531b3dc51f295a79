/*
 * Runs the Jeep with the gas held on bare Meadow ground and checks how far it gets, how far it
 * tips and whether it reports being upside down. Both tests go through one helper, which builds a
 * new engine per run, so a stock and an upgraded run share no scene. Upgrades must be stored
 * before the car is built, and the pedal value is written directly instead of through touches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "car_test_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "session/gameplay_controller.h"
#include "support/headless_engine.h"
#include "vehicle/camera_controller.h"
#include "vehicle/car_controller.h"
#include "vehicle/input_controller.h"

namespace rr {
namespace {

// What one run with the gas held showed.
struct GasRun {
    int distance = 0;         // metres at the end
    int upsideDownReports = 0;
    float worstTilt = 0.0f;   // degrees away from upright, the largest seen
};

// Holds full gas on the first chunks of the Meadow for `seconds` of game time.
GasRun HoldGasOnMeadow(const std::string& carId, const std::vector<std::string>& owned, float seconds) {
    testing::HeadlessEngine headless(testing::LogicOnly());
    testing::DriveScope scope(GameplayState::Play);
    if (!owned.empty()) testing::StoreOwnedUpgrades(headless, carId, owned);
    testing::BuildMeadowGround(12, false);  // 600 units: more than 30 s of driving
    CarController* car = testing::InstantiateCar(carId, {5.0f, 1.5f, 0.0f});
    GasRun run;
    // The run stays at distance 0, which fails the 150 m check and also the comparison, since 0 >
    // 0 × 1.2 is false.
    if (car == nullptr) return run;
    car->SetCamera(&testing::CreateFollowCamera(headless, false));
    car->OnCarUpsideDown.Subscribe([&run] { ++run.upsideDownReports; });
    InputController::Horizontal = 1.0f;
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int frame = 0; frame < frames; ++frame) {
        headless.StepFrames(1);
        // Folds the angle into -180 to 180, so 350 degrees counts as a tilt of 10 and whole turns
        // count as none.
        const float rotation = std::remainder(car->GetTransform().Rotation(), 360.0f);
        run.worstTilt = std::max(run.worstTilt, std::fabs(rotation));
    }
    run.distance = car->Distance();
    return run;
}

TEST(CarTuning, StockJeepHoldingGasPassesOneHundredFiftyMetresUprightInThirtySeconds) {
    const GasRun run = HoldGasOnMeadow("Jeep", {}, 30.0f);
    std::cout << "stock Jeep: " << run.distance << " m, worst tilt " << run.worstTilt << " degrees\n";
    EXPECT_GE(run.distance, 150);
    EXPECT_EQ(run.upsideDownReports, 0);
    EXPECT_LT(run.worstTilt, 90.0f);
}

TEST(CarTuning, FullyUpgradedEngineTravelsClearlyFurther) {
    const GasRun stock = HoldGasOnMeadow("Jeep", {}, 20.0f);
    const GasRun tuned = HoldGasOnMeadow("Jeep", {"Jeep_Engine_4"}, 20.0f);
    std::cout << "Jeep in 20 s: stock " << stock.distance << " m, engine 4 " << tuned.distance << " m\n";
    // A stock run of 200 m needs at least 241 m here.
    EXPECT_GT(tuned.distance, stock.distance * 1.2f);
    EXPECT_EQ(tuned.upsideDownReports, 0);
}

}  // namespace
}  // namespace rr
