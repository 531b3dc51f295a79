#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/camera.h"
#include "platform/render/graphics_device.h"
#include "platform/render/sprite.h"
#include "platform/storage/temporary_directory.h"
#include "support/headless_engine.h"

namespace rr::testing {

// A small headless screen with a camera at the origin and helpers to make solid sprites and read
// the colour at a world point.
class RenderScene : public EngineTest {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    HeadlessOptions Options() const override {
        HeadlessOptions options;
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        return options;
    }

    void SetUp() override {
        EngineTest::SetUp();
        camera = &Headless().CreateWith<platform::Camera>("Camera");
        camera->SetSize(5.0f);
        camera->SetBackgroundColor(kSky);
    }

    platform::GraphicsDevice& Device() { return *Headless().Engine().GetSystem<platform::GraphicsDevice>(); }

    /// A sprite of one flat colour, width × height source pixels, written as SVG and loaded.
    std::shared_ptr<platform::Sprite> SolidSprite(const std::string& name, int width, int height,
                                                  const std::string& hex) {
        const std::filesystem::path file = folder.Path() / (name + ".svg");
        std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
                            << height << "\" viewBox=\"0 0 " << width << ' ' << height << "\"><rect width=\""
                            << width << "\" height=\"" << height << "\" fill=\"" << hex << "\"/></svg>";
        return platform::LoadSpriteFile(file);
    }

    /// Redraws the frame and keeps its pixels.
    void Capture() {
        pixels = Device().ReadPixels();
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
    }

    /// The captured colour at a world point, seen through the camera.
    platform::Color At(platform::Vector2 world) const {
        const platform::Vector2 screen = camera->WorldToScreen(world);
        const int x = std::clamp(static_cast<int>(std::floor(screen.x)), 0, kWidth - 1);
        const int row = std::clamp(kHeight - 1 - static_cast<int>(std::floor(screen.y)), 0, kHeight - 1);
        const std::uint8_t* p = &pixels[static_cast<std::size_t>((row * kWidth + x) * 4)];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }

    static bool Near(const platform::Color& a, const platform::Color& b, float tolerance = 0.03f) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

    static constexpr platform::Color kSky{0.4f, 0.7f, 1.0f, 1.0f};  // #66b3ff

    platform::TemporaryDirectory folder{"rr-render"};
    platform::Camera* camera = nullptr;
    std::vector<std::uint8_t> pixels;
};

}  // namespace rr::testing

namespace platform {
// Test messages show colours as their channels.
inline std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << '(' << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}
}  // namespace platform
