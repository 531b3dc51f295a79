/*
 * Renders the boot scene at 640x360 and reads the pixels back after each of its first two frames.
 * The first must be one flat colour with no picture uploaded, and the second must show the two
 * pictures uploaded by then.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/game_scenes.h"
#include "platform/render/graphics_device.h"
#include "platform/render/sprite_preparer.h"
#include "platform/scenes/scene_manager.h"
#include "shell/scene_names.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

// Pixels of the frame (RGBA) that differ from its first pixel.
std::size_t PixelsUnlikeTheFirst(const std::vector<std::uint8_t>& frame) {
    std::size_t unlike = 0;
    // Starts at the second pixel, since the first is the reference, and ignores alpha. An empty
    // frame would give 0, which is why the test asserts that the frame has pixels before it
    // counts.
    for (std::size_t i = 4; i + 3 < frame.size(); i += 4) {
        if (frame[i] != frame[0] || frame[i + 1] != frame[1] || frame[i + 2] != frame[2]) ++unlike;
    }
    return unlike;
}

TEST(Splash, TheFirstFrameIsTheSkyColourAloneAndThePicturesArePreparedForTheNext) {
    testing::HeadlessOptions options;
    options.screenWidth = 640;
    options.screenHeight = 360;
    testing::HeadlessEngine headless(options);
    RegisterGameContent(headless.Engine());
    headless.Engine().Scenes().LoadSceneNow(scenes::kBoot, platform::LoadSceneMode::Single);
    auto* device = headless.Engine().GetSystem<platform::GraphicsDevice>();
    ASSERT_NE(device, nullptr);

    headless.StepFrames(1);
    EXPECT_EQ(device->Sprites().Done().uploaded, 0) << "the first frame waits for no picture";
    const std::vector<std::uint8_t> first = device->ReadPixels();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(PixelsUnlikeTheFirst(first), 0u);
    EXPECT_EQ((std::vector<int>{first[0], first[1], first[2]}), (std::vector<int>{0x47, 0xb8, 0xee}));

    headless.StepFrames(1);
    EXPECT_EQ(device->Sprites().Done().uploaded, 2) << "the splash background and the logo";
    // A pixel takes four bytes, so this asks for more than half of them to differ: over 115200 of
    // 230400.
    EXPECT_GT(PixelsUnlikeTheFirst(device->ReadPixels()), first.size() / 4 / 2) << "the pictures are drawn";
}

}  // namespace
}  // namespace rr
