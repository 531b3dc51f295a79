/*
 * Builds a menu-like screen from images, texts, a slider, a button and a scrolling strip of cards,
 * renders it and samples two pixels. Most of the test puts the widgets to work together; the
 * pixels confirm that sky and panel are drawn in the right places. Canvas children are made back
 * to front, sky before panel before strip, since later siblings lie on top. The canvas is 1920 ×
 * 1080 units on 1280 × 720 pixels, so a pixel coordinate is a canvas coordinate times 2/3.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/graphics_device.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui_test_support.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Sprite;
using platform::ui::Image;
using platform::ui::ImageType;
using platform::ui::Text;
using platform::ui::TextAnchor;
using rr::testing::HeadlessEngine;
using rr::testing::HeadlessOptions;
using rr::testing::ui::MakeCanvas;
using rr::testing::ui::MakeNode;
using rr::testing::ui::PixelAt;

// Returns the label so that callers can add bold, outline, shadow or wrapping, which have no
// parameters here.
Text& AddText(GameObject& parent, const std::string& text, float size, TextAnchor anchor, Color color,
              const rr::testing::ui::Place& place) {
    GameObject& node = MakeNode(parent, "Text", place);
    Text& label = node.AddComponent<Text>();
    label.SetText(text);
    label.FontSize = size;
    label.Alignment = anchor;
    label.SetColor(color);
    return label;
}

Image& AddImage(GameObject& node, const char* sprite) {
    Image& image = node.AddComponent<Image>();
    image.SetSprite(Sprite::Load(sprite));
    return image;
}

class FrameTimeLine final : public platform::Component {
    void OnImmediateGui() override {
        platform::ui::LabelStyle style;
        // 720 × 2 / 100 in integers is 14, which fits the rectangle's height of 20.
        style.FontSize = platform::Input::ScreenHeight() * 2 / 100;
        platform::ui::ImmediateGui::Label({0, 0, static_cast<float>(platform::Input::ScreenWidth()), 20.0f},
                                          "16.7 ms (60 FPS, 50 Fixed FPS)", style);
    }
};

// Every widget on one screen, the way a menu of the game puts them together. With
// RR_UI_SANDBOX_PNG set the frame is saved there for a person to look at.
TEST(UiSandbox, EveryWidgetComposesIntoOneScreen) {
    HeadlessOptions options;
    options.screenWidth = 1280;
    options.screenHeight = 720;
    HeadlessEngine headless(options);
    auto& device = *headless.Engine().GetSystem<platform::GraphicsDevice>();
    GameObject& canvas = MakeCanvas(headless, "Canvas");
    GameObject& sky = MakeNode(canvas, "Sky", {});
    platform::ui::RectTransformOf(sky).FillParent();
    sky.AddComponent<platform::ui::RawImage>().SetColor(Color::FromHex("#7ec8f0"));

    // Centred on (960, 710), so it covers x 410..1510 and y 410..1010 in canvas units, about
    // 273..1007 and 273..673 in pixels. The points sampled at the end depend on this.
    GameObject& panel =
        MakeNode(canvas, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 170}, {1100, 600}});
    Image& panelImage = AddImage(panel, "Sprites/UI/panel");
    panelImage.Type = ImageType::Sliced;
    panelImage.Border = {60, 60, 60, 60};
    Text& title = AddText(panel, "Garage", 72, TextAnchor::UpperCenter, Color::FromHex("#2b2233"),
                          {{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {0, 100}});
    title.Bold = true;
    title.ShadowOffset = {3, -3};
    title.ShadowColor = {0, 0, 0, 0.25f};
    Text& russian = AddText(panel, "Гараж — выберите машину и улучшите её, чтобы проехать дальше", 38,
                            TextAnchor::MiddleCenter, Color::FromHex("#3e3558"),
                            {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 60}, {-120, 110}});
    // Wrapping keeps the long line within the panel's 1100 less 120 = 980 units.
    russian.WordWrap = true;

    GameObject& gauge =
        MakeNode(panel, "Fuel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {700, 48}});
    AddImage(gauge, "Sprites/UI/slider_back");
    auto& slider = gauge.AddComponent<platform::ui::Slider>();
    GameObject& fill = MakeNode(gauge, "Fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
    AddImage(fill, "Sprites/UI/slider_fill").Type = ImageType::Filled;
    // A guide for the knob with no graphic of its own: 700 − 48 = 652 units wide, so it starts and
    // ends 24 units inside the gauge.
    GameObject& track = MakeNode(gauge, "Track", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-48, 0}});
    // Its height is the track's 48 units plus 24, which makes the knob a 72-unit square.
    GameObject& knob = MakeNode(track, "Knob", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {72, 24}});
    AddImage(knob, "Sprites/UI/slider_knob").PreserveAspect = true;
    slider.SetFillRect(fill.GetComponent<platform::ui::RectTransform>());
    slider.SetHandleRect(knob.GetComponent<platform::ui::RectTransform>());
    // Set after both parts are handed over, so the slider knows its fill and handle when the value
    // arrives.
    slider.SetValue(0.6f);

    GameObject& play = MakeNode(panel, "Play", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {360, 120}});
    AddImage(play, "Sprites/UI/button_green");
    play.AddComponent<platform::ui::Button>();
    Text& playText = AddText(play, "Играть", 54, TextAnchor::MiddleCenter, Color::White(),
                             {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {0, 0}});
    playText.Bold = true;
    playText.OutlineWidth = 3.0f;
    playText.OutlineColor = Color::FromHex("#2b2233");

    GameObject& strip = MakeNode(canvas, "Strip", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-80, 300}});
    // The row of cards is wider than the strip, so without the mask it would be drawn past the
    // strip's ends.
    strip.AddComponent<platform::ui::RectMask>();
    auto& scroll = strip.AddComponent<platform::ui::ScrollRect>();
    GameObject& content = MakeNode(strip, "Content", {{0, 0}, {0, 1}, {0, 0.5f}, {}, {0, 0}});
    // The content is 40 + 8 × 360 + 7 × 30 + 40 = 3170 units wide and the strip 1920 − 80 = 1840,
    // so 1330 units are hidden and the position 0.3 set below means a shift of 399.
    auto& row = content.AddComponent<platform::ui::HorizontalLayoutGroup>();
    row.Padding = {40, 40, 0, 0};
    row.Spacing = 30.0f;
    const char* names[] = {"Луг", "Desert", "Горы", "Forest", "Луна", "Canyon", "Тундра", "Beach"};
    for (int i = 0; i < 8; ++i) {
        GameObject& card = MakeNode(content, "Card", {{}, {}, {0.5f, 0.5f}, {}, {360, 270}});
        // Cards 2 and 5 are the locked ones, and the same i % 3 test gives them the lock icon in
        // place of a cup. Of the rest, 0, 3 and 6 get gold, 1, 4 and 7 silver.
        AddImage(card, i % 3 == 2 ? "Sprites/UI/card_frame_locked" : "Sprites/UI/card_frame");
        AddText(card, names[i], 40, TextAnchor::MiddleCenter, Color::FromHex("#2b2233"),
                {{0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {0, 70}})
            .Bold = true;
        GameObject& cup =
            MakeNode(card, "Cup", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 35}, {110, 110}});
        AddImage(cup, i % 3 == 0   ? "Sprites/UI/cup_gold"
                      : i % 3 == 1 ? "Sprites/UI/cup_silver"
                                   : "Sprites/UI/icon_lock");
    }
    scroll.SetContent(content.GetComponent<platform::ui::RectTransform>());
    scroll.SetHorizontalNormalizedPosition(0.3f);
    headless.CreateWith<FrameTimeLine>("Diagnostics");
    headless.StepFrames(2);

    const std::vector<std::uint8_t> pixels = device.ReadPixels();
    const auto at = [&](int x, int y) { return PixelAt(pixels, device.Width(), device.Height(), x, y); };
    // Pixel (20, 360) is canvas (30, 540): left of the panel, which begins at 410, and above the
    // strip, which ends at 330.
    EXPECT_EQ(at(20, 360).r, 0x7e);  // the background shows where nothing else is drawn
    const auto panelInside = at(640, 600);
    // The sky's red is 0x7e, so this fails if the panel is missing or lies behind the sky.
    EXPECT_GT(panelInside.r, 0xe0);  // the panel's cream face, not the sky
    EXPECT_GT(panelInside.g, 0xd0);
    // Without the variable getenv returns null and no file is written; with it, a failed save
    // fails the test.
    if (const char* path = std::getenv("RR_UI_SANDBOX_PNG")) {
        EXPECT_TRUE(device.SaveScreenshot(path));
    }
}

}  // namespace
