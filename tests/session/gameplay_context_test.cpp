/*
 * Checks how the chosen car and level are kept for a run and across restarts of the app. Each test
 * starts its own headless engine; the context is created on the first Instance call and then reads
 * the stored ids, looking them up in the catalogues. Setting a selection or calling Init writes
 * the ids to the settings at once, so a second engine over the same data folder finds them again.
 */
#include "session/gameplay_context.h"

#include <gtest/gtest.h>

#include "platform/storage/settings_store.h"
#include "platform/storage/temporary_directory.h"
#include "progression/cars_settings.h"
#include "progression/level_settings.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

testing::HeadlessOptions InFolder(const std::filesystem::path& data) {
    testing::HeadlessOptions options;
    options.media = false;
    options.dataDirectory = data;
    return options;
}

// Looks the entry up at the time of the call, so comparisons use the catalogue of the engine
// running now, and not a pointer kept from an earlier one.
const CarInfo* Car(std::string_view id) { return CarsSettings::Instance()->GetCarInfoById(id); }
const LevelInfo* Level(std::string_view id) { return LevelSettings::Instance()->GetLevelInfoById(id); }

std::string Stored(std::string_view key) {
    return platform::Engine::Current().Settings().GetString(key, "<none>");
}

TEST(GameplayContextSelection, TheFirstStartSelectsNothing) {
    testing::HeadlessEngine headless(InFolder({}));
    EXPECT_FALSE(GameplayContext::IsInitialized());
    GameplayContext& context = GameplayContext::Instance();
    EXPECT_TRUE(GameplayContext::IsInitialized());
    EXPECT_EQ(&GameplayContext::Instance(), &context);
    EXPECT_EQ(context.SelectedCar(), nullptr);
    EXPECT_EQ(context.SelectedLevel(), nullptr);
    // Creating the context only reads; it must not write an id when nothing was chosen.
    EXPECT_EQ(Stored(GameplayContext::kCarIdKey), "<none>");
}

TEST(GameplayContextSelection, SelectionsAreStoredAtOnceAndComeBackAfterARestart) {
    const platform::TemporaryDirectory data("rr-context");
    {
        testing::HeadlessEngine headless(InFolder(data.Path()));
        GameplayContext& context = GameplayContext::Instance();
        context.SetSelectedCar(Car("Truck"));
        context.SetSelectedLevel(Level("Forest"));
        EXPECT_EQ(Stored(GameplayContext::kCarIdKey), "Truck");
        EXPECT_EQ(Stored(GameplayContext::kLevelIdKey), "Forest");
        // After a clear, memory and settings differ on purpose: this run has no car, but the next
        // start brings Truck back.
        context.SetSelectedCar(nullptr);  // clears the choice, keeps what is stored
        EXPECT_EQ(context.SelectedCar(), nullptr);
        EXPECT_EQ(Stored(GameplayContext::kCarIdKey), "Truck");
    }
    // The first engine has ended with its scope, while the data folder outlives both.
    testing::HeadlessEngine headless(InFolder(data.Path()));
    EXPECT_FALSE(GameplayContext::IsInitialized()) << "a new run of the app";
    GameplayContext& context = GameplayContext::Instance();
    EXPECT_EQ(context.SelectedCar(), Car("Truck"));
    EXPECT_EQ(context.SelectedLevel(), Level("Forest"));
}

TEST(GameplayContextSelection, AStoredIdTheCatalogueLacksLeavesTheSelectionEmpty) {
    testing::HeadlessEngine headless(InFolder({}));
    // The ids must be stored before the first Instance call, because the context reads them when
    // it is created. Ids match by exact case, so "jeep" does not find Jeep, and the failed lookup
    // neither affects the level nor erases the stored text.
    headless.Engine().Settings().SetString(GameplayContext::kCarIdKey, "jeep");
    headless.Engine().Settings().SetString(GameplayContext::kLevelIdKey, "Moon");
    GameplayContext& context = GameplayContext::Instance();
    EXPECT_EQ(context.SelectedCar(), nullptr);
    EXPECT_EQ(context.SelectedLevel(), Level("Moon"));
    EXPECT_EQ(Stored(GameplayContext::kCarIdKey), "jeep");
}

TEST(GameplayContextSelection, InitReplacesTheContextAndStoresBoth) {
    testing::HeadlessEngine headless(InFolder({}));
    GameplayContext::Instance().SetSelectedLevel(Level("Desert"));
    // Init takes the place of an existing context, so the test asks for Instance again afterwards
    // and holds no reference from before.
    GameplayContext::Init(Car("Rally"), Level("Moon"));
    EXPECT_TRUE(GameplayContext::IsInitialized());
    EXPECT_EQ(GameplayContext::Instance().SelectedCar(), Car("Rally"));
    EXPECT_EQ(GameplayContext::Instance().SelectedLevel(), Level("Moon"));
    EXPECT_EQ(Stored(GameplayContext::kCarIdKey), "Rally");
    EXPECT_EQ(Stored(GameplayContext::kLevelIdKey), "Moon");
}

}  // namespace
}  // namespace rr
