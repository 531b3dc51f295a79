/*
 * Checks the car, level and upgrade catalogues, both as shipped and as broken on purpose. Tests on
 * the first fixture run against the real content in a headless engine and compare lookups,
 * ladders, texts, cups and fitted parts with fixed expectations; the cup and part tests also go
 * through the inventory service, whose records the catalogue entries read. Tests on the second
 * fixture write their own JSON files, start an engine on that directory and then look at what the
 * settings singletons keep, what they log and what the validator lists. Files a test needs at
 * first access therefore have to be written before that access, and log captures are opened before
 * the call they observe.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/localization/localization.h"
#include "platform/log/log_capture.h"
#include "platform/loop/engine.h"
#include "platform/resources/resources.h"
#include "progression/car_info.h"
#include "progression/cars_settings.h"
#include "progression/inventory_service.h"
#include "progression/level_settings.h"
#include "progression/upgrade_settings.h"
#include "progression/validate_catalogue.h"
#include "progression_fixture.h"
#include "support/headless_engine.h"

namespace rr {

namespace {

// Runs each test on the shipped content, with the media option switched off. The singletons are
// reached through static accessors, so the engine set up by the base fixture must be running
// before a helper here is called.
class Catalogue : public testing::EngineTest {
protected:
    testing::HeadlessOptions Options() const override {
        testing::HeadlessOptions options;
        options.media = false;
        return options;
    }
    // The id has to be in the catalogue: the lookup result is dereferenced without a check, so an
    // unknown id would crash the test instead of failing it. Tests that expect a missing id call
    // the lookup directly.
    const CarInfo& Car(std::string_view id) const { return *CarsSettings::Instance()->GetCarInfoById(id); }
    const LevelInfo& Level(std::string_view id) const { return *LevelSettings::Instance()->GetLevelInfoById(id); }
};

// A component a car template carries in these tests.
class TestCarController final : public platform::Component {};

// An id matches only as a whole and with the same case. The loop runs every string through both
// catalogues, which also shows that a car id is not found among the levels and the reverse.
TEST_F(Catalogue, LookupsMatchIdsExactly) {
    ASSERT_NE(CarsSettings::Instance(), nullptr);
    EXPECT_EQ(CarsSettings::Instance(), CarsSettings::Instance()) << "loaded once";
    struct Case {
        const char* id;
        bool car;
        bool level;
    };
    // The near misses differ from a real id in one way each: "jeep" in case, "Jeep " by a trailing
    // space, and "Level_Meadow" by being the scene name of the level whose id is "Meadow". The
    // empty id finds nothing in either catalogue.
    for (const Case c : {Case{"Jeep", true, false}, Case{"jeep", false, false}, Case{"Jeep ", false, false},
                         Case{"Meadow", false, true}, Case{"", false, false}, Case{"Level_Meadow", false, false}}) {
        const CarInfo* car = CarsSettings::Instance()->GetCarInfoById(c.id);
        const LevelInfo* level = LevelSettings::Instance()->GetLevelInfoById(c.id);
        EXPECT_EQ(car != nullptr, c.car) << c.id;
        EXPECT_EQ(level != nullptr, c.level) << c.id;
        if (car != nullptr) {
            EXPECT_EQ(car->Id, c.id);
        }
        if (level != nullptr) {
            EXPECT_EQ(level->Id, c.id);
        }
    }
}

// Covers the ways to reach a car's upgrades: the flat list, a ladder by category, a ladder by
// controller type, and a single step by id.
TEST_F(Catalogue, LaddersByCategoryAndInBuyingOrder) {
    const CarInfo& jeep = Car("Jeep");
    const std::vector<UpgradeInfo> all = jeep.AllUpgrades();
    std::vector<std::string> expected;
    // The flat list is the six ladders joined in this order, each in its own step order. Engine
    // steps therefore come first and fuel steps last, which the checks on the front and back ids
    // confirm.
    for (const auto* ladder : {&jeep.EngineUpgradesInfo, &jeep.TransmissionUpgradesInfo, &jeep.SuspensionUpgradesInfo,
                               &jeep.WheelsUpgradesInfo, &jeep.BreaksUpgradesInfo, &jeep.FuelUpgradesInfo}) {
        for (const UpgradeInfo& step : *ladder) expected.push_back(step.Id);
    }
    ASSERT_EQ(all.size(), expected.size());
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].Id, expected[i]) << i;
    EXPECT_EQ(all.front().Id, "Jeep_Engine_0");
    EXPECT_EQ(all.back().Id, "Jeep_Fuel_" + std::to_string(jeep.FuelUpgradesInfo.size() - 1));

    // A null ladder means that the category has none. The last case casts 9, which matches none of
    // the listed categories, and expects null as well, so callers have to check the result when
    // the category is not known to be valid.
    struct Case {
        UpgradeType type;
        const std::vector<UpgradeInfo>* ladder;
    };
    for (const Case c : {Case{UpgradeType::Engine, &jeep.EngineUpgradesInfo},
                         Case{UpgradeType::Transmission, &jeep.TransmissionUpgradesInfo},
                         Case{UpgradeType::Suspension, &jeep.SuspensionUpgradesInfo},
                         Case{UpgradeType::Wheels, &jeep.WheelsUpgradesInfo},
                         Case{UpgradeType::Fuel, &jeep.FuelUpgradesInfo},
                         Case{UpgradeType::Breaks, &jeep.BreaksUpgradesInfo}, Case{UpgradeType::None, nullptr},
                         Case{static_cast<UpgradeType>(9), nullptr}}) {
        // Addresses are compared, not contents: the getter must hand out the car's own vector. A
        // getter that returned a pointer to a copy would fail here even with equal steps.
        EXPECT_EQ(jeep.GetUpgradeForType(c.type), c.ladder) << static_cast<int>(c.type);
    }
    // The template form picks the ladder from the controller class. A component class that belongs
    // to no category, such as the test controller, gives null.
    EXPECT_EQ(jeep.GetUpgradeForType<EngineUpgradeController>(), &jeep.EngineUpgradesInfo);
    EXPECT_EQ(jeep.GetUpgradeForType<FuelUpgradeController>(), &jeep.FuelUpgradesInfo);
    EXPECT_EQ(jeep.GetUpgradeForType<TestCarController>(), nullptr);

    // The search covers this car's ladders only. "Buggy_Breaks_1" follows the naming of another
    // car's step, yet asking the Jeep for it gives null.
    EXPECT_EQ(jeep.GetUpgradeById("Jeep_Breaks_1"), &jeep.BreaksUpgradesInfo[1]);
    EXPECT_EQ(jeep.GetUpgradeById("Buggy_Breaks_1"), nullptr);
}

// The same catalogue objects give new texts after a language switch, so names are looked up at
// each call and not stored at load. The first block relies on English being the language at start.
TEST_F(Catalogue, TextsFollowTheCurrentLanguage) {
    platform::Localization& localization = Headless().Engine().GetLocalization();
    const UpgradeSettings& upgrades = *UpgradeSettings::Instance();
    EXPECT_EQ(Car("Jeep").LocalizedName(), "Jeep");
    EXPECT_EQ(Level("Moon").GetLocalizedName(), "Moon");
    // The shown title comes from the localised text, not from the category name, which is why
    // Breaks is displayed as "Brakes".
    EXPECT_EQ(upgrades.GetUpgradeTitle(UpgradeType::Breaks), "Brakes");
    EXPECT_EQ(upgrades.GetUpgradeDescription(UpgradeType::Fuel), "A bigger tank takes you farther.");
    // A category without an entry gives an empty title, not an error or a null.
    EXPECT_EQ(upgrades.GetUpgradeTitle(UpgradeType::None), "");
    // This has to succeed before going on, since the checks below would otherwise compare Russian
    // texts with English ones.
    ASSERT_TRUE(localization.SetLanguage("ru"));
    EXPECT_EQ(Car("Truck").LocalizedName(), "Грузовик");
    EXPECT_EQ(Level("Moon").GetLocalizedName(), "Луна");
    EXPECT_EQ(upgrades.GetUpgradeTitle(UpgradeType::Engine), "Двигатель");
}

// Cup thresholds are inclusive. With bronze at 150, a distance of 149 gives cup 0 and 150 gives
// cup 1; likewise 799 is still silver and 800 is gold. Cups are cumulative, so reaching gold
// leaves bronze and silver reached too.
TEST_F(Catalogue, CupsFollowTheBestDistanceReadAfresh) {
    const LevelInfo& meadow = Level("Meadow");  // cups at 150, 400 and 800 m
    LevelProgress& progress = *InventoryService::Instance().GetLevelProgress("Meadow");
    struct Case {
        int reached;
        int cup;
        bool bronze, silver, gold;
    };
    for (const Case c : {Case{0, 0, false, false, false}, Case{149, 0, false, false, false},
                         Case{150, 1, true, false, false}, Case{399, 1, true, false, false},
                         Case{400, 2, true, true, false}, Case{799, 2, true, true, false},
                         Case{800, 3, true, true, true}, Case{5000, 3, true, true, true}}) {
        // The distance is written straight into the service's record, with no sync or reload in
        // between. The level must read that record on every query, because a value cached at the
        // first pass would stay 0.
        progress.ReachedDistance = c.reached;
        EXPECT_EQ(meadow.ReachedDistance(), c.reached);
        EXPECT_EQ(meadow.ReachedCup(), c.cup) << c.reached;
        EXPECT_EQ(meadow.IsBronzeReached(), c.bronze) << c.reached;
        EXPECT_EQ(meadow.IsSilverReached(), c.silver) << c.reached;
        EXPECT_EQ(meadow.IsGoldReached(), c.gold) << c.reached;
    }
}

// Reading the distance of a level without a record is not free of side effects: it adds a closed
// record with distance 0 to the inventory. The sync has to come before the stored text is searched
// for it.
TEST_F(Catalogue, AQueryOnALevelNeverPlayedMakesItsRecord) {
    EXPECT_EQ(Level("Forest").ReachedDistance(), 0);
    EXPECT_EQ(Level("Forest").ReachedCup(), 0);
    InventoryService::Instance().Sync();
    EXPECT_NE(testing::StoredInventory().find(R"({"Id":"Forest","State":0,"ReachedDistance":0})"), std::string::npos);
}

TEST_F(Catalogue, TheFittedPartIsTheLastOwnedStepOfItsLadder) {
    // Stored: engine steps 0 and 2 owned with a gap, a stored Installed suspension step, no
    // transmission entries at all (completed at load: the free stock step is owned).
    testing::StoreInventory(
        R"({"CarConfigs":[{"Id":"Jeep","State":1,"EngineConfigs":[{"Id":"Jeep_Engine_0","State":1},)"
        R"({"Id":"Jeep_Engine_1","State":0},{"Id":"Jeep_Engine_2","State":1},{"Id":"Jeep_Engine_3","State":0}],)"
        R"("SuspensionConfigs":[{"Id":"Jeep_Suspension_0","State":1},{"Id":"Jeep_Suspension_1","State":2}],)"
        R"("WheelsConfigs":[{"Id":"Jeep_Wheels_0","State":1}]}]})");
    // The stored text above is put in place before this body asks for any car's fitted part, so
    // the queries below are answered from it.
    const CarInfo& jeep = Car("Jeep");
    struct Case {
        UpgradeType type;
        const char* fitted;  // nullptr: none
    };
    // The search is for the highest owned step, not for the end of an unbroken run: engine step 1
    // is closed, but step 2 is owned and wins, while step 3 is closed and ignored. State 2 counts
    // as owned just like state 1, so suspension step 1 is chosen over step 0.
    for (const Case c : {Case{UpgradeType::Engine, "Jeep_Engine_2"}, Case{UpgradeType::Suspension, "Jeep_Suspension_1"},
                         Case{UpgradeType::Wheels, "Jeep_Wheels_0"}, Case{UpgradeType::Transmission, "Jeep_Transmission_0"},
                         Case{UpgradeType::None, nullptr}}) {
        const UpgradeInfo* fitted = jeep.GetInstalledUpgradeForType(c.type);
        if (c.fitted == nullptr) {
            EXPECT_EQ(fitted, nullptr) << static_cast<int>(c.type);
        } else {
            // Stops the test here on null, since the next line dereferences the pointer.
            ASSERT_NE(fitted, nullptr) << c.fitted;
            EXPECT_EQ(fitted->Id, c.fitted);
        }
    }
    // A car never asked about: only the free stock parts are owned.
    EXPECT_EQ(Car("Rally").GetInstalledUpgradeForType(UpgradeType::Fuel)->Id, "Rally_Fuel_0");
}

// A missing template is reported as an error naming both the path and the car, and the caller gets
// null. The path is "Objects/Cars/" followed by the car id.
TEST_F(Catalogue, ACarWithoutATemplateIsNotBuilt) {
    const platform::LogCapture log;
    EXPECT_EQ(Car("Jeep").InstantiateCar<TestCarController>(), nullptr);
    EXPECT_TRUE(log.Contains("No car template at 'Objects/Cars/Jeep' for car 'Jeep'", platform::LogLevel::Error));
}

TEST_F(Catalogue, TheShippedContentPassesValidation) {
    std::vector<std::string> problems;
    // Passing no template check leaves templates out of the validation: the call succeeds on this
    // content although the Jeep has no template here, as the previous test shows.
    EXPECT_TRUE(ValidateCatalogue(problems));
    for (const std::string& problem : problems) ADD_FAILURE() << problem;

    // Without the car templates, each car is reported by its id.
    problems.clear();
    // The callback answers whether a car has a template. It refuses only "Truck", the third car,
    // so exactly one problem is expected and its index is 2.
    EXPECT_FALSE(ValidateCatalogue(problems, [](std::string_view id) { return id != "Truck"; }));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "Settings/Cars/CarsSettings.json: CarsInfos[2].Id: no car template 'Objects/Cars/Truck'");
}

// Pins the shipped content down to order, prices and distances. Changing a car, a level or a
// ladder in the settings files means changing the expectations here as well.
TEST_F(Catalogue, TheShippedCarsLevelsAndLaddersAreTheAgreedOnes) {
    const CarsSettings& cars = *CarsSettings::Instance();
    const std::vector<std::string> carIds = {"Jeep",       "Buggy",   "Truck", "Tractor",  "Rally",
                                             "DuneHopper", "Monster", "Rover", "Roadster", "Trophy"};
    ASSERT_EQ(cars.CarsInfos.size(), carIds.size());
    // Starting at -1 lets the first car cost 0 and still pass the strict comparison. From then on
    // each car must cost more than the one before it, so equal prices fail.
    int lastPrice = -1;
    for (std::size_t i = 0; i < carIds.size(); ++i) {
        const CarInfo& car = cars.CarsInfos[i];
        EXPECT_EQ(car.Id, carIds[i]);
        EXPECT_EQ(car.Currency.Id, "Coin");
        EXPECT_GT(car.Price, lastPrice) << car.Id;
        lastPrice = car.Price;
        for (const UpgradeType type : kUpgradeLadderOrder) {
            const std::vector<UpgradeInfo>& ladder = *car.GetUpgradeForType(type);
            EXPECT_GE(ladder.size(), 3u) << car.Id << ToString(type);
            EXPECT_LE(ladder.size(), 6u) << car.Id << ToString(type);
            // Restarted for each ladder, for the same reason: the stock step costs 0, and every
            // later step must cost more than the previous one.
            int lastStep = -1;
            for (std::size_t n = 0; n < ladder.size(); ++n) {
                // Step ids follow from the car id, the category name and the position counted from
                // 0, for example "Jeep_Engine_0". A step inserted in the middle therefore shifts
                // the expected ids of those after it.
                EXPECT_EQ(ladder[n].Id, car.Id + "_" + std::string(ToString(type)) + "_" + std::to_string(n));
                EXPECT_GT(ladder[n].Price, lastStep) << ladder[n].Id;
                lastStep = ladder[n].Price;
            }
            EXPECT_EQ(ladder.front().Price, 0) << car.Id;
        }
    }
    EXPECT_EQ(cars.CarsInfos.front().Price, 0) << "the first car is free";

    // This local type hides the fixture's helper of the same name for the rest of the test, so
    // levels are read from the catalogue's vector below.
    struct Level {
        const char* id;
        const char* scene;
        int bronze, silver, gold;
    };
    const Level levels[] = {{"Meadow", "Level_Meadow", 150, 400, 800},   {"Desert", "Level_Desert", 200, 500, 1000},
                            {"Mountain", "Level_Mountain", 250, 550, 1100}, {"Forest", "Level_Forest", 250, 600, 1200},
                            {"Moon", "Level_Moon", 300, 700, 1400},        {"Beach", "Level_Beach", 300, 800, 1600},
                            {"Glacier", "Level_Glacier", 350, 900, 1800}, {"Canyon", "Level_Canyon", 400, 1000, 2000},
                            {"Mars", "Level_Mars", 450, 1100, 2200},       {"Volcano", "Level_Volcano", 500, 1250, 2500}};
    const LevelSettings& catalogue = *LevelSettings::Instance();
    ASSERT_EQ(catalogue.LevelsInfo.size(), std::size(levels));
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        const LevelInfo& level = catalogue.LevelsInfo[i];
        EXPECT_EQ(level.Id, levels[i].id);
        EXPECT_EQ(level.SceneName, levels[i].scene);
        EXPECT_EQ(level.BronzeCupDistance, levels[i].bronze) << level.Id;
        EXPECT_EQ(level.SilverCupDistance, levels[i].silver) << level.Id;
        EXPECT_EQ(level.GoldCupDistance, levels[i].gold) << level.Id;
        // Works in both directions: the first level must be free, and each later one must have a
        // price above 0.
        EXPECT_EQ(level.Price <= 0, i == 0) << level.Id;
        // A later level is a longer drive to gold.
        if (i > 0) {
            EXPECT_GT(level.GoldCupDistance, catalogue.LevelsInfo[i - 1].GoldCupDistance) << level.Id;
        }
    }
}

// Catalogues written by the tests themselves.
class CustomCatalogue : public ::testing::Test {
protected:
    // Builds one complete car record with two steps per ladder, priced 0 and 50. The price is
    // inserted as raw JSON text, so a test can pass "\"cheap\"" to get a string where an integer
    // belongs. The extra text must begin with a comma; it goes after the regular members, and when
    // it repeats one of them the later value is the one that is read, which is how tests spoil a
    // single member.
    static std::string CarJson(const std::string& id, const std::string& price, const std::string& extra = "") {
        std::string ladders;
        for (const char* kind : {"Engine", "Transmission", "Suspension", "Wheels", "Breaks", "Fuel"}) {
            ladders += std::string(",\"") + kind + "UpgradesInfo\":[{\"Id\":\"" + id + "_" + kind +
                       "_0\",\"Price\":0},{\"Id\":\"" + id + "_" + kind + "_1\",\"Price\":50}]";
        }
        return "{\"Id\":\"" + id + "\",\"Price\":" + price +
               ",\"RewardAdsValue\":10,\"Currency\":\"Coin\",\"NameLocalizationKey\":\"CarJeepName\","
               "\"DescriptionLocalizationKey\":\"CarJeepDescription\"" +
               ladders + extra + "}";
    }
    // Gold comes before bronze and silver in the argument list because it is the value most tests
    // vary. With the defaults of 100 and 200, a valid record needs a gold distance above 200.
    static std::string LevelJson(const std::string& id, int gold, int bronze = 100, int silver = 200) {
        return "{\"Id\":\"" + id +
               "\",\"LocalizationKey\":\"LevelMoonName\",\"Price\":0,\"Currency\":\"Coin\","
               "\"SceneName\":\"Level_" +
               id + "\",\"BronzeCupDistance\":" + std::to_string(bronze) +
               ",\"BronzeCupReward\":1,\"SilverCupDistance\":" + std::to_string(silver) +
               ",\"SilverCupReward\":2,\"GoldCupDistance\":" + std::to_string(gold) + ",\"GoldCupReward\":3}";
    }
    // Writes the three settings files in a form that passes validation without problems, so a test
    // can overwrite one of them and attribute what it sees to that change.
    void WriteGoodCatalogue() const {
        assets.Write("Settings/Cars/CarsSettings.json", "{\"CarsInfos\":[" + CarJson("Mk1", "0") + "]}");
        assets.Write("Settings/Levels/LevelSettings.json", "{\"LevelsInfo\":[" + LevelJson("Hill", 300) + "]}");
        std::string types;
        for (const char* kind : {"Engine", "Transmission", "Suspension", "Wheels", "Breaks", "Fuel"}) {
            types += std::string(types.empty() ? "" : ",") + "{\"UpgradeType\":\"" + kind +
                     "\",\"TitleKey\":\"UpgradeEngineTitle\",\"DescKey\":\"UpgradeEngineDescription\"}";
        }
        assets.Write("Settings/Cars/UpgradeSettings.json", "{\"UpgradeTypeInfos\":[" + types + "]}");
    }

    // Both directories belong to the fixture and so outlive the engines, which the tests create as
    // locals on top of these paths.
    testing::TestAssets assets;
    platform::TemporaryDirectory data{"rr-data"};
};

TEST_F(CustomCatalogue, AFailedLoadIsLoggedAndTriedAgainOnTheNextAccess) {
    {
        // The inner scope ends this engine before the second one below is started, which stands
        // for a restart of the app.
        testing::CustomEngine engine(assets.Root(), data.Path());
        const platform::LogCapture log;
        EXPECT_EQ(CarsSettings::Instance(), nullptr);
        EXPECT_TRUE(log.Contains("Catalogue file 'Settings/Cars/CarsSettings.json' is missing", platform::LogLevel::Error));

        // The text stops after a comma, with the array and the object left open, so it cannot be
        // parsed. The result is null again, as for the missing file.
        assets.Write("Settings/Cars/CarsSettings.json", "{\"CarsInfos\":[" + CarJson("Mk1", "0") + ",");
        EXPECT_EQ(CarsSettings::Instance(), nullptr);

        // The engine is still the same one: a failed attempt is not remembered, and the corrected
        // file is picked up by the next access.
        assets.Write("Settings/Cars/CarsSettings.json", "{\"CarsInfos\":[" + CarJson("Mk1", "0") + "]}");
        ASSERT_NE(CarsSettings::Instance(), nullptr);
        EXPECT_NE(CarsSettings::Instance()->GetCarInfoById("Mk1"), nullptr);
    }
    // A root loaded by an earlier run of the app is loaded afresh.
    assets.Write("Settings/Cars/CarsSettings.json", "{\"CarsInfos\":{}}");
    testing::CustomEngine engine(assets.Root(), data.Path());
    const platform::LogCapture log;
    // Null here proves two things: a value of the wrong kind fails the whole load, and the Mk1
    // catalogue loaded under the first engine is no longer handed out.
    EXPECT_EQ(CarsSettings::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("Settings/Cars/CarsSettings.json: CarsInfos: member 'CarsInfos' must be an array",
                             platform::LogLevel::Error));
}

TEST_F(CustomCatalogue, ABadRecordIsLeftOutAndNamedWithItsMember) {
    // Five records, of which two survive. Mk2 has a string as price, Mk3 has one bad step that
    // costs it the whole car, and the last has no id. Mk4 only carries an unknown member, which is
    // ignored.
    assets.Write("Settings/Cars/CarsSettings.json",
                 "{\"CarsInfos\":[" + CarJson("Mk1", "0") + "," + CarJson("Mk2", "\"cheap\"") + "," +
                     CarJson("Mk3", "10", ",\"FuelUpgradesInfo\":[{\"Id\":\"x\",\"Price\":[]}]") + "," +
                     CarJson("Mk4", "20", ",\"Unknown\":{\"deep\":[1]}") + "," + "{\"Price\":5}]}");
    testing::CustomEngine engine(assets.Root(), data.Path());
    const platform::LogCapture log;
    const CarsSettings* cars = CarsSettings::Instance();
    ASSERT_NE(cars, nullptr);
    ASSERT_EQ(cars->CarsInfos.size(), 2u);
    EXPECT_EQ(cars->CarsInfos[0].Id, "Mk1");
    EXPECT_EQ(cars->CarsInfos[1].Id, "Mk4");
    // Indexes in the messages are positions in the file, not in the loaded vector. Mk4 is entry 3
    // in the file but element 1 after loading, and the record without an id is reported as entry
    // 4.
    for (const char* expected : {
             "Settings/Cars/CarsSettings.json: CarsInfos[1].Price: member 'Price' must be an integer, found string",
             "Settings/Cars/CarsSettings.json: CarsInfos[2].FuelUpgradesInfo[0].Price: member 'Price'",
             "Settings/Cars/CarsSettings.json: CarsInfos[4].Id: member 'Id' is missing"}) {
        EXPECT_TRUE(log.Contains(expected, platform::LogLevel::Error)) << expected;
    }
}

// Loading tolerates duplicate ids and a lookup returns the first match, so the price is 100 and
// not 0, and gold is 300 and not 900. The validator is what reports the second record.
TEST_F(CustomCatalogue, TheFirstOfTwoEqualIdsShadowsTheSecond) {
    assets.Write("Settings/Cars/CarsSettings.json",
                 "{\"CarsInfos\":[" + CarJson("Twin", "100") + "," + CarJson("Twin", "0") + "]}");
    assets.Write("Settings/Levels/LevelSettings.json",
                 "{\"LevelsInfo\":[" + LevelJson("Hill", 300) + "," + LevelJson("Hill", 900) + "]}");
    testing::CustomEngine engine(assets.Root(), data.Path());
    EXPECT_EQ(CarsSettings::Instance()->GetCarInfoById("Twin")->Price, 100);
    EXPECT_EQ(LevelSettings::Instance()->GetLevelInfoById("Hill")->GoldCupDistance, 300);
    EXPECT_EQ(UpgradeSettings::Instance(), nullptr) << "no upgrade settings file here";

    std::vector<std::string> problems;
    EXPECT_FALSE(ValidateCatalogue(problems));
    const std::set<std::string> found(problems.begin(), problems.end());
    for (const char* expected : {
             "Settings/Cars/CarsSettings.json: CarsInfos[1].Id: id 'Twin' is also used by CarsInfos[0], which shadows it",
             "Settings/Levels/LevelSettings.json: LevelsInfo[1].Id: id 'Hill' is also used by LevelsInfo[0], which shadows it",
             "Settings/Cars/UpgradeSettings.json: the file is missing"}) {
        EXPECT_EQ(found.count(expected), 1u) << expected;
    }
    // Counted on the vector and not on the set, so a problem listed twice would show up here.
    // Together with the loop it means that these three are the only ones.
    EXPECT_EQ(problems.size(), 3u);
}

TEST_F(CustomCatalogue, ValidationNamesTheFileAndTheMemberOfEachProblem) {
    WriteGoodCatalogue();
    testing::CustomEngine engine(assets.Root(), data.Path());
    std::vector<std::string> problems;
    // Establishes that the untouched files are valid, so the problems found later come from the
    // rewritten ones. The validator reads the files anew at each call: the rewrites below are
    // noticed under the same engine.
    EXPECT_TRUE(ValidateCatalogue(problems));
    EXPECT_TRUE(problems.empty());

    // Mk1 gets an unknown currency and an unknown text key, Mk2 an engine ladder whose only step
    // costs 5, and Mk3 has nothing but an id and a price.
    assets.Write("Settings/Cars/CarsSettings.json",
                 "{\"CarsInfos\":[" + CarJson("Mk1", "0", ",\"Currency\":\"Gem\",\"NameLocalizationKey\":\"NoSuchKey\"") +
                     "," + CarJson("Mk2", "1", ",\"EngineUpgradesInfo\":[{\"Id\":\"Mk2_Engine_0\",\"Price\":5}]") + "," +
                     "{\"Id\":\"Mk3\",\"Price\":1}]}");
    // The closing brace is left off, which makes the file invalid as a whole. Its problem is
    // therefore about the JSON and not about the gold distance of 150.
    assets.Write("Settings/Levels/LevelSettings.json", "{\"LevelsInfo\":[" + LevelJson("Hill", 150) + "]");
    assets.Write("Settings/Cars/UpgradeSettings.json",
                 "{\"UpgradeTypeInfos\":[{\"UpgradeType\":\"Nitro\",\"TitleKey\":\"UpgradeEngineTitle\","
                 "\"DescKey\":\"UpgradeEngineDescription\"}]}");
    problems.clear();
    EXPECT_FALSE(ValidateCatalogue(problems));
    const std::set<std::string> found(problems.begin(), problems.end());
    // One mistake can yield several entries. The unknown text key is reported once per language,
    // and a missing ladder is reported both as a missing member and as a ladder without steps.
    for (const char* expected : {
             "Settings/Cars/CarsSettings.json: CarsInfos[0].Currency: currency 'Gem' has no asset "
             "'Settings/Currencies/Gem.json'",
             "Settings/Cars/CarsSettings.json: CarsInfos[0].NameLocalizationKey: localisation key 'NoSuchKey' has no "
             "text in 'en'",
             "Settings/Cars/CarsSettings.json: CarsInfos[0].NameLocalizationKey: localisation key 'NoSuchKey' has no "
             "text in 'ru'",
             "Settings/Cars/CarsSettings.json: CarsInfos[1].EngineUpgradesInfo[0].Price: the stock part (first step) "
             "must be free",
             "Settings/Cars/CarsSettings.json: CarsInfos[2].RewardAdsValue: member 'RewardAdsValue' is missing",
             "Settings/Cars/CarsSettings.json: CarsInfos[2].FuelUpgradesInfo: member 'FuelUpgradesInfo' is missing",
             "Settings/Cars/CarsSettings.json: CarsInfos[2].FuelUpgradesInfo: the ladder has no steps (its first step "
             "is the stock part)",
             "Settings/Cars/UpgradeSettings.json: UpgradeTypeInfos[0].UpgradeType: member 'UpgradeType' names no "
             "upgrade category: 'Nitro'",
         }) {
        // Only membership is checked, because Mk3 lacks more members than the ones listed here.
        EXPECT_EQ(found.count(expected), 1u) << expected;
    }
    bool levelsNamed = false;
    for (const std::string& problem : problems) {
        // Compares just the beginning of the message, leaving the parser's own details open.
        levelsNamed = levelsNamed || problem.starts_with("Settings/Levels/LevelSettings.json: not valid JSON");
    }
    EXPECT_TRUE(levelsNamed);

    // Now the JSON is valid and the distances are reached: gold at 150 is below the default silver
    // at 200. The return value is ignored because the car and upgrade files are still broken.
    assets.Write("Settings/Levels/LevelSettings.json", "{\"LevelsInfo\":[" + LevelJson("Hill", 150) + "]}");
    problems.clear();
    ValidateCatalogue(problems);
    EXPECT_EQ(std::count(problems.begin(), problems.end(),
                         "Settings/Levels/LevelSettings.json: LevelsInfo[0].GoldCupDistance: must be above "
                         "SilverCupDistance"),
              1);
}

TEST_F(CustomCatalogue, ALevelWhoseCupsDoNotRiseIsLeftOutWhenTheGameLoadsIt) {
    WriteGoodCatalogue();
    // Each bad record breaks one comparison. Flat has gold 0 under silver 200, Step has gold equal
    // to silver at 200, Low has bronze at 0, and Twin has silver equal to bronze at 100. Equality
    // is refused too, so the distances must rise strictly from above 0.
    assets.Write("Settings/Levels/LevelSettings.json",
                 "{\"LevelsInfo\":[" + LevelJson("Hill", 300) + "," + LevelJson("Flat", 0) + "," +
                     LevelJson("Step", 200) + "," + LevelJson("Low", 300, 0) + "," +
                     LevelJson("Twin", 300, 100, 100) + "]}");
    testing::CustomEngine engine(assets.Root(), data.Path());
    const platform::LogCapture log;
    const LevelSettings* levels = LevelSettings::Instance();
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->LevelsInfo.size(), 1u);
    EXPECT_EQ(levels->LevelsInfo[0].Id, "Hill");
    for (const char* expected :
         {"Settings/Levels/LevelSettings.json: LevelsInfo[1].GoldCupDistance: must be above "
          "SilverCupDistance (the record is left out)",
          "Settings/Levels/LevelSettings.json: LevelsInfo[2].GoldCupDistance: must be above "
          "SilverCupDistance (the record is left out)",
          "Settings/Levels/LevelSettings.json: LevelsInfo[3].BronzeCupDistance: must be above 0 "
          "(the record is left out)",
          "Settings/Levels/LevelSettings.json: LevelsInfo[4].SilverCupDistance: must be above "
          "BronzeCupDistance (the record is left out)"}) {
        EXPECT_TRUE(log.Contains(expected, platform::LogLevel::Error)) << expected;
    }
}

TEST_F(CustomCatalogue, ACarIsBuiltFromItsTemplateNamedByPlainConcatenation) {
    WriteGoodCatalogue();
    assets.Write("Objects/Cars/Mk1.json", "{}");
    testing::CustomEngine engine(assets.Root(), data.Path());
    std::vector<std::filesystem::path> loaded;
    // Captured by reference and read when an object is built, so changing it later affects the
    // next build even if the template was created earlier.
    bool withController = true;
    // Stands in for a real template loader: it notes the path it was asked for and ignores the
    // content, so the "{}" file only has to exist. The recorded path shows how the id is turned
    // into a file name.
    engine.Engine().GetResources().RegisterLoader<platform::ObjectTemplate>(
        [&](const std::filesystem::path& file) {
            loaded.push_back(file);
            return std::make_shared<platform::ObjectTemplate>(platform::ObjectTemplate{
                "Mk1", [&withController](platform::GameObject& root) {
                    root.CreateChild("Body");
                    if (withController) root.AddComponent<TestCarController>();
                }});
        },
        {".json"});

    const CarInfo& car = *CarsSettings::Instance()->GetCarInfoById("Mk1");
    TestCarController* controller = car.InstantiateCar<TestCarController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], assets.Root() / "Objects" / "Cars" / "Mk1.json");
    EXPECT_EQ(controller->GetGameObject().Name(), "Mk1");
    // Comparing addresses shows that the controller sits on the root object named after the
    // template, not on its child "Body".
    EXPECT_EQ(engine.Engine().FindObject("Mk1"), &controller->GetGameObject());
    EXPECT_EQ(engine.Engine().GetResources().CachedCount(), 0u) << "unused assets are released afterwards";

    withController = false;
    const platform::LogCapture log;
    // A template that builds an object without the requested controller gives null and an error,
    // just as a missing template does, but with its own message.
    EXPECT_EQ(car.InstantiateCar<TestCarController>(), nullptr);
    EXPECT_TRUE(log.Contains("carries no car controller", platform::LogLevel::Error));
    engine.StepFrames(1);
    // The second object never had a controller, so the one counted belongs to the first car, which
    // is still there after the failed build and a further frame.
    EXPECT_EQ(engine.Engine().FindObjectsOfType<TestCarController>().size(), 1u);
}

}  // namespace
}  // namespace rr
