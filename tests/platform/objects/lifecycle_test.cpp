#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_engine.h"

namespace {

using rr::testing::HeadlessEngine;
using rr::testing::HeadlessOptions;

// Writes every hook it receives into a shared journal.
class Recorder final : public platform::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}

private:
    void Note(const char* hook) { _journal.push_back(_name + "." + hook); }
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnPhysicsStep() override { Note("Physics"); }
    void OnFrame() override { Note("Frame"); }
    void OnLateFrame() override { Note("Late"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }

    std::vector<std::string>& _journal;
    std::string _name;
};

HeadlessOptions CoreOnly() {
    HeadlessOptions options;
    options.media = false;
    options.frameTime = 0.02f;  // one physics step per frame
    return options;
}

TEST(Lifecycle, HooksRunInFrameOrder) {
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still writes to it
    HeadlessEngine headless(CoreOnly());
    headless.CreateObject("a").AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Create", "a.Enable"}));
    headless.StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Create", "a.Enable", "a.Start", "a.Physics", "a.Frame",
                                                 "a.Late"}));
}

TEST(Lifecycle, ObjectActivatedLaterCreatesThenEnablesThenStarts) {
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still writes to it
    HeadlessEngine headless(CoreOnly());
    platform::GameObject& object = headless.CreateObject("late");
    object.SetActive(false);
    object.AddComponent<Recorder>(journal, "late");
    headless.StepFrames(2);
    EXPECT_TRUE(journal.empty());

    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Create", "late.Enable"}));
    headless.StepFrames(1);
    EXPECT_EQ(journal[2], "late.Start");

    object.SetActive(false);
    EXPECT_EQ(journal.back(), "late.Disable");
    journal.clear();
    headless.StepFrames(2);
    EXPECT_TRUE(journal.empty());
}

// It starts before the frame it was added in is drawn, so nothing it hides or lays out at its start
// shows unprepared for one frame; its first OnFrame is the next frame's.
TEST(Lifecycle, ComponentAddedDuringAFrameStartsBeforeThatFrameIsDrawn) {
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still writes to it
    HeadlessEngine headless(CoreOnly());

    class Spawner final : public platform::Component {
    public:
        explicit Spawner(std::vector<std::string>& journal) : _journal(journal) {}

    private:
        void OnFrame() override {
            if (!_spawned) GetGameObject().AddComponent<Recorder>(_journal, "added");
            _spawned = true;
        }
        std::vector<std::string>& _journal;
        bool _spawned = false;
    };
    headless.CreateWith<Spawner>("spawner", journal);
    headless.StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"added.Create", "added.Enable", "added.Start"}));
    headless.StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"added.Create", "added.Enable", "added.Start", "added.Physics",
                                                 "added.Frame", "added.Late"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still writes to it
    HeadlessEngine headless(CoreOnly());

    class Destroyer final : public platform::Component {
    public:
        explicit Destroyer(platform::GameObject& victim) : _victim(victim) {}

    private:
        void OnFrame() override {
            if (_done) return;
            platform::Engine::Current().Destroy(_victim);
            _done = true;
        }
        platform::GameObject& _victim;
        bool _done = false;
    };
    platform::GameObject& victim = headless.CreateObject("victim");
    victim.AddComponent<Recorder>(journal, "parent");
    victim.CreateChild("child").AddComponent<Recorder>(journal, "child");
    headless.StepFrames(1);
    journal.clear();

    auto& destroyer = headless.CreateWith<Destroyer>("destroyer", victim);
    const std::weak_ptr<void> alive = victim.LifetimeToken();
    headless.StepFrames(1);
    // Still got its late frame in the frame it was destroyed; then disable before destroy, children included.
    EXPECT_EQ(journal, (std::vector<std::string>{"parent.Physics", "child.Physics", "parent.Frame", "child.Frame",
                                                 "parent.Late", "child.Late", "parent.Disable", "child.Disable",
                                                 "parent.Destroy", "child.Destroy"}));
    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(headless.Find("victim"), nullptr);
    platform::Engine::Current().Destroy(destroyer.GetGameObject());
    headless.StepFrames(1);
}

