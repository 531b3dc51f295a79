/*
 * Drives the shell's start-up on a headless engine: the language is settled from the store and the
 * environment, the splash brings in the first scenes, and the diagnostics and reset components run
 * in scenes or on objects of their own. Time advances only by stepping frames of fixed length, so
 * the checks around the two-second splash do not depend on the speed of the machine. Each engine
 * must exist before its settings, scenes and objects are used, because they are reached through
 * it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/localization/localization.h"
#include "platform/storage/settings_store.h"
#include "shell/apploader.h"
#include "shell/frames_per_second.h"
#include "support/headless_engine.h"

namespace {

using rr::testing::HeadlessEngine;

// Leaves out the media systems, which these cases do not need; every other option keeps its
// default, including the 1/60 s frame.
rr::testing::HeadlessOptions CoreOnly() {
    rr::testing::HeadlessOptions options;
    options.media = false;
    return options;
}

// Sets LANG/LANGUAGE for one case and puts them back afterwards.
class DeviceLanguage {
public:
    // All three variables get the same locale, so the case holds whichever of them is consulted
    // first.
    explicit DeviceLanguage(const char* locale) {
        SaveAndSet("LANG", locale);
        SaveAndSet("LANGUAGE", locale);
        SaveAndSet("LC_ALL", locale);
    }
    // A variable that was absent is saved as empty text, so an empty value is undone by removing
    // the variable rather than setting it.
    ~DeviceLanguage() {
        for (const auto& [name, value] : _saved) {
            if (value.empty()) unsetenv(name.c_str());
            else setenv(name.c_str(), value.c_str(), 1);
        }
    }

private:
    void SaveAndSet(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string before setenv runs, since setenv may invalidate
        // the pointer that getenv returned.
        _saved.emplace_back(name, old != nullptr ? old : "");
        setenv(name, value, 1);
    }
    std::vector<std::pair<std::string, std::string>> _saved;
};

TEST(StartUpLanguage, StoredAndDeviceLanguagesSettleAsExpected) {
    struct Case {
        const char* device;
        const char* stored;     // nullptr: first start
        const char* language;   // current language afterwards
        const char* storedAfter;
    };
    // In order: a Russian device with nothing stored gives ru and stores it; a German one falls to
    // en and stores that; a stored ru beats an English device; an unknown stored xx gives en for
    // the session but stays in the store as it was.
    for (const Case c : {Case{"ru_RU.UTF-8", nullptr, "ru", "ru"}, Case{"de_DE.UTF-8", nullptr, "en", "en"},
                         Case{"en_US.UTF-8", "ru", "ru", "ru"}, Case{"ru_RU.UTF-8", "xx", "en", "xx"}}) {
        // Declared before the engine so that the locale is in place while the engine is built, and
        // is put back only after the engine is gone.
        DeviceLanguage device(c.device);
        HeadlessEngine headless(CoreOnly());
        platform::SettingsStore& settings = headless.Engine().Settings();
        if (c.stored != nullptr) settings.SetString("lang", c.stored);
        rr::Apploader::SettleLanguage();
        EXPECT_EQ(headless.Engine().GetLocalization().CurrentLanguage(), c.language) << c.device;
        // The fallback "none" matches no expected value, so a missing key fails the comparison.
        EXPECT_EQ(settings.GetString("lang", "none"), c.storedAfter) << c.device;
    }
}

TEST(StartUpSplash, WaitsOnRealTimeThenLoadsTheStartScenes) {
    HeadlessEngine headless(CoreOnly());
    headless.Engine().Scenes().Register("Menu", [](platform::Scene& scene) { scene.CreateObject("MenuObject"); });
    auto& apploader = headless.CreateWith<rr::Apploader>("Apploader");
    apploader._scenesToLoad = {"Menu"};
    // With game time stopped, a wait counted in scaled time would never end, so the menu can
    // appear only if the splash counts real time.
    platform::Time::SetTimeScale(0.0f);
    // 1.9 s is 114 frames of 1/60 s, just short of the splash's end.
    headless.StepSeconds(1.9f);
    EXPECT_EQ(headless.Find("MenuObject"), nullptr);
    // Brings the total to 3.9 s, well past the splash and the fade that follows it.
    headless.StepSeconds(2.0f);
    EXPECT_NE(headless.Find("MenuObject"), nullptr);
}

TEST(StartUpSplash, TheStartScenesLoadWhileTheSplashIsUpAndTheMenuIsReadyAsItEnds) {
    HeadlessEngine headless(CoreOnly());
    int menuBuilds = 0;
    headless.Engine().Scenes().Register("Services", [](platform::Scene& scene) { scene.CreateObject("Service"); });
    // Two callbacks separate the stages: the second counts the reading of the menu's assets, the
    // first creates its objects when the scene comes up.
    headless.Engine().Scenes().Register(
        "Menu", platform::SceneDefinition{[](platform::Scene& scene) { scene.CreateObject("MenuObject"); },
                                          [&menuBuilds] { ++menuBuilds; }});
    auto& apploader = headless.CreateWith<rr::Apploader>("Apploader");
    apploader._scenesToLoad = {"Services", "Menu"};
    headless.StepSeconds(0.5f);
    EXPECT_NE(headless.Find("Service"), nullptr) << "loaded behind the splash";
    EXPECT_EQ(menuBuilds, 1) << "the menu's assets are read behind the splash";
    EXPECT_EQ(headless.Find("MenuObject"), nullptr) << "held back until the splash ends";
    // 0.5 + 1.4 = 1.9 s in total, so the splash is still up and the menu must still be held back.
    headless.StepSeconds(1.4f);
    EXPECT_EQ(headless.Find("MenuObject"), nullptr);
    // Past the splash, one fade covers it and the menu is there at once.
    const float fade = 0.3f;
    // From 1.9 s the limit allows 0.1 s for the rest of the splash, 0.3 s for the fade and 0.1 s
    // of slack.
    EXPECT_TRUE(headless.StepUntil([&] { return headless.Find("MenuObject") != nullptr; }, 0.1f + fade + 0.1f));
    EXPECT_LE(platform::Time::RealTimeSinceStart(), 2.0 + fade + 0.1);
}

TEST(Diagnostics, LabelSizeFormatAndConvergence) {
    // Both sizes agree with two hundredths of the argument cut to a whole number: 21.6 gives 21
    // and 38.4 gives 38.
    EXPECT_EQ(rr::FramesPerSecond::LabelSize(1080), 21);
    EXPECT_EQ(rr::FramesPerSecond::LabelSize(1920), 38);
    // A frame time of zero has no rate, so a dash takes the place of each number.
    EXPECT_EQ(rr::FramesPerSecond::Format(0.0f, 0.0f), "0.0 ms (\xE2\x80\x93 FPS, \xE2\x80\x93 Fixed FPS)");

    HeadlessEngine headless(CoreOnly());
    auto& timing = headless.CreateWith<rr::FramesPerSecond>("Diagnostics");
    auto& simple = headless.Engine().FindObject("Diagnostics")->AddComponent<rr::FPS>();
    // 180 frames give the displayed times room to converge on the steady frame: 1/60 s shows as
    // 16.7 ms, and 50 fixed FPS means a fixed step of 0.02 s.
    headless.StepSeconds(3.0f);
    EXPECT_EQ(rr::FramesPerSecond::Format(timing.deltaTime, timing.fixedDeltaTime), "16.7 ms (60 FPS, 50 Fixed FPS)");
    EXPECT_EQ(rr::FPS::Format(simple.deltaTime), "16.7 ms (60 fps)");
}

TEST(Diagnostics, ResetGameWipesOnlyWhenAsked) {
    HeadlessEngine headless(CoreOnly());
    platform::SettingsStore& settings = headless.Engine().Settings();
    settings.SetString("lang", "ru");
    // The two scenes differ only in the flag, which is set after AddComponent returns, so the
    // component has to act on it later than its own creation.
    headless.Engine().Scenes().Register("Keep", [](platform::Scene& scene) {
        scene.CreateObject("Reset").AddComponent<rr::ResetGame>().Reset = false;
    });
    headless.Engine().Scenes().Register("Wipe", [](platform::Scene& scene) {
        scene.CreateObject("Reset").AddComponent<rr::ResetGame>().Reset = true;
    });
    headless.LoadScene("Keep");
    EXPECT_TRUE(settings.HasKey("lang"));
    headless.LoadScene("Wipe");
    EXPECT_FALSE(settings.HasKey("lang"));
}

}  // namespace
