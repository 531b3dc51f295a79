/*
 * Checks the geometry of UI rectangles from three sides: computed rectangles in canvas units and
 * pixels, hit tests at screen points, and colours in a rendered frame. Nodes are placed by
 * anchors, pivot, offset and size on a canvas that is 1080 units high on the screens used here, so
 * its width and the pixels per unit follow from the screen size. Rectangles and hits are read
 * right after the nodes are made, with no frame stepped, so they have to be up to date at once.
 */
#include <gtest/gtest.h>

#include "platform/render/graphics_device.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "ui_test_support.h"

namespace {

using platform::Vector2;
using platform::ui::Rect;
using platform::ui::RectTransform;
using rr::testing::HeadlessEngine;
using rr::testing::HeadlessOptions;
using rr::testing::ui::MakeCanvas;
using rr::testing::ui::MakeNode;
using rr::testing::ui::PixelAt;
using rr::testing::ui::Place;

HeadlessOptions Screen(int width, int height) {
    HeadlessOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

// Uses EXPECT rather than ASSERT, so a wrong rectangle reports each number that is off, labelled
// with the case.
void ExpectRect(const Rect& actual, const Rect& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, tolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, tolerance) << what;
}

TEST(UiGeometry, AnchorsPivotAndCanvasScalePlaceRects) {
    struct Case {
        const char* name;
        // Size is added to the span between the anchors, and the pivot is the point of the node
        // that the offset places. For "top-right" the anchor is (w, 1080) and the offset takes the
        // node's top-right corner to (w − 10, 1070), so x = w − 110 and y = 1070 − 50 = 1020. For
        // "stretched with margins" the span w less 40, centred, leaves 20 at either side.
        Place place;
        bool inCentredParent;  // child of a 400 × 200 node at the canvas centre
        // A function of the width, because one table serves both screens; lambdas without captures
        // convert to this pointer type.
        Rect (*expected)(float canvasWidth);
    };
    // clang-format off
    const Case cases[] = {
        {"centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, false,
         [](float w) { return Rect{w / 2 - 100, 490, 200, 100}; }},
        {"bottom-left", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, false,
         [](float) { return Rect{10, 20, 100, 50}; }},
        {"top-right", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}}, false,
         [](float w) { return Rect{w - 110, 1020, 100, 50}; }},
        {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}}, false,
         [](float w) { return Rect{20, 20, w - 40, 1040}; }},
        {"top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 100}}, false,
         [](float w) { return Rect{0, 975, w, 100}; }},
        {"lower-right quarter, pivot at its corner", {{0.5f, 0}, {1, 0.5f}, {0, 0}, {15, 0}, {-30, 0}}, false,
         [](float w) { return Rect{w / 2 + 15, 0, w / 2 - 30, 540}; }},
        {"corner of a parent", {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 50}}, true,
         [](float w) { return Rect{w / 2 + 150, 440, 50, 50}; }},
    };
    // clang-format on
    struct ScreenCase {
        int width;
        int height;
        // 1080 × width / height: a 1280 × 720 screen gives 1920 units, 2160 × 1080 gives 2160.
        float canvasWidth;
        float scale;
    };
    for (const ScreenCase screen :
         {ScreenCase{1280, 720, 1920, 720.0f / 1080.0f}, ScreenCase{2160, 1080, 2160, 1}}) {
        HeadlessEngine headless(Screen(screen.width, screen.height));
        platform::GameObject& canvas = MakeCanvas(headless, "Canvas");
        platform::GameObject& parent =
            MakeNode(canvas, "Parent", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 200}});
        EXPECT_NEAR(canvas.GetComponent<platform::ui::Canvas>()->Size().x, screen.canvasWidth, 1e-3f);
        for (const Case& c : cases) {
            platform::GameObject& node = MakeNode(c.inCentredParent ? parent : canvas, c.name, c.place);
            const RectTransform& rect = *node.GetComponent<RectTransform>();
            const Rect expected = c.expected(screen.canvasWidth);
            const std::string what = std::string(c.name) + " on " + std::to_string(screen.width);
            ExpectRect(rect.CanvasRect(), expected, 1e-3f, what);
            const float s = screen.scale;
            // At 1280 × 720, "centre" goes from canvas (860, 490, 200, 100) to about (573.3,
            // 326.7, 133.3, 66.7) in pixels.
            ExpectRect(rect.ScreenRect(),
                       Rect{expected.x * s, expected.y * s, expected.width * s, expected.height * s}, 1e-2f,
                       what + " in pixels");
        }
    }
}

