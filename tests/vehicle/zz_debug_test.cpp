/*
 * Prints a trace of 30 seconds at full gas for reading by eye; the one check is that the car
 * loads. Environment variables choose the car, its upgrades and the ground, and the upgrades are
 * stored before the car is built.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include "car_test_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/wheel_joint_2d.h"
#include "session/gameplay_controller.h"
#include "vehicle/car_controller.h"
#include "vehicle/wheel_controller.h"
#include "vehicle/input_controller.h"
namespace rr {
TEST(ZzDebug, Trace) {
    const char* car_id = std::getenv("CAR") ? std::getenv("CAR") : "Jeep";
    const char* own = std::getenv("OWN");
    testing::HeadlessEngine headless(testing::LogicOnly());
    testing::DriveScope scope(GameplayState::Play);
    if (own) {
        std::vector<std::string> ids; std::string all(own); size_t p = 0;
        // "a,b" gives p=0, q=1, then p=2, q=3, and p=4 ends the loop. A trailing comma adds
        // nothing, but a doubled one adds an empty id.
        while (p < all.size()) { size_t q = all.find(',', p); if (q == std::string::npos) q = all.size(); ids.push_back(all.substr(p, q - p)); p = q + 1; }
        testing::StoreOwnedUpgrades(headless, car_id, ids);
    }
    // Only the presence of FLAT counts, so FLAT=0 also picks the flat ground.
    if (std::getenv("FLAT")) testing::BuildFlatGround(-10, 2000); else testing::BuildMeadowGround(14, false);
    CarController* car = testing::InstantiateCar(car_id, {5.0f, 1.5f, 0.0f});
    ASSERT_NE(car, nullptr);
    car->SetCamera(&testing::CreateFollowCamera(headless, false));
    InputController::Horizontal = 1.0f;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        headless.StepFrames(1);
        // 15 frames are a quarter of a second, which makes 120 lines; t=0.00 is printed after the
        // first step.
        if (frame % 15 == 0) {
            // In the output w0 and w1 are 1 for a wheel on the ground, the reverse of air.
            auto* b = car->Body();
            printf("t=%.2f x=%.2f y=%.2f rot=%.1f v=%.2f vx=%.2f air=%d w0=%d w1=%d js=%.1f tr=%.2f d=%d\n", frame / 60.0, b->Position().x, b->Position().y,
                   std::remainder(b->Rotation(), 360.0f), b->Speed(), b->Velocity().x, car->IsInTheAir(),
                   !car->WheelsControllers()[0]->IsInTheAir(), !car->WheelsControllers()[1]->IsInTheAir(),
                   car->WheelsJoints()[0]->JointSpeed(), car->WheelsJoints()[0]->JointTranslation(), car->Distance());
        }
    }
}
}  // namespace rr
