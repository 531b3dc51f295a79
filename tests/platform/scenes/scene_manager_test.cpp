/*
 * Loads scenes into a headless engine and checks which objects survive, how a load reports
 * progress and in what order callbacks run. A scene is registered as a name plus a builder lambda;
 * loading by that name runs the builder, which fills the scene it is given. Tests then look
 * objects up by name, or compare a list of strings that components and subscribers append to as
 * events reach them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_engine.h"

namespace {

using rr::testing::HeadlessEngine;
using rr::testing::HeadlessOptions;

HeadlessOptions CoreOnly() {
    HeadlessOptions options;
    options.media = false;
    return options;
}

// Holds the list by reference, so the list must live longer than each component that writes to it.
class Journal final : public platform::Component {
public:
    Journal(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}

private:
    void OnCreate() override { _journal.push_back(_name + ".Create"); }
    void OnEnable() override { _journal.push_back(_name + ".Enable"); }
    void OnStart() override { _journal.push_back(_name + ".Start"); }
    std::vector<std::string>& _journal;
    std::string _name;
};

TEST(Scenes, AdditiveThenSingleLoadKeepsOnlySurvivors) {
    HeadlessEngine headless(CoreOnly());
    auto& scenes = headless.Engine().Scenes();
    scenes.Register("Services", [](platform::Scene& scene) {
        platform::GameObject& service = scene.CreateObject("Service");
        // Marks just this object to outlive its scene. ServicesLocal comes from the same builder
        // without the mark, so the Single load below must separate the two object by object, not
        // scene by scene.
        platform::Engine::Current().DontDestroyOnLoad(service);
        scene.CreateObject("ServicesLocal");
    });
    scenes.Register("Menu", [](platform::Scene& scene) { scene.CreateObject("MenuObject"); });
    scenes.Register("Level", [](platform::Scene& scene) { scene.CreateObject("LevelObject"); });

    headless.LoadScene("Services", platform::LoadSceneMode::Additive);
    headless.LoadScene("Menu", platform::LoadSceneMode::Additive);
    // Loading Menu additively must leave the objects of Services in place.
    EXPECT_NE(headless.Find("ServicesLocal"), nullptr);
    EXPECT_NE(headless.Find("MenuObject"), nullptr);

    headless.LoadScene("Level", platform::LoadSceneMode::Single);
    EXPECT_NE(headless.Find("Service"), nullptr);
    EXPECT_NE(headless.Find("LevelObject"), nullptr);
    EXPECT_EQ(headless.Find("ServicesLocal"), nullptr);
    EXPECT_EQ(headless.Find("MenuObject"), nullptr);
    EXPECT_EQ(scenes.ActiveScene().Name(), "Level");
}

TEST(Scenes, ProgressHoldsAtNineTenthsUntilActivationIsAllowed) {
    HeadlessEngine headless(CoreOnly());
    auto& scenes = headless.Engine().Scenes();
    int preloads = 0;
    scenes.Register("Level", platform::SceneDefinition{
                                 [](platform::Scene& scene) { scene.CreateObject("LevelObject"); },
                                 [&] { ++preloads; }});
    auto operation = scenes.LoadSceneAsync("Level", platform::LoadSceneMode::Single);
    // Has to be set before the first frame is stepped, or the load could run through to
    // activation.
    operation->allowActivation = false;
    EXPECT_FLOAT_EQ(operation->Progress(), 0.0f);
    headless.StepFrames(5);
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    // At 0.9 the builder's object is still absent, so the scene's content appears only with
    // activation.
    EXPECT_EQ(headless.Find("LevelObject"), nullptr);
    operation->allowActivation = true;
    headless.StepFrames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
    EXPECT_NE(headless.Find("LevelObject"), nullptr);
    // The second function of the definition runs once per load, not once per frame, although six
    // frames were stepped.
    EXPECT_EQ(preloads, 1);
}

TEST(Scenes, LoadedNotificationComesAfterEnableAndBeforeStart) {
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still writes to it
    HeadlessEngine headless(CoreOnly());
    auto& scenes = headless.Engine().Scenes();
    scenes.Register("Level", [&](platform::Scene& scene) {
        scene.CreateObject("a").AddComponent<Journal>(journal, "a");
    });
    // Subscribed before the load so that its notification is caught. It writes to the same list as
    // the component, which puts both kinds of event in one order.
    scenes.OnSceneLoaded.Subscribe([&](platform::Scene& scene, platform::LoadSceneMode) {
        journal.push_back("loaded " + scene.Name());
    });
    headless.LoadScene("Level");
    headless.StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Create", "a.Enable", "loaded Level", "a.Start"}));
}

TEST(Scenes, UnknownSceneIsRefused) {
    HeadlessEngine headless(CoreOnly());
    // The refusal shows at once as a null operation, so callers must check the result before using
    // it.
    EXPECT_EQ(headless.Engine().Scenes().LoadSceneAsync("Nowhere", platform::LoadSceneMode::Single), nullptr);
}

}  // namespace
