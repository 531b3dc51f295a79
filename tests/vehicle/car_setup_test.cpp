/*
 * Checks how a car turns the upgrades owned in the inventory into fitted parts: which variant of a
 * kind is active, and how the joints, wheels, dust emitters, driven axles and tank follow from it.
 * Set-up runs in the first stepped frame, or again through Init(), so tests step once after
 * MakeCar() before they read the installed parts. The number at the end of an id is the variant's
 * place in its ladder, and 0 is the base variant, fitted without being owned. The last two tests
 * cover a refit after a purchase and the calls used in the garage and during a session.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "car_fixture.h"
#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/distance_joint_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/wheel_joint_2d.h"
#include "platform/render/particle_emitter.h"
#include "progression/inventory_service.h"
#include "session/gameplay_controller.h"
#include "vehicle/breaks_upgrade_controller.h"
#include "vehicle/car_controller.h"
#include "vehicle/engine_upgrade_controller.h"
#include "vehicle/fuel_upgrade_controller.h"
#include "vehicle/input_controller.h"
#include "vehicle/suspension_upgrade_controller.h"
#include "vehicle/transmission_upgrade_controller.h"
#include "vehicle/wheel_controller.h"
#include "vehicle/wheel_upgrade_controller.h"

namespace rr {
namespace {

using testing::CarFixture;

class CarSetUp : public CarFixture {};

// Gives one flag per variant in ladder order, so a single comparison catches both a part that was
// not switched on and a second one left on.
template <class Upgrade>
std::vector<bool> ActiveFlags(const std::vector<Upgrade*>& variants) {
    std::vector<bool> active;
    for (const Upgrade* variant : variants) active.push_back(variant->GetGameObject().ActiveSelf());
    return active;
}

TEST_F(CarSetUp, TheLastOwnedVariantIsInstalledAndTheOthersAreSwitchedOff) {
    // Variant 2 is left out on purpose: taking the first owned one would give 1, and going by the
    // number owned would give 2, so only the last owned gives 3.
    CarController* car = MakeCar({"TestCar_Suspension_1", "TestCar_Suspension_3"});
    ASSERT_NE(car, nullptr);
    Headless().StepFrames(1);
    ASSERT_NE(car->CurrentSuspension(), nullptr);
    EXPECT_EQ(car->CurrentSuspension()->Id(), "TestCar_Suspension_3");
    EXPECT_EQ(ActiveFlags(car->SuspensionUpgrades()), (std::vector<bool>{false, false, false, true}));

    // The installed springs are wired per axle: anchor height, frequency, damping, along the body's up axis.
    const platform::WheelJoint2D& rear = *car->WheelsJoints()[0];
    const platform::WheelJoint2D& front = *car->WheelsJoints()[1];
    EXPECT_FLOAT_EQ(rear.Anchor().x, -0.8f);
    EXPECT_FLOAT_EQ(rear.Anchor().y, -0.65f);
    EXPECT_FLOAT_EQ(front.Anchor().y, -0.66f);
    EXPECT_FLOAT_EQ(rear.Suspension().Frequency, 7.0f);
    EXPECT_FLOAT_EQ(front.Suspension().Frequency, 7.5f);
    EXPECT_FLOAT_EQ(front.Suspension().DampingRatio, 0.7f);
    EXPECT_FLOAT_EQ(front.Suspension().Angle, 90.0f);
}

TEST_F(CarSetUp, WithNothingOwnedTheBaseVariantOfEveryKindIsInstalled) {
    CarController* car = MakeCar();
    ASSERT_NE(car, nullptr);
    Headless().StepFrames(1);
    // The six kinds share BaseUpgradeController, so one loop can check them all.
    const std::pair<const BaseUpgradeController*, std::string> installed[] = {
        {car->CurrentEngine(), "TestCar_Engine_0"},         {car->CurrentTransmission(), "TestCar_Transmission_0"},
        {car->CurrentSuspension(), "TestCar_Suspension_0"}, {car->CurrentWheels(), "TestCar_Wheels_0"},
        {car->CurrentBreaks(), "TestCar_Breaks_0"},         {car->CurrentFuel(), "TestCar_Fuel_0"},
    };
    for (const auto& [upgrade, id] : installed) {
        // Stops the test on a missing part, because the next lines dereference the pointer.
        ASSERT_NE(upgrade, nullptr) << id;
        EXPECT_EQ(upgrade->Id(), id);
        EXPECT_TRUE(upgrade->GetGameObject().ActiveSelf()) << id;
    }
    EXPECT_EQ(ActiveFlags(car->EngineUpgrades()), (std::vector<bool>{true, false, false}));
}

TEST_F(CarSetUp, TheTachometerScaleComesFromTheBaseEngineWhicheverIsInstalled) {
    CarController* car = MakeCar({"TestCar_Engine_2"});
    ASSERT_NE(car, nullptr);
    EXPECT_FLOAT_EQ(car->TachometerMultiplier(), 1.0f);  // until set-up
    Headless().StepFrames(1);
    EXPECT_EQ(car->CurrentEngine()->Id(), "TestCar_Engine_2");
    // The frame tests find the same 500 / 300 with the base engine fitted, so changing the engine
    // leaves the scale alone.
    EXPECT_FLOAT_EQ(car->TachometerMultiplier(), 500.0f / 300.0f);
    // Forward is the negative direction. One turn a minute is 6 degrees a second, so -3000 is 500
    // rpm forward and 360 is 60 rpm in reverse.
    EXPECT_FLOAT_EQ(car->CurrentEngine()->AngleMaxSpeedForward(), -3000.0f);
    EXPECT_FLOAT_EQ(car->CurrentEngine()->AngleMaxSpeedReverse(), 360.0f);
}

TEST_F(CarSetUp, TheInstalledWheelSetIsConnectedAxleByAxleWithItsDust) {
    CarController* car = MakeCar({"TestCar_Wheels_1"});
    ASSERT_NE(car, nullptr);
    Headless().StepFrames(1);
    WheelUpgradeController* wheels = car->CurrentWheels();
    ASSERT_NE(wheels, nullptr);
    EXPECT_EQ(wheels->Id(), "TestCar_Wheels_1");
    EXPECT_FALSE(car->WheelsUpgrades()[0]->GetGameObject().ActiveSelf());
    ASSERT_EQ(car->WheelsControllers().size(), 2u);
    for (int axle = 0; axle < 2; ++axle) {
        platform::Rigidbody2D* wheel = wheels->GetWheelByIndex(axle);
        // Joint, wheel body and wheel controller are matched by axle index alone, so the three
        // lists must keep the same order.
        EXPECT_EQ(car->WheelsJoints()[static_cast<std::size_t>(axle)]->ConnectedBody(), wheel) << axle;
        EXPECT_EQ(car->WheelsControllers()[static_cast<std::size_t>(axle)], wheel->GetComponent<WheelController>());
        EXPECT_NEAR(car->WheelsControllers()[static_cast<std::size_t>(axle)]->Radius(), 0.4f, 1e-6f);
    }
    // Dust emitter i follows wheel i to its contact point.
    Headless().StepFrames(20);
    const platform::Vector2 wheelCentre = wheels->GetWheelByIndex(1)->Position();
    const platform::Vector3 dust = car->WheelsParticles()[1]->GetTransform().Position();
    EXPECT_NEAR(dust.x, wheelCentre.x, 0.05f);
    // On flat ground the contact point is one radius, 0.4, straight below the wheel's centre: x
    // agrees and y differs by 0.4.
    EXPECT_NEAR(dust.y, wheelCentre.y - 0.4f, 0.05f);
}

TEST_F(CarSetUp, ATransmissionDrivesOnlyTheAxlesItGivesTorque) {
    struct Case { std::vector<std::string> owned; std::size_t driven; };
    for (const Case& c : {Case{{}, 1}, Case{{"TestCar_Transmission_1"}, 2}, Case{{"TestCar_Transmission_2"}, 1}}) {
        // MakeCar() destroys the previous engine, so a car pointer is good for one turn of this
        // loop only.
        CarController* car = MakeCar(c.owned);
        ASSERT_NE(car, nullptr);
        Headless().StepFrames(1);
        ASSERT_EQ(car->ActiveWheelsJoints().size(), c.driven) << car->CurrentTransmission()->Id();
        // The rear axle, index 0, is driven in all three cases, so it comes first whether one axle
        // or two are driven.
        EXPECT_EQ(car->ActiveWheelsJoints()[0], car->WheelsJoints()[0]);
    }
}

TEST_F(CarSetUp, TheFirstActiveFrameReportsAFullTankThenItsSize) {
    CarController* car = MakeCar({"TestCar_Fuel_1"});
    ASSERT_NE(car, nullptr);
    std::vector<std::pair<std::string, float>> reports;
    // Both handlers are attached before the first step, since set-up sends its reports during that
    // frame.
    car->OnFuelChanged.Subscribe([&](float v) { reports.emplace_back("fuel", v); });
    car->OnMaxFuelChanged.Subscribe([&](float v) { reports.emplace_back("max", v); });
    Headless().StepFrames(1);
    // The state is still Menu, so no fuel burns in this frame and no third report follows.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], std::make_pair(std::string("fuel"), 20.0f));
    EXPECT_EQ(reports[1], std::make_pair(std::string("max"), 20.0f));
    EXPECT_FLOAT_EQ(car->Rpm(), 600.0f);
}

TEST_F(CarSetUp, ARepeatedSetUpAfterAPurchaseRefitsThePartsAndTheDrivenAxles) {
    CarController* car = MakeCar();
    ASSERT_NE(car, nullptr);
    Headless().StepFrames(1);
    ASSERT_EQ(car->ActiveWheelsJoints().size(), 1u);
    // Kept so that the test can show later that the rear joint has let go of the old wheel.
    platform::Rigidbody2D* oldRear = car->CurrentWheels()->GetWheelByIndex(0);

    // The garage's purchase: the inventory now owns a four-wheel-drive transmission and the second wheel set.
    platform::Engine::Current().Destroy(InventoryService::Instance().GetGameObject());
    Headless().StepFrames(1);
    // The order matters: the old inventory object is destroyed, a frame passes, and then the new
    // upgrades are stored, so that Init() fits these and not the ones loaded before.
    testing::StoreOwnedUpgrades(Headless(), "TestCar", {"TestCar_Transmission_1", "TestCar_Wheels_1"});
    int fuelReports = 0;
    // Attached after the last step, so the count covers Init() alone.
    car->OnFuelChanged.Subscribe([&](float) { ++fuelReports; });
    car->Init();
    EXPECT_EQ(car->CurrentTransmission()->Id(), "TestCar_Transmission_1");
    EXPECT_EQ(car->ActiveWheelsJoints().size(), 2u);
    EXPECT_EQ(car->CurrentWheels()->Id(), "TestCar_Wheels_1");
    EXPECT_NE(car->WheelsJoints()[0]->ConnectedBody(), oldRear);
    EXPECT_EQ(car->WheelsJoints()[0]->ConnectedBody(), car->CurrentWheels()->GetWheelByIndex(0));
    // A refit replaces the controllers of the old wheels. Adding to the list would give 4 here.
    EXPECT_EQ(car->WheelsControllers().size(), 2u);
    EXPECT_EQ(fuelReports, 1);

    // And it still drives: both axles pull now.
    GameplayController::State = GameplayState::Play;
    InputController::Horizontal = 1.0f;
    Headless().StepFrames(1);
    // The product is 50, on the front joint that the base transmission left undriven.
    EXPECT_FLOAT_EQ(car->WheelsJoints()[1]->Motor().MaxMotorTorque, 100.0f * 1.0f * 0.5f * 1.0f);
}

TEST_F(CarSetUp, GarageAndSessionOperations) {
    CarController* car = MakeCar({"TestCar_Fuel_1"});
    ASSERT_NE(car, nullptr);
    Headless().StepFrames(1);

    car->SetParticlesColor(platform::Color::FromHex("#c8a877"));
    for (const platform::ParticleEmitter* dust : car->WheelsParticles()) {
        EXPECT_EQ(dust->StartColor(), platform::Color::FromHex("#c8a877"));
    }

    car->SetFuelLevel(3.0f);
    car->RestoreFuel();
    // The level returns to the size of the fitted tank, 20 for TestCar_Fuel_1, and not to the base
    // tank's 10.
    EXPECT_FLOAT_EQ(car->FuelLevel(), 20.0f);

    car->SetScale(0.5f);
    EXPECT_FLOAT_EQ(car->GetTransform().LocalScale().y, 0.5f);
    car->SetScale(2.0f);  // each call multiplies the droop limits by old scale × new scale: 0.7 × (1 × 0.5) × (0.5 × 2)
    // 0.7 × 0.5 × 1 = 0.35. The limits depend on the sequence of calls and not just on the last
    // scale: going from 1 straight to 2 would give 0.7 × (1 × 2) = 1.4.
    EXPECT_NEAR(car->GetGameObject().GetComponents<platform::DistanceJoint2D>()[0]->Distance(), 0.35f, 1e-5f);

    car->SetGarageMode();
    EXPECT_FALSE(car->GetGameObject().FindChild("Driver")->ActiveSelf());
    EXPECT_FALSE(car->ExhaustParticles()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(car->WheelsParticles()[0]->GetGameObject().ActiveSelf());

    int reports = 0;
    car->OnCarUpsideDown.Subscribe([&] { ++reports; });
    car->SetUpsideDown();
    EXPECT_EQ(reports, 1);
    // Finish() comes last because it switches the whole car object off.
    car->Finish();
    EXPECT_FALSE(car->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace rr
