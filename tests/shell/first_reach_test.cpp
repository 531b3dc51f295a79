// The shared services made on demand work at once even when first reached while a scene is being
// built or a template instantiated, where new components are created only at the end of the batch.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/loop/engine.h"
#include "platform/scenes/scene_manager.h"
#include "shell/scene_loader.h"
#include "shell/sound_manager.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

// What a builder saw when it reached the services first.
struct FirstReach {
    bool soundSources = false;
    bool loaderIdle = false;
};

FirstReach ReachServices() {
    FirstReach seen;
    SoundManager& sound = SoundManager::Instance();
    sound.SetSfxVolume(0.5f);
    seen.soundSources = sound.SfxSource() != nullptr && sound.MusicSource() != nullptr;
    seen.loaderIdle = !SceneLoader::Instance().InProgress();
    return seen;
}

void ExpectOneOfEachSurviving(testing::HeadlessEngine& headless) {
    platform::Engine& engine = headless.Engine();
    EXPECT_EQ(engine.FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<SceneLoader>().size(), 1u);
    EXPECT_EQ(&SoundManager::Instance(), engine.FindObjectOfType<SoundManager>());
    EXPECT_EQ(&SceneLoader::Instance(), engine.FindObjectOfType<SceneLoader>());
    EXPECT_EQ(SoundManager::Instance().GetGameObject().GetScene(), &engine.Scenes().Survivors());
    EXPECT_EQ(SceneLoader::Instance().GetGameObject().GetScene(), &engine.Scenes().Survivors());
    EXPECT_FLOAT_EQ(SoundManager::Instance().SfxSource()->Volume(), 0.5f);
}

TEST(SharedServicesFirstReach, InsideASceneBuild) {
    testing::HeadlessOptions options;
    options.media = false;
    testing::HeadlessEngine headless(options);
    FirstReach seen;
    headless.Engine().Scenes().Register("Menu", [&](platform::Scene& scene) {
        scene.CreateObject("Title");
        seen = ReachServices();
    });
    ASSERT_NE(headless.LoadScene("Menu"), nullptr);
    EXPECT_TRUE(seen.soundSources);
    EXPECT_TRUE(seen.loaderIdle);
    ExpectOneOfEachSurviving(headless);
}

TEST(SharedServicesFirstReach, InsideAnInstantiatedTemplate) {
    testing::HeadlessOptions options;
    options.media = false;
    testing::HeadlessEngine headless(options);
    FirstReach seen;
    platform::ObjectTemplate recipe;
    recipe.name = "Button";
    recipe.build = [&](platform::GameObject&) { seen = ReachServices(); };
    headless.Engine().Instantiate(recipe);
    headless.StepFrames(1);
    EXPECT_TRUE(seen.soundSources);
    EXPECT_TRUE(seen.loaderIdle);
    ExpectOneOfEachSurviving(headless);
}

}  // namespace
}  // namespace rr
