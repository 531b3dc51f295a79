// What a frame costs: a screen that shows what it showed is not drawn again, opaque pictures are
// drawn without blending, and a picture's empty rows are left out without changing a pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/render/draw_list.h"
#include "platform/render/sprite_preparer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/swap_pacing.h"
#include "platform/render/texture.h"
#include "render_test_scene.h"

namespace rr::testing {
namespace {

using platform::Color;
using platform::SpriteRenderer;

class StillFrames : public RenderScene {
protected:
    /// Frames presented while one more frame runs.
    int PresentsOfNextFrame() {
        const int before = Device().FramesPresented();
        Headless().StepFrames(1);
        return Device().FramesPresented() - before;
    }

    /// A sprite of the given SVG body on a width × height canvas.
    std::shared_ptr<platform::Sprite> SvgSprite(const std::string& name, int width, int height,
                                                const std::string& body) {
        const std::filesystem::path file = folder.Path() / (name + ".svg");
        std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
                            << height << "\">" << body << "</svg>";
        return platform::LoadSpriteFile(file);
    }
};

TEST_F(StillFrames, AScreenIsDrawnOnlyWhenWhatItShowsChanges) {
    auto& sprite = Headless().CreateWith<SpriteRenderer>("Box", SolidSprite("red", 50, 50, "#ff0000"));
    EXPECT_EQ(PresentsOfNextFrame(), 1) << "the first frame";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PresentsOfNextFrame(), 0) << "still frame " << i;
    EXPECT_EQ(Device().FramesKept(), 5);

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"moved",
         [&] {
             sprite.GetTransform().SetPosition({0.5f, 0.0f});
         }},
        {"tinted", [&] { sprite.SetAlpha(0.5f); }},
        {"another picture in the same place",
         [&] { sprite.SetSprite(SolidSprite("blue", 50, 50, "#0000ff")); }},
        {"another background",
         [&] {
             camera->SetBackgroundColor(Color{0.0f, 0.0f, 0.0f, 1.0f});
         }},
        {"the window's contents lost", [&] { Device().Redraw(); }},
        {"resized", [&] { Device().Resize(kWidth / 2, kHeight / 2); }},
    };
    for (const Change& change : changes) {
        change.make();
        EXPECT_EQ(PresentsOfNextFrame(), 1) << change.what;
        EXPECT_EQ(PresentsOfNextFrame(), 0) << "after " << change.what;
    }
}

TEST_F(StillFrames, AReadBackDrawsTheFrameItReadsWhileTheScreenIsKept) {
    auto& sprite = Headless().CreateWith<SpriteRenderer>("Box", SolidSprite("red", 100, 100, "#ff0000"));
    Headless().StepFrames(3);
    Capture();
    EXPECT_TRUE(Near(At({0.0f, 0.0f}), Color{1.0f, 0.0f, 0.0f, 1.0f}));
    sprite.GetGameObject().SetActive(false);
    Capture();
    EXPECT_TRUE(Near(At({0.0f, 0.0f}), kSky));
}

TEST_F(StillFrames, OpaquePicturesDrawWithoutBlendingAndTranslucentOnesBlend) {
    struct Case {
        const char* what;
        const char* fill;
        float alpha;
        int blendedCalls;
    };
    for (const Case c : {Case{"opaque picture, opaque tint", "fill=\"#ff0000\"", 1.0f, 0},
                         Case{"opaque picture, half transparent tint", "fill=\"#ff0000\"", 0.5f, 1},
                         Case{"translucent picture", "fill=\"#ff0000\" fill-opacity=\"0.5\"", 1.0f, 1}}) {
        auto& sprite = Headless().CreateWith<SpriteRenderer>(
            "Box",
            SvgSprite(c.what, 40, 40, std::string("<rect width=\"40\" height=\"40\" ") + c.fill + "/>"));
        sprite.SetAlpha(c.alpha);
        Headless().StepFrames(1);
        EXPECT_EQ(Device().ShownFrame().Calls(), 1) << c.what;
        EXPECT_EQ(Device().ShownFrame().BlendedCalls(), c.blendedCalls) << c.what;
        Headless().Engine().Destroy(sprite.GetGameObject());
        Headless().StepFrames(1);
    }
}

