/*
 * Checks that AppStat keeps its counters in the settings store and carries them from one run to
 * the next. Two engines are opened one after the other on the same data folder, and the second
 * must continue from the first one's totals. Played time is checked by counting frames of a
 * sixtieth of a second. The static helpers are then tested directly against the store.
 */
#include "progression/app_stat.h"

#include <gtest/gtest.h>

#include "platform/loop/time.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temporary_directory.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

testing::HeadlessOptions InFolder(const std::filesystem::path& data) {
    testing::HeadlessOptions options;
    options.media = false;
    options.dataDirectory = data;
    return options;
}

TEST(AppStatCounters, StartsAndRealPlayedTimeAddUpOverRuns) {
    // Declared before both engines so that the folder outlives them.
    const platform::TemporaryDirectory data("rr-appstat");
    {
        // The inner scope destroys this engine before the second opens the same folder.
        testing::HeadlessEngine headless(InFolder(data.Path()));
        headless.CreateWith<AppStat>("AppStat");
        EXPECT_EQ(AppStat::SessionsCount(), 0) << "counted when it starts, before its first frame";
        headless.StepFrames(1);
        EXPECT_EQ(AppStat::SessionsCount(), 1);
        EXPECT_NE(headless.Engine().Scenes().Survivors().Find("AppStat"), nullptr);
        platform::Time::SetTimeScale(0.0f);  // a paused game still counts real time
        // With the single frame above this makes 1 + 90 = 91 frames.
        headless.StepSeconds(1.5f);
        AppStat::CompleteGameplaySession();
        AppStat::CompleteGameplaySession();
    }
    testing::HeadlessEngine headless(InFolder(data.Path()));
    // Undoes the zero scale set during the first run.
    platform::Time::SetTimeScale(1.0f);
    // Read before the second AppStat exists, so the value can only come from the first run. The
    // default of -1 would expose a missing key.
    EXPECT_NEAR(AppStat::GetFloatValue(AppStat::kPlayedTimeKey, -1.0f), 91.0f / 60.0f, 1e-4f);
    headless.CreateWith<AppStat>("AppStat");
    headless.StepFrames(30);
    AppStat::CompleteGameplaySession();
    EXPECT_EQ(AppStat::SessionsCount(), 2);
    EXPECT_EQ(AppStat::CompletedGameplaySessions(), 3);
    headless.Engine().Quit();
    // The frame that handles the quit counts as well: 30 + 1 = 31 on top of the stored 91.
    headless.StepFrames(1);
    EXPECT_NEAR(AppStat::GetFloatValue(AppStat::kPlayedTimeKey, -1.0f), (91.0f + 31.0f) / 60.0f, 1e-4f);
}

TEST(AppStatCounters, HelpersReadAndWriteStoredSettings) {
    testing::HeadlessEngine headless(InFolder({}));
    platform::SettingsStore& settings = headless.Engine().Settings();
    // The last argument is the starting value for an absent key, giving 10 + 5 = 15. In the next
    // call the stored 15 takes precedence over it, giving 13.
    AppStat::AddIntCounter("RatePopupCount", 5, 10);
    EXPECT_EQ(settings.GetInt("RatePopupCount", -1), 15);
    AppStat::AddIntCounter("RatePopupCount", -2, 10);
    EXPECT_EQ(AppStat::GetIntValue("RatePopupCount", 0), 13);
    AppStat::AddFloatCounter("Seconds", 0.25f, 1.0f);
    // Exact comparison works because 0.25 and 1.25 have exact binary forms.
    EXPECT_EQ(AppStat::GetFloatValue("Seconds", 0.0f), 1.25f);
    AppStat::SetIntCounter("Count", 7);
    EXPECT_EQ(AppStat::GetIntValue("Count", 0), 7);
    AppStat::SetFloatValue("Volume", 0.5f);
    EXPECT_EQ(AppStat::GetFloatValue("Volume", 0.0f), 0.5f);
    AppStat::SetStringValue("RatePopupStatus", 1);  // the int form stores an int
    EXPECT_EQ(AppStat::GetIntValue("RatePopupStatus", 0), 1);
    // A string read of a key holding an int yields the default, not the number as text.
    EXPECT_EQ(AppStat::GetStringValue("RatePopupStatus", "none"), "none");
    AppStat::SetStringValue("lang", "ru");
    EXPECT_EQ(AppStat::GetStringValue("lang", "en"), "ru");
    EXPECT_EQ(AppStat::GetIntValue("Absent", 4), 4);
    EXPECT_EQ(AppStat::GetStringValue("Absent", "x"), "x");
}

}  // namespace
}  // namespace rr
