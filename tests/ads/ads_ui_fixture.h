#pragma once

// A menu-like world for the advert interface's tests: a headless engine with the interface, the
// game's ads manager (video and house adaptors) and inventory service, and a canvas to put buttons on.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ads/ads_manager.h"
#include "ads/ads_manager_builder.h"
#include "ads/cross_promotion_builder.h"
#include "platform/loop/engine.h"
#include "platform/render/graphics_device.h"
#include "platform/services/ad_network.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/ui_system.h"
#include "progression/inventory_service.h"
#include "shell/ui_kit/nodes.h"
#include "support/headless_engine.h"

namespace ads_test {

class AdsUiWorld {
public:
    AdsUiWorld() {
        manager = &rr::BuildAdsManager(headless.CreateObject("AdsManager"));
        rr::AddCrossPromotion(*manager);
        inventory = &rr::InventoryService::Instance();
        canvas = &rr::ui::MakeCanvas(headless.CreateObject("MenuCanvas"), 0);
        headless.StepFrames(1);  // the manager starts
    }

    /// The headless answer of the ad network's next advert: "finished", "skipped" or "failed".
    void Answer(const char* answer) {
        headless.Engine().Settings().SetString(platform::AdNetwork::kAnswerKey, answer);
    }

    bool Click(platform::GameObject& object) { return platform::ui::UiSystem::Current().Click(object); }
    bool Click(const std::string& name) {
        platform::GameObject* object = headless.Find(name);
        return object != nullptr && Click(*object);
    }

    std::int64_t Coins() const { return inventory->GetCurrencyBalance("Coin"); }

    /// Saves the screen as <name>.png in the folder named by RR_ADS_SCREENSHOTS, when it is set.
    void Screenshot(const std::string& name) {
        const char* folder = std::getenv("RR_ADS_SCREENSHOTS");
        if (folder == nullptr) return;
        auto* device = headless.Engine().GetSystem<platform::GraphicsDevice>();
        ASSERT_NE(device, nullptr);
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(device->SaveScreenshot(std::filesystem::path(folder) / (name + ".png")));
    }

    /// The colour of one screen pixel (x right, y down from the top-left corner).
    platform::Color Pixel(int x, int y) {
        auto* device = headless.Engine().GetSystem<platform::GraphicsDevice>();
        if (device == nullptr) return {};
        const std::vector<std::uint8_t> pixels = device->ReadPixels();
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(device->Width()) +
                                static_cast<std::size_t>(x)) *
                               4;
        if (pixels.size() < at + 4) return {};
        return {pixels[at] / 255.0f, pixels[at + 1] / 255.0f, pixels[at + 2] / 255.0f,
                pixels[at + 3] / 255.0f};
    }

    rr::testing::HeadlessEngine headless;
    rr::AdsManager* manager = nullptr;
    rr::InventoryService* inventory = nullptr;
    platform::GameObject* canvas = nullptr;
};

}  // namespace ads_test
