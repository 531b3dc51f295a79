/*
 * Starts a run on each of the ten catalogue levels in turn and lets the car settle. The fixture
 * supplies Select, Load and the car and session found afterwards; the level file is loaded
 * separately to give the expected start.
 */
#include <gtest/gtest.h>

#include <string>

#include "hud/level_scene_fixture.h"
#include "platform/objects/transform.h"
#include "platform/physics/rigidbody_2d.h"
#include "progression/level_settings.h"
#include "session/level_definition.h"

namespace rr {
namespace {

class LevelScenesTest : public testing::LevelSceneTest {};

// Every level of the catalogue has its scene; the car lands on the ground at the start and the
// finish marker stands at the gold-cup distance.
TEST_F(LevelScenesTest, EveryCatalogueLevelStartsARunOnItsOwnGround) {
    const LevelSettings* levels = LevelSettings::Instance();
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->LevelsInfo.size(), 10u);
    // Bound by reference because the session's level is compared by address with this very entry.
    for (const LevelInfo& level : levels->LevelsInfo) {
        SCOPED_TRACE(level.SceneName);
        ASSERT_TRUE(Engine().Scenes().IsRegistered(level.SceneName));
        const std::unique_ptr<LevelDefinition> file = LevelDefinition::Load(level.SceneName);
        ASSERT_NE(file, nullptr);
        // The selection comes before the scene is loaded, because the loaded run takes its car and
        // level from it.
        Select("Buggy", level.Id);
        ASSERT_NE(Load(level.SceneName), nullptr);
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->Id, "Buggy");
        EXPECT_EQ(GameplayController::State, GameplayState::Play);
        EXPECT_EQ(session->Level(), &level);
        EXPECT_NEAR(session->ScaledLevelDistance(), level.GoldCupDistance, 1);

        // Time to drop onto the ground and come to rest before position and speed are read.
        Headless().StepSeconds(1.5f);
        const platform::Vector3 at = car->GetTransform().Position();
        EXPECT_NEAR(at.x, file->Start.x, 0.5f) << "standing at the start";
        EXPECT_NEAR(at.y, file->Start.y, 1.0f) << "on the ground, not below it";
        ASSERT_NE(car->Body(), nullptr);
        EXPECT_LT(car->Body()->Speed(), 0.5f) << "at rest";
        EXPECT_EQ(GameplayController::State, GameplayState::Play);
    }
}

}  // namespace
}  // namespace rr