TEST(Lifecycle, InstantiateBuildsTheWholeTreeBeforeCreateRuns) {
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still writes to it
    HeadlessEngine headless(CoreOnly());

    class ReadsChild final : public platform::Component {
    public:
        explicit ReadsChild(std::vector<std::string>& journal) : _journal(journal) {}
        int value = 0;

    private:
        void OnCreate() override {
            _journal.push_back("value=" + std::to_string(value));
            _journal.push_back(GetGameObject().FindChild("wheel") != nullptr ? "child found" : "no child");
        }
        std::vector<std::string>& _journal;
    };
    const platform::ObjectTemplate recipe{"car", [&](platform::GameObject& root) {
                                              root.AddComponent<ReadsChild>(journal).value = 7;
                                              root.CreateChild("wheel");
                                          }};
    platform::GameObject& car = headless.Engine().Instantiate(recipe);
    EXPECT_EQ(car.Name(), "car");
    EXPECT_EQ(journal, (std::vector<std::string>{"value=7", "child found"}));
}

TEST(Lookups, ComponentInParentAndFindObjectOfType) {
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still writes to it
    HeadlessEngine headless(CoreOnly());
    platform::GameObject& root = headless.CreateObject("root");
    auto& recorder = root.AddComponent<Recorder>(journal, "root");
    platform::GameObject& leaf = root.CreateChild("mid").CreateChild("leaf");
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &recorder);
    EXPECT_EQ(leaf.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(headless.Engine().FindObjectOfType<Recorder>(), &recorder);
    root.SetActive(false);
    EXPECT_EQ(headless.Engine().FindObjectOfType<Recorder>(), nullptr);
}

TEST(Transform, ChildFollowsParentPoseAndWorldSettersInvert) {
    HeadlessEngine headless(CoreOnly());
    platform::GameObject& parent = headless.CreateObject("parent");
    parent.GetTransform().SetLocalPosition({10.0f, 5.0f});
    parent.GetTransform().SetLocalRotation(90.0f);
    parent.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    platform::GameObject& child = parent.CreateChild("child");
    child.GetTransform().SetLocalPosition({1.0f, 0.0f});
    const platform::Vector3 world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 10.0f, 1e-5f);
    EXPECT_NEAR(world.y, 7.0f, 1e-5f);
    EXPECT_NEAR(child.GetTransform().Rotation(), 90.0f, 1e-5f);

    child.GetTransform().SetPosition({4.0f, 5.0f});
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(child.GetTransform().LocalPosition().y, 3.0f, 1e-5f);
    // Whatever moves up the hierarchy shows in the child's world version.
    const std::uint64_t seen = child.GetTransform().WorldVersion();
    parent.GetTransform().SetLocalPosition({11.0f, 5.0f});
    EXPECT_GT(child.GetTransform().WorldVersion(), seen);
    const std::uint64_t moved = child.GetTransform().WorldVersion();
    platform::GameObject& other = headless.CreateObject("other");
    child.SetParent(&other);  // same local values under a new parent: the world pose moved
    EXPECT_GT(child.GetTransform().WorldVersion(), moved);
}

// Adds a late component to its own object when it is switched off, as a cleanup hook might.
class LateAdder final : public platform::Component {
public:
    explicit LateAdder(std::vector<std::string>& journal) : _journal(journal) {}

private:
    void OnDisable() override { GetGameObject().AddComponent<Recorder>(_journal, "late"); }
    std::vector<std::string>& _journal;
};

TEST(Lifecycle, ComponentsAddedWhileASceneUnloadsAreNeverCreated) {
    HeadlessEngine headless(CoreOnly());
    std::vector<std::string> journal;
    headless.Engine().Scenes().Register("Level", [&](platform::Scene& scene) {
        scene.CreateObject("cleaner").AddComponent<LateAdder>(journal);
    });
    headless.Engine().Scenes().Register("Menu", [](platform::Scene&) {});
    ASSERT_NE(headless.LoadScene("Level"), nullptr);
    ASSERT_NE(headless.LoadScene("Menu"), nullptr);
    // Created and enabled, it would have gone without OnDisable or OnDestroy.
    EXPECT_TRUE(journal.empty()) << journal.front();
}

}  // namespace
