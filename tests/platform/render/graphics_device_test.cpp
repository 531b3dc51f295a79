/*
 * Checks that render passes added or removed from inside a running pass leave the current frame
 * alone and apply from the next one. It also shows that passes run in the order of their stage,
 * not of registration: the overlay is added first but drawn last.
 */
#include "platform/render/graphics_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_engine.h"

namespace rr::testing {
namespace {

using platform::RenderPass;

using RenderPasses = EngineTest;

TEST_F(RenderPasses, PassesChangedWhileDrawingTakeEffectFromTheNextFrame) {
    auto& device = *Headless().Engine().GetSystem<platform::GraphicsDevice>();
    std::vector<std::string> drawn;
    // Only the addresses count, as owner keys for RemovePasses; the equal values do not matter.
    const int builder = 0;
    const int late = 0;
    device.AddPass(RenderPass::Overlay, &late, [&] { drawn.push_back("overlay"); });
    device.AddPass(RenderPass::Canvas, &builder, [&] {
        drawn.push_back("canvas");
        // An interface that builds itself while drawing: a new pass, and this one removed.
        device.AddPass(RenderPass::ImmediateGui, &late, [&] { drawn.push_back("labels"); });
        // This removes the very callback being run, so its captures must stay alive until it
        // returns.
        device.RemovePasses(&builder);
    });
    device.Render();
    EXPECT_EQ(drawn, (std::vector<std::string>{"canvas", "overlay"}));
    drawn.clear();
    device.Render();
    EXPECT_EQ(drawn, (std::vector<std::string>{"labels", "overlay"}));
    device.RemovePasses(&late);
    drawn.clear();
    device.Render();
    EXPECT_TRUE(drawn.empty());
}

}  // namespace
}  // namespace rr::testing
