/*
 * Draws text into a headless 960 × 540 frame and judges it in two ways: by finding pixels of the
 * text's colour, and by reading the font library's count of rasterised textures. FindInk turns a
 * frame into a bounding box, which the placement checks compare with the node's rectangle in
 * pixels. The counter tests take a baseline once a first frame has run and compare later counts
 * with it.
 */
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/graphics_device.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "ui_test_support.h"

namespace {

using platform::GameObject;
using platform::ui::Rect;
using platform::ui::Text;
using platform::ui::TextAnchor;
using rr::testing::HeadlessEngine;
using rr::testing::HeadlessOptions;
using rr::testing::ui::MakeCanvas;
using rr::testing::ui::MakeNode;
using rr::testing::ui::PixelAt;

// The columns (x from the left) and rows (y from the bottom) of the frame holding pixels of
// nearly this colour, inside a box of pixels.
struct Ink {
    int count = 0;
    // The starting limits lie beyond the real range, so the first match replaces them. They mean
    // nothing while count is 0.
    int minX = 1 << 30;
    int maxX = -1;
    int minY = 1 << 30;
    int maxY = -1;
};

// Scans the whole frame with y counted from the bottom. Some tests change the text and call this
// without stepping a frame, so they rely on ReadPixels to show the current state.
Ink FindInk(platform::GraphicsDevice& device, Rect box, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const std::vector<std::uint8_t> pixels = device.ReadPixels();
    Ink ink;
    for (int y = 0; y < device.Height(); ++y) {
        for (int x = 0; x < device.Width(); ++x) {
            if (!box.Contains({static_cast<float>(x), static_cast<float>(y)})) continue;
            const auto p = PixelAt(pixels, device.Width(), device.Height(), x, y);
            // A match may differ by 8 per channel, so edge pixels strongly blended with the
            // background are left out of the box.
            if (std::abs(p.r - r) > 8 || std::abs(p.g - g) > 8 || std::abs(p.b - b) > 8) continue;
            ++ink.count;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
        }
    }
    return ink;
}

HeadlessOptions SmallScreen() {
    HeadlessOptions options;
    options.screenWidth = 960;  // half a canvas unit per pixel
    // The canvas is 1080 units high, so one unit is 540 / 1080 = 0.5 pixel and a font size of 80
    // is 40 pixels.
    options.screenHeight = 540;
    return options;
}

class TextDrawing : public ::testing::Test {
protected:
    // Declared first because the two members below are initialised from it, in declaration order.
    HeadlessEngine headless{SmallScreen()};
    GameObject& canvas = MakeCanvas(headless, "Canvas");
    platform::GraphicsDevice& device = *headless.Engine().GetSystem<platform::GraphicsDevice>();
};

TEST_F(TextDrawing, CyrillicTextRendersInItsColourInsideItsRect) {
    // Canvas (200, 400, 1200, 200) is pixels (100, 200, 600, 100).
    GameObject& node = MakeNode(canvas, "Title", {{0, 0}, {0, 0}, {0, 0}, {200, 400}, {1200, 200}});
    Text& text = node.AddComponent<Text>();
    text.SetText("Гараж — Привет, мир!");
    text.FontSize = 80.0f;
    text.SetColor({0, 1, 0, 1});
    const Ink ink = FindInk(device, {0, 0, 960, 540}, 0, 255, 0);
    // Backs up the bounds checks that follow: with no ink, minX would be 1 << 30 and maxY −1, and
    // they would pass.
    EXPECT_GT(ink.count, 1500);
    EXPECT_GE(ink.minX, 100);
    EXPECT_LE(ink.maxY, 300);
    EXPECT_GE(ink.minY, 200);
    EXPECT_GT(text.PreferredSize().x, 500.0f);  // canvas units of a long line at 80 units
}

TEST_F(TextDrawing, AlignmentPlacesTheTextInItsRect) {
    // Canvas (100, 100, 1600, 400) is pixels (50, 50, 800, 200).
    GameObject& node = MakeNode(canvas, "Label", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {1600, 400}});
    Text& text = node.AddComponent<Text>();
    text.SetText("Level 7");
    text.FontSize = 60.0f;
    text.SetColor({1, 0, 0, 1});
    struct Case {
        TextAnchor anchor;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 top, 1 middle, 2 bottom
    };
    for (const Case c : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, 1, 1},
                         Case{TextAnchor::LowerRight, 2, 2}}) {
        text.Alignment = c.anchor;
        const Ink ink = FindInk(device, {0, 0, 960, 540}, 255, 0, 0);
        // Ends the test before untouched starting limits get into the averages.
        ASSERT_GT(ink.count, 100);
        const float middleX = (ink.minX + ink.maxX) / 2.0f;
        const float middleY = (ink.minY + ink.maxY) / 2.0f;
        // For left and right this really compares an edge, and the text's width drops out. With
        // ink from 52 to 150 the middle is 101 and the expected middle 50 + 49 = 99; the
        // difference of 2 is that of the left edge, 52 − 50.
        const float expectedX = c.column == 0   ? 50 + (middleX - ink.minX)
                                : c.column == 1 ? 450
                                                : 850 - (ink.maxX - middleX);
        EXPECT_NEAR(middleX, expectedX, 6.0f) << c.column;
        const float expectedY = c.row == 0   ? 250 - (ink.maxY - middleY)
                                : c.row == 1 ? 150
                                             : 50 + (middleY - ink.minY);
        EXPECT_NEAR(middleY, expectedY, 15.0f) << c.row;
    }
}

