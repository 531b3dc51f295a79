// The F2 frame-time line reads on any picture: its text sits on a band of its own.
#include <gtest/gtest.h>

#include "platform/render/graphics_device.h"
#include "shell/frames_per_second.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

TEST(FrameTimeLabel, TheFiguresSitOnALightBandOverADarkScreen) {
    testing::HeadlessOptions options;
    options.screenWidth = 640;
    options.screenHeight = 360;
    testing::HeadlessEngine headless(options);
    auto* device = headless.Engine().GetSystem<platform::GraphicsDevice>();
    ASSERT_NE(device, nullptr);
    device->SetClearColor(platform::Color::FromHex("#2a1a10"));  // dark wood
    headless.CreateWith<FramesPerSecond>("Diagnostics");
    headless.StepFrames(30);
    const std::vector<std::uint8_t> pixels = device->ReadPixels();
    ASSERT_EQ(pixels.size(), 640u * 360u * 4u);
    const int size = FramesPerSecond::LabelSize(360);
    // Left of the first figure, inside the label's line: the band, not the screen behind it.
    const std::uint8_t* band = &pixels[(static_cast<std::size_t>(size / 2) * 640u + 1u) * 4u];
    EXPECT_GT(band[0] + band[1] + band[2], 3 * 180)
        << int(band[0]) << "," << int(band[1]) << "," << int(band[2]);
}

}  // namespace
}  // namespace rr
