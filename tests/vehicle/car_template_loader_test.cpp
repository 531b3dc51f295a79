/*
 * Follows a car from its JSON template to a built CarController. The shipped templates are
 * validated as a set, built through their catalogue records and checked for a separate engine
 * sound, and the Jeep is inspected part by part. Edited copies of TestCar then show that a broken
 * template gives nullptr and a log entry naming the member. A headless engine is created first in
 * each test, because resources and objects come from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <functional>
#include <string>
#include <vector>

#include "car_test_world.h"
#include "platform/log/log_capture.h"
#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/storage/temporary_directory.h"
#include "progression/cars_settings.h"
#include "test_car.h"
#include "vehicle/car_cap_controller.h"
#include "vehicle/car_controller.h"
#include "vehicle/car_template_loader.h"
#include "vehicle/car_template_reader.h"
#include "vehicle/car_template_validation.h"
#include "vehicle/engine_upgrade_controller.h"
#include "vehicle/wheel_controller.h"
#include "vehicle/wheel_upgrade_controller.h"

namespace rr {
namespace {

TEST(CarTemplates, EveryCatalogueCarHasATemplateWithExactlyItsUpgradeLadders) {
    testing::HeadlessEngine headless(testing::LogicOnly());
    std::vector<std::string> problems;
    EXPECT_TRUE(ValidateCarTemplates(problems));
    // Each problem becomes a failure of its own, so one run lists every bad template instead of
    // stopping at the first.
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

TEST(CarTemplates, EveryCatalogueCarBuildsThroughItsCatalogueRecord) {
    testing::HeadlessEngine headless(testing::LogicOnly());
    // Registered by hand, because these cars come from their catalogue records and not through
    // testing::InstantiateCar(), which registers the loader itself.
    RegisterCarTemplateLoader(headless.Engine().GetResources());
    const CarsSettings* catalogue = CarsSettings::Instance();
    ASSERT_NE(catalogue, nullptr);
    // The loop below would pass without a word if a car dropped out of the catalogue, so the
    // number is fixed here.
    ASSERT_EQ(catalogue->CarsInfos.size(), 10u);
    for (const CarInfo& info : catalogue->CarsInfos) {
        CarController* car = info.InstantiateCar();
        ASSERT_NE(car, nullptr) << info.Id;
        EXPECT_EQ(car->Id, info.Id);
        EXPECT_EQ(car->GetGameObject().Name(), info.Id);
        // There is one joint per axle, so six wheels on three axles give 3.
        EXPECT_EQ(car->WheelsJoints().size(), info.Id == "Rover" ? 3u : 2u) << info.Id << ": the Rover has six wheels";
        for (const EngineUpgradeController* engine : car->EngineUpgrades()) {
            // 700 rpm is 4200 degrees a second, or 84 degrees in a 0.02 s step, just under a
            // quarter turn.
            EXPECT_LE(engine->MaxWheelRPM, 700.0f) << engine->Id();  // the wheel-spin cap of one physics step
        }
    }
}

TEST(CarTemplates, EveryShippedCarSoundsAnEngineOfItsOwn) {
    // Each car has its own synthesised engine loop; two cars sharing one would sound alike.
    testing::HeadlessEngine headless(testing::LogicOnly());
    std::set<std::string> sounds;
    for (const CarInfo& info : CarsSettings::Instance()->CarsInfos) {
        const auto json =
            headless.Engine().GetResources().LoadJson(std::string(CarInfo::kTemplateFolder) + info.Id);
        ASSERT_TRUE(json) << info.Id;
        // The template is only read as data here. No car has to be built to learn its sound.
        const std::optional<CarTemplate> car = ReadCarTemplate(*json, info.Id);
        ASSERT_TRUE(car) << info.Id;
        // EngineSound is a path below the assets folder without its extension, so .ogg is added
        // before looking for the file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(RR_ASSETS_DIR) /
                                                     (car->EngineSound + ".ogg")))
            << info.Id << ": " << car->EngineSound;
        // insert() returns false in second for a value already in the set, so the failure names
        // the later of the two cars that share a sound.
        EXPECT_TRUE(sounds.insert(car->EngineSound).second) << info.Id << " shares " << car->EngineSound;
    }
    EXPECT_EQ(sounds.size(), CarsSettings::Instance()->CarsInfos.size());
}

TEST(CarTemplates, AJeepIsBuiltFromItsPartsAndLayout) {
    testing::HeadlessEngine headless(testing::LogicOnly());
    CarController* car = testing::InstantiateCar("Jeep", {});
    ASSERT_NE(car, nullptr);
    platform::GameObject& root = car->GetGameObject();
    ASSERT_NE(root.GetComponent<platform::Rigidbody2D>(), nullptr);
    EXPECT_FLOAT_EQ(root.GetComponent<platform::Rigidbody2D>()->Mass(), 150.0f);
    EXPECT_EQ(root.GetComponent<platform::PolygonCollider2D>()->Points().size(), 6u);

    platform::GameObject* cap = root.FindChild("Cap");
    ASSERT_NE(cap, nullptr);
    EXPECT_TRUE(cap->GetComponent<platform::BoxCollider2D>()->IsTrigger());
    EXPECT_NE(cap->GetComponent<CarCapController>(), nullptr);

    platform::GameObject* driver = root.FindChild("Driver");
    ASSERT_NE(driver, nullptr);
    EXPECT_LT(driver->GetComponent<platform::SpriteRenderer>()->SortingOrder(),
              root.GetComponent<platform::SpriteRenderer>()->SortingOrder());  // seen through the windows

    ASSERT_EQ(car->WheelsParticles().size(), 2u);
    EXPECT_EQ(car->WheelsParticles()[0]->Axis(), platform::EmissionAxis::Forward);
    ASSERT_NE(car->ExhaustParticles(), nullptr);

    ASSERT_EQ(car->WheelsUpgrades().size(), 4u);
    for (const WheelUpgradeController* set : car->WheelsUpgrades()) {
        // One wheel object for each of the Jeep's two axles, in every set.
        ASSERT_EQ(set->Wheels.size(), 2u);
        for (const platform::GameObject* wheel : set->Wheels) {
            const float radius = wheel->GetComponent<platform::CircleCollider2D>()->Radius();
            // The picture is as wide as the collider's diameter, so a wheel is drawn touching the
            // ground where the physics has it touch: a radius of 0.4 needs a size of 0.8.
            EXPECT_FLOAT_EQ(wheel->GetComponent<platform::SpriteRenderer>()->Size().x, 2.0f * radius);
            EXPECT_FLOAT_EQ(wheel->GetComponent<platform::Rigidbody2D>()->Mass(), set->WheelMass);
            EXPECT_NE(wheel->GetComponent<WheelController>(), nullptr);
        }
    }
}

TEST(CarTemplates, ABrokenTemplateDoesNotLoadAndTheLogNamesTheMember) {
    testing::HeadlessEngine headless(testing::LogicOnly());
    platform::TemporaryDirectory folder("rr-vehicle");
    // member is the text the log has to contain, and edit makes the change to TestCar's JSON that
    // should stop it loading.
    struct Case { const char* member; std::function<void(platform::Json&)> edit; };
    const Case cases[] = {
        {"Id", [](platform::Json& j) { j["Id"] = "Other"; }},
        {"CollisionPolygon", [](platform::Json& j) { j["Body"].erase("CollisionPolygon"); }},
        {"MaxTorque", [](platform::Json& j) { j["Engine"][0]["MaxTorque"] = "strong"; }},
        {"TorqueDistribution", [](platform::Json& j) { j["Transmission"][1]["TorqueDistribution"] = {0, 0}; }},
        {"SuspensionItems", [](platform::Json& j) { j["Suspension"][2]["SuspensionItems"].erase(1); }},
        {"Wheels[0].Wheels", [](platform::Json& j) { j["Wheels"][0]["Wheels"].erase(1); }},
        {"Engine", [](platform::Json& j) { for (int i = 0; i < 4; ++i) j["Engine"].push_back(j["Engine"][0]); }},
        {"Fuel", [](platform::Json& j) { j["Fuel"] = platform::Json::array(); }},
        {"Axles", [](platform::Json& j) { j["Axles"] = platform::Json::array(); }},
    };
    // The edits cover a wrong id, a missing member, a wrong type, lists with too few entries for
    // the two axles, torque shares that are all zero, and empty lists. The Engine case adds four
    // copies of the first entry, turning three engines into seven.
    for (const Case& c : cases) {
        // A new capture for each case, so that a name logged by an earlier case cannot satisfy
        // this one.
        platform::LogCapture log;
        EXPECT_EQ(testing::InstantiateTestCar(folder.Path(), {}, c.edit), nullptr) << c.member;
        EXPECT_TRUE(log.Contains("TestCar.json")) << c.member;
        EXPECT_TRUE(log.Contains(c.member)) << c.member;
    }

    platform::LogCapture log;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // loader opens the file. This text fails in parsing, before any member can be checked.
    std::ofstream(folder.Path() / "TestCar.json") << "{ not json";
    EXPECT_EQ(LoadCarTemplate(folder.Path() / "TestCar.json"), nullptr);
    EXPECT_TRUE(log.Contains("is not JSON"));
}

}  // namespace
}  // namespace rr
