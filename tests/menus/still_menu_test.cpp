// The level menu from a real start-up, on the shipped content: once it has settled it draws
// nothing until something on it moves, and what it then shows is drawn every frame of the move.
#include <gtest/gtest.h>

#include <memory>

#include "app/game_scenes.h"
#include "platform/render/graphics_device.h"
#include "platform/ui/ui_system.h"
#include "shell/scene_loader.h"
#include "shell/scene_names.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

class StillMenu : public ::testing::Test {
protected:
    void SetUp() override {
        testing::HeadlessOptions options;
        options.screenWidth = 640;  // a quarter of the pixels: the frames' content is what matters
        options.screenHeight = 360;
        _headless = std::make_unique<testing::HeadlessEngine>(options);
        RegisterGameContent(Engine());
        Engine().Scenes().LoadSceneNow(scenes::kBoot, platform::LoadSceneMode::Single);
        ASSERT_TRUE(_headless->StepUntil(
            [&] {
                return Engine().Scenes().ActiveScene().Name() == scenes::kLevelMenu &&
                       !SceneLoader::Instance().InProgress();
            },
            15.0f));
    }
    void TearDown() override {
        Engine().Quit();
        _headless->StepFrames(1);
        _headless.reset();
    }

    platform::Engine& Engine() { return _headless->Engine(); }
    platform::GraphicsDevice& Device() { return *Engine().GetSystem<platform::GraphicsDevice>(); }
    /// Frames presented while `frames` frames run.
    int PresentedOver(int frames) {
        const int before = Device().FramesPresented();
        _headless->StepFrames(frames);
        return Device().FramesPresented() - before;
    }
    /// Steps until a whole second passes without a frame presented; false when it never does.
    bool Settles() {
        for (int second = 0; second < 10; ++second) {
            if (PresentedOver(60) == 0) return true;
        }
        return false;
    }

    std::unique_ptr<testing::HeadlessEngine> _headless;
};

TEST_F(StillMenu, ASettledMenuDrawsNothingUntilATapMovesItAndThenDrawsEveryFrameOfTheMove) {
    ASSERT_TRUE(Settles()) << "the menu keeps changing";
    const std::vector<std::uint8_t> settled = Device().ReadPixels();
    EXPECT_EQ(PresentedOver(30), 0);

    // The second card scrolls into the middle: every frame of the scroll is shown.
    platform::GameObject* desert = Engine().FindObject("LevelCard_Desert");
    ASSERT_NE(desert, nullptr);
    ASSERT_TRUE(platform::ui::UiSystem::Current().Click(*desert));
    EXPECT_EQ(PresentedOver(10), 10);
    ASSERT_TRUE(Settles());
    const std::vector<std::uint8_t> moved = Device().ReadPixels();
    ASSERT_EQ(moved.size(), settled.size());
    EXPECT_NE(moved, settled) << "a read-back draws the frame as it is now, not the one last presented";
}

}  // namespace
}  // namespace rr
