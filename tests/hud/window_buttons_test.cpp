/*
 * Checks when menu and in-game buttons take a click and what then runs. Clicks go through the UI
 * system, which reports whether the target accepted them, while a shared log records the order of
 * the click event and the button's own action. A button refuses while it is locked or while the
 * scene loader is busy, and a refused click reaches neither subscribers nor the action. The symbol
 * button is also pressed and released directly to see its visual feedback apart from its action.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/symbol_button.h"
#include "hud/ui_action_button.h"
#include "menus/ui_base_button.h"
#include "platform/objects/game_object.h"
#include "platform/scenes/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "shell/scene_loader.h"
#include "shell/ui_kit/nodes.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

// A button whose lock the test holds, recording what runs in which order.
class ProbeButton final : public UIBaseButton {
public:
    // Keeps a reference, so the log has to outlive the button.
    explicit ProbeButton(std::vector<std::string>& log) : _log(log) {}
    using UIBaseButton::Lock;
    using UIBaseButton::Unlock;

private:
    void OnClick(const platform::ui::PointerEvent&) override { _log.push_back("action"); }
    std::vector<std::string>& _log;
};

class WindowButtonsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // An empty scene is enough: the tests need a load that can be started and waited for, not
        // any content.
        Headless().Engine().Scenes().Register("Elsewhere", [](platform::Scene&) {});
        canvas = &ui::MakeCanvas("Canvas", 0);
    }
    // Makes only the image that can be hit; the test adds the button component itself and steps a
    // frame before clicking.
    platform::GameObject& Button(const char* name, platform::Vector2 at) {
        return ui::AddImage(*canvas, name, "Sprites/UI/button_play",
                            ui::Placement::At({0.5f, 0.5f}, at, {160, 160}))
            .GetGameObject();
    }
    bool Click(platform::GameObject& object) { return platform::ui::UiSystem::Current().Click(object); }

    platform::GameObject* canvas = nullptr;
    std::vector<std::string> log;
};

TEST_F(WindowButtonsTest, AnAcceptedClickRaisesTheEventBeforeTheAction) {
    platform::GameObject& object = Button("Probe", {0, 0});
    auto& button = object.AddComponent<ProbeButton>(log);
    button.OnClickEvent.Subscribe([&](const platform::ui::PointerEvent&) { log.push_back("event"); });
    Headless().StepFrames(1);
    EXPECT_TRUE(Click(object));
    // Subscribers run first, so they see the state from before the action changes it.
    EXPECT_EQ(log, (std::vector<std::string>{"event", "action"}));
}

TEST_F(WindowButtonsTest, ALockedButtonAndEveryButtonDuringASceneLoadRefuseClicks) {
    platform::GameObject& object = Button("Probe", {0, 0});
    auto& button = object.AddComponent<ProbeButton>(log);
    button.OnClickEvent.Subscribe([&](const platform::ui::PointerEvent&) { log.push_back("event"); });
    Headless().StepFrames(1);

    button.Lock();
    EXPECT_FALSE(button.AcceptsClicks());
    EXPECT_FALSE(Click(object));
    button.Unlock();

    // The button is unlocked again by now, so the refusal below can only come from the load in
    // progress.
    SceneLoader::Instance().LoadLevel("Elsewhere", false);
    ASSERT_TRUE(SceneLoader::Instance().InProgress());
    EXPECT_FALSE(button.AcceptsClicks());
    EXPECT_FALSE(Click(object));
    // Covers both refusals at once: neither the locked click nor the one during the load left an
    // entry.
    EXPECT_TRUE(log.empty());

    ASSERT_TRUE(Headless().StepUntil([] { return !SceneLoader::Instance().InProgress(); }, 5.0f));
    canvas = &ui::MakeCanvas("Canvas", 0);
    // Built afresh on a new canvas rather than reached through references from before the load. It
    // has no subscriber, which is why the log ends up with the action alone.
    platform::GameObject& again = Button("Probe", {0, 0});
    again.AddComponent<ProbeButton>(log);
    Headless().StepFrames(1);
    EXPECT_TRUE(Click(again)) << "clicks are taken again once the load has finished";
    EXPECT_EQ(log, (std::vector<std::string>{"action"}));
}

TEST_F(WindowButtonsTest, AnActionButtonRunsItsActionAndShrinksWhileHeld) {
    UIActionButton& button = hud::AddSymbolButton(*canvas, "Go", "Sprites/UI/button_play",
                                                  ui::Placement::At({0.5f, 0.5f}, {0, 0}, {160, 160}), "Go");
    int runs = 0;
    button.Action = [&] { ++runs; };
    Headless().StepFrames(1);
    auto& rect = *button.GetGameObject().GetComponent<platform::ui::RectTransform>();
    // Pressing and releasing change only the feedback scale. The action count is still 1 after the
    // real click below, so this pair did not run the action.
    button.OnPointerDown({});
    EXPECT_FLOAT_EQ(rect.FeedbackScale, UIActionButton::kPressedScale);
    button.OnPointerUp({});
    EXPECT_FLOAT_EQ(rect.FeedbackScale, 1.0f);
    EXPECT_TRUE(Click(button.GetGameObject()));
    EXPECT_EQ(runs, 1);
    platform::GameObject* caption = Headless().Find("GoCaption");
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(Click(*caption)) << "the word under the symbol is not part of the target";
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace rr