TEST_F(StillFrames, APictureCutIntoItsRowsLooksAsItDoesDrawnWhole) {
    // Empty rows above, a solid band, a translucent band, empty rows below.
    const std::string body =
        "<rect y=\"14\" width=\"64\" height=\"26\" fill=\"#d02010\"/>"
        "<rect y=\"40\" width=\"64\" height=\"12\" fill=\"#1040e0\" fill-opacity=\"0.5\"/>";
    const std::shared_ptr<platform::Sprite> cut = SvgSprite("bands", 64, 64, body);
    auto& sprite = Headless().CreateWith<SpriteRenderer>("Bands", cut);
    sprite.GetTransform().SetPosition({0.37f, -0.21f});
    sprite.GetTransform().SetRotation(17.0f);
    sprite.GetTransform().SetLocalScale({2.3f, 1.7f, 1.0f});
    Capture();
    const std::vector<std::uint8_t> cutPixels = pixels;
    EXPECT_EQ(Device().ShownFrame().Calls(), 0) << "nothing was presented yet";
    Headless().StepFrames(1);
    EXPECT_EQ(Device().ShownFrame().Calls(), 3) << "the translucent rows, the solid band, the rows below it";
    EXPECT_EQ(Device().ShownFrame().BlendedCalls(), 2);

    // The same pixels in a texture whose rows were never measured are drawn whole and blended.
    const platform::SpritePreparer::Counts before = Device().Sprites().Done();
    std::optional<platform::RasterImage> image = platform::RasteriseSvg(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">" + body + "</svg>",
        cut->texture->Width(), cut->texture->Height());
    ASSERT_TRUE(image);
    SDL_Texture* native = SDL_CreateTexture(Device().Renderer(), SDL_PIXELFORMAT_ABGR8888,
                                            SDL_TEXTUREACCESS_STATIC, image->width, image->height);
    ASSERT_NE(native, nullptr);
    SDL_UpdateTexture(native, nullptr, image->rgba.data(), image->width * 4);
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    auto whole = std::make_shared<platform::Sprite>(*cut);
    whole->texture = std::make_shared<platform::Texture>(native, image->width, image->height);
    sprite.SetSprite(whole);
    Capture();
    EXPECT_EQ(Device().Sprites().Done().uploaded, before.uploaded);

    ASSERT_EQ(pixels.size(), cutPixels.size());
    int differing = 0;
    int largest = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const int difference = std::abs(static_cast<int>(pixels[i]) - static_cast<int>(cutPixels[i]));
        largest = std::max(largest, difference);
        differing += difference > 1 ? 1 : 0;
    }
    EXPECT_LE(largest, 3) << "no seam, no lost edge";
    EXPECT_LE(differing, 40) << "of " << pixels.size() / 4 << " pixels";
}

TEST(SwapPacing, TheLoopWaitsItselfUnlessTheSwapWaitedForTheDisplay) {
    constexpr double kBudget = 1.0 / 60.0;
    struct Case {
        const char* what;
        bool vsync;
        double work;     // seconds before the swap
        double present;  // seconds in it
        bool displayPaced;
    };
    for (const Case c : {Case{"no vsync", false, 0.002, 0.014, false},
                         Case{"a swap that waited for the refresh", true, 0.002, 0.0145, true},
                         Case{"a swap that returned at once (a virtual display)", true, 0.002, 0.0002, false},
                         Case{"a swap that only rasterised the frame", true, 0.001, 0.005, false},
                         Case{"a long frame that still waited", true, 0.016, 0.002, true}}) {
        platform::SwapPacing pacing(c.vsync);
        pacing.Presented(c.work, c.present, kBudget);
        EXPECT_EQ(pacing.DisplayPaced(), c.displayPaced) << c.what;
        pacing.NotPresented();
        EXPECT_FALSE(pacing.DisplayPaced()) << c.what << ", then a frame kept as it was";
    }
}

}  // namespace
}  // namespace rr::testing
