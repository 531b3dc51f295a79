// Scenery themes of the shipped levels, and how a level without its own theme finds one.
#include "session/scenery_theme.h"

#include <gtest/gtest.h>

#include "platform/render/sprite.h"
#include "progression/level_settings.h"
#include "session/level_definition.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

TEST(SceneryTheme, ALevelNamesItsThemeOrTakesTheOneNamedAfterItsBackground) {
    struct Case {
        const char* scenery;
        const char* background;
        const char* theme;
    };
    // A level's own Scenery wins over its background. Without one, the last part of the background
    // path is the name, so "Sprites/Backgrounds/desert" gives "desert". With both empty the result
    // is an empty name, not an error.
    for (const Case c : {Case{"forest", "Sprites/Backgrounds/meadow", "forest"},
                         Case{"", "Sprites/Backgrounds/desert", "desert"}, Case{"", "", ""}}) {
        LevelDefinition level;
        level.Scenery = c.scenery;
        level.Background = c.background;
        EXPECT_EQ(SceneryThemeName(level), c.theme) << c.scenery << " / " << c.background;
    }
}

TEST(SceneryTheme, EveryShippedLevelHasBandsFarthestFirstWhosePicturesLoad) {
    testing::HeadlessEngine headless;
    const LevelSettings* levels = LevelSettings::Instance();
    ASSERT_NE(levels, nullptr);
    for (const LevelInfo& info : levels->LevelsInfo) {
        const std::unique_ptr<LevelDefinition> level = LevelDefinition::Load(info.SceneName);
        // The ASSERT checks guard what the next lines dereference and end the test at the first
        // bad level. The checks per layer are EXPECT, so one run reports several bad pictures.
        ASSERT_NE(level, nullptr) << info.SceneName;
        const std::optional<SceneryTheme> theme = SceneryTheme::Load(SceneryThemeName(*level));
        ASSERT_TRUE(theme.has_value()) << info.Id;
        ASSERT_GE(theme->Layers.size(), 2u) << info.Id;
        for (std::size_t i = 0; i < theme->Layers.size(); ++i) {
            EXPECT_NE(platform::Sprite::Load(theme->Layers[i].Sprite), nullptr) << info.Id << " " << i;
            // Fractions must rise strictly from layer to layer, so two equal ones fail. The first
            // layer has no neighbour to compare with.
            if (i > 0) {
                EXPECT_GT(theme->Layers[i].Fraction, theme->Layers[i - 1].Fraction) << info.Id;
            }
        }
    }
}

TEST(SceneryTheme, AMalformedThemeIsRefusedWithTheReason) {
    // Each theme has a single fault, so the reason must name that field: first a Fraction of 1.5
    // beside a present Sprite, then a missing Sprite beside an acceptable Fraction of 0.5.
    std::string error;
    EXPECT_FALSE(SceneryTheme::FromJson(
        platform::Json::parse(R"({"Layers":[{"Sprite":"a","Fraction":1.5}]})"), &error));
    EXPECT_NE(error.find("Fraction"), std::string::npos) << error;
    EXPECT_FALSE(SceneryTheme::FromJson(platform::Json::parse(R"({"Layers":[{"Fraction":0.5}]})"), &error));
    EXPECT_NE(error.find("Sprite"), std::string::npos) << error;
}

}  // namespace
}  // namespace rr