TEST(UiGeometry, RotationAndScaleActAboutThePivotForTheNodeAndItsChildren) {
    HeadlessEngine headless;  // 1920 × 1080: one pixel per canvas unit
    platform::GameObject& canvas = MakeCanvas(headless, "Canvas");
    platform::GameObject& arm = MakeNode(canvas, "Arm", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}, {200, 100}});
    arm.GetTransform().SetLocalRotation(90.0f);
    arm.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    arm.AddComponent<platform::ui::Image>();
    // The 20-unit square grows to 40 through the arm's scale, and a quarter turn leaves the bounds
    // of a square alike: (940, 540) to (980, 580).
    platform::GameObject& tip = MakeNode(arm, "Tip", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {10, 0}, {20, 20}});
    const RectTransform& tipRect = *tip.GetComponent<RectTransform>();

    // (10, 0) in the arm's frame: scaled to 20, turned a quarter left, from the arm's pivot (960, 540).
    EXPECT_NEAR(tipRect.WorldPosition().x, 960.0f, 1e-3f);
    EXPECT_NEAR(tipRect.WorldPosition().y, 560.0f, 1e-3f);
    ExpectRect(tipRect.CanvasRect(), Rect{940, 540, 40, 40}, 1e-3f, "tip");
    // The arm now covers x 760..960, y 540..940; its unturned rectangle (960..1160, 540..640) is empty.
    platform::ui::UiSystem& ui = platform::ui::UiSystem::Current();
    EXPECT_EQ(ui.RaycastAt({860.0f, 900.0f}), &arm);
    EXPECT_EQ(ui.RaycastAt({1100.0f, 600.0f}), nullptr);
    // The way back: (860, 900) is (−100, 360) from the pivot, which turned a quarter right is
    // (360, 100) and halved (180, 50).
    const std::optional<Vector2> local = arm.GetComponent<RectTransform>()->ScreenToLocal({860.0f, 900.0f});
    // Dereferencing an empty optional is undefined, so the test stops here if there is no value.
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 180.0f, 1e-3f);
    EXPECT_NEAR(local->y, 50.0f, 1e-3f);
}

TEST(UiGeometry, TheCanvasFollowsAResizedScreen) {
    HeadlessEngine headless(Screen(1280, 720));
    platform::GameObject& canvas = MakeCanvas(headless, "Canvas");
    const RectTransform& corner = *MakeNode(canvas, "Corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}})
                                       .GetComponent<RectTransform>();
    auto* device = headless.Engine().GetSystem<platform::GraphicsDevice>();
    // Until now the canvas is 1920 units wide and the corner node starts at x 1820; the same node
    // has to move to 1080 − 100 = 980.
    device->Resize(1080, 1080);  // a square screen: one pixel per unit, 1080 units wide
    ASSERT_EQ(device->Width(), 1080);
    ExpectRect(corner.CanvasRect(), Rect{980, 980, 100, 100}, 1e-3f, "after the resize");
    ExpectRect(corner.ScreenRect(), Rect{980, 980, 100, 100}, 1e-2f, "after the resize, in pixels");
}

class UiDrawing : public ::testing::Test {
protected:
    HeadlessEngine headless{Screen(1280, 720)};  // 2/3 pixel per canvas unit
    platform::GameObject& canvas = MakeCanvas(headless, "Canvas");

    // The first call reads the frame and later calls reuse it, so a test has to finish its scene
    // before asking for a pixel; changes made afterwards would not show.
    rr::testing::ui::Rgba Pixel(int x, int yFromBottom) {
        auto* device = headless.Engine().GetSystem<platform::GraphicsDevice>();
        if (pixels.empty()) pixels = device->ReadPixels();
        return PixelAt(pixels, device->Width(), device->Height(), x, yFromBottom);
    }
    std::vector<std::uint8_t> pixels;
};

TEST_F(UiDrawing, AnImageCoversExactlyItsScreenRect) {
    platform::GameObject& node = MakeNode(canvas, "Red", {{0, 0}, {0, 0}, {0, 0}, {30, 60}, {300, 150}});
    node.AddComponent<platform::ui::Image>().SetColor({1, 0, 0, 1});
    // Canvas (30, 60, 300, 150) is pixels (20, 40, 200, 100).
    EXPECT_EQ(Pixel(120, 90).r, 255);
    EXPECT_EQ(Pixel(120, 90).g, 0);
    // The probes lie 3 pixels outside the left, right, bottom and top edges of x 20..220, y
    // 40..140.
    for (const auto& [x, y] :
         {std::pair{17, 90}, std::pair{223, 90}, std::pair{120, 37}, std::pair{120, 143}}) {
        EXPECT_EQ(Pixel(x, y).r, 0) << x << ", " << y;
    }
}

TEST_F(UiDrawing, AMaskClipsItsChildrenForDrawingAndTouches) {
    platform::GameObject& window =
        MakeNode(canvas, "Window", {{0, 0}, {0, 0}, {0, 0}, {150, 150}, {300, 300}});
    // The window has a mask but no graphic of its own, so where the strip is clipped there is
    // nothing else to hit.
    window.AddComponent<platform::ui::RectMask>();
    platform::GameObject& strip =
        MakeNode(window, "Strip", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {900, 60}});
    strip.AddComponent<platform::ui::Image>().SetColor({0, 1, 0, 1});
    // The strip runs from canvas x 150 to 1050 but is seen only up to the window's edge at 450 (300 px).
    EXPECT_EQ(Pixel(250, 200).g, 255);
    // Pixel x 320 is canvas x 480: still inside the strip, but 30 units beyond the window.
    EXPECT_EQ(Pixel(320, 200).g, 0);
    platform::ui::UiSystem& ui = platform::ui::UiSystem::Current();
    EXPECT_EQ(ui.RaycastAt({250.0f, 200.0f}), &strip);
    EXPECT_EQ(ui.RaycastAt({320.0f, 200.0f}), nullptr);
}

}  // namespace