TEST_F(TextDrawing, OnlyAChangeOfTextSizeOrStyleRasterisesAgain) {
    GameObject& node = MakeNode(canvas, "Coins", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {600, 100}});
    Text& text = node.AddComponent<Text>();
    text.SetText("1250");
    platform::ui::FontLibrary& fonts = platform::ui::UiSystem::Current().Fonts();
    // Lets the first drawing happen, so that its texture belongs to the baseline.
    headless.StepFrames(1);
    const auto start = fonts.RasterizedCount();
    headless.StepFrames(5);
    text.SetColor({1, 0, 0, 0.5f});  // colour and alpha are applied when drawing
    node.GetTransform().SetLocalScale({1.2f, 1.2f, 1.0f});
    headless.StepFrames(2);
    EXPECT_EQ(fonts.RasterizedCount(), start);
    text.SetText("1300");
    headless.StepFrames(2);
    EXPECT_EQ(fonts.RasterizedCount(), start + 1);
    text.Bold = true;
    headless.StepFrames(1);
    text.OutlineWidth = 2.0f;  // the outline is one more texture
    headless.StepFrames(1);
    // One for the new text, and three for bold and outline together. Those two changes get
    // separate frames, so the bold text is drawn once without an outline.
    EXPECT_EQ(fonts.RasterizedCount(), start + 4);
}

// Draws the diagnostics line the way the frame-time overlay does.
class OverlayLine final : public platform::Component {
public:
    std::string text = "16.7 ms (60 FPS, 50 Fixed FPS)";

private:
    void OnImmediateGui() override {
        // Multiplied before dividing, as 2 / 100 in integers would be 0. Here 540 × 2 / 100 = 10
        // pixels.
        const int size = platform::Input::ScreenHeight() * 2 / 100;
        platform::ui::LabelStyle style;
        style.FontSize = size;
        style.TextColor = {0, 0, 1, 1};
        platform::ui::ImmediateGui::Label(
            {0, 0, static_cast<float>(platform::Input::ScreenWidth()), static_cast<float>(size)}, text,
            style);
    }
};

TEST_F(TextDrawing, AnImmediateLabelDrawsFromTheTopLeftAndIsKeptWhileUnchanged) {
    OverlayLine& overlay = headless.CreateWith<OverlayLine>("Diagnostics");
    platform::ui::FontLibrary& fonts = platform::ui::UiSystem::Current().Fonts();
    headless.StepFrames(1);
    const Ink ink = FindInk(device, {0, 0, 960, 540}, 0, 0, 255);
    EXPECT_GT(ink.count, 20);
    // The label's rectangle counts y down from the top while FindInk counts it up from the bottom,
    // so the top 10 rows are 530 to 539.
    EXPECT_GE(ink.minY, 540 - 10);  // within the 10-pixel rectangle at the top
    EXPECT_LT(ink.minX, 10);
    const auto count = fonts.RasterizedCount();
    headless.StepFrames(10);
    EXPECT_EQ(fonts.RasterizedCount(), count);
    overlay.text = "16.8 ms (60 FPS, 50 Fixed FPS)";
    // Three frames show the new text but one texture is added: it is made once and then reused.
    headless.StepFrames(3);
    EXPECT_EQ(fonts.RasterizedCount(), count + 1);
    platform::ui::ImmediateGui::Label({0, 0, 100, 100}, "outside the pass");  // ignored, no texture
    EXPECT_EQ(fonts.RasterizedCount(), count + 1);
}

}  // namespace
