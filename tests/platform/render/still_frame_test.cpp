// What a frame costs: a screen that shows what it showed is not drawn again, opaque pictures are
// drawn without blending, and a picture's empty rows are left out without changing a pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>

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

// Extends the render scene with a count of the presents that one step causes and with sprites made
// from free SVG markup, which SolidSprite cannot give: empty rows, translucent bands and the like.
class StillFrames : public RenderScene {
protected:
    /// Frames presented while one more frame runs.
    int PresentsOfNextFrame() {
        // The device's counter runs on from frame to frame, so the difference gives the presents
        // of this step alone: 1 if the frame was drawn, 0 if it was kept.
        const int before = Device().FramesPresented();
        Headless().StepFrames(1);
        return Device().FramesPresented() - before;
    }

    /// A sprite of the given SVG body on a width × height canvas.
    std::shared_ptr<platform::Sprite> SvgSprite(const std::string& name, int width, int height,
                                                const std::string& body) {
        const std::filesystem::path file = folder.Path() / (name + ".svg");
        // The temporary stream closes at the end of this statement, so the load below reads a
        // complete file. A second sprite of the same name overwrites the first one's file.
        std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
                            << height << "\">" << body << "</svg>";
        return platform::LoadSpriteFile(file);
    }
};

TEST_F(StillFrames, AScreenIsDrawnOnlyWhenWhatItShowsChanges) {
    auto& sprite = Headless().CreateWith<SpriteRenderer>("Box", SolidSprite("red", 50, 50, "#ff0000"));
    EXPECT_EQ(PresentsOfNextFrame(), 1) << "the first frame";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PresentsOfNextFrame(), 0) << "still frame " << i;
    // One frame was presented and five were kept; the first frame must not count among the kept
    // ones.
    EXPECT_EQ(Device().FramesKept(), 5);

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes are applied in this order to one scene and pile up, so each must differ from the
    // state left by those before it. The lambdas capture by reference and must not outlive this
    // test.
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
        // A change must cost exactly one drawing: a screen that kept being redrawn afterwards
        // would fail here.
        EXPECT_EQ(PresentsOfNextFrame(), 0) << "after " << change.what;
    }
}

TEST_F(StillFrames, AReadBackDrawsTheFrameItReadsWhileTheScreenIsKept) {
    auto& sprite = Headless().CreateWith<SpriteRenderer>("Box", SolidSprite("red", 100, 100, "#ff0000"));
    // Nothing changes between these three steps, so the later ones are kept frames and the capture
    // has to draw for itself.
    Headless().StepFrames(3);
    Capture();
    EXPECT_TRUE(Near(At({0.0f, 0.0f}), Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // No frame is stepped between this and the next capture, so the sky can only show if reading
    // back draws the scene as it is now, not as it was last presented.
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
    // Blending is needed if either the picture or the tint lets something through, so the two
    // translucent cases change one of them at a time.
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
        // The sprite has to be gone before the next case, or its draw call would be counted there
        // too; the step that follows runs a frame without it.
        Headless().Engine().Destroy(sprite.GetGameObject());
        Headless().StepFrames(1);
    }
}

TEST_F(StillFrames, APictureCutIntoItsRowsLooksAsItDoesDrawnWhole) {
    // Empty rows above, a solid band, a translucent band, empty rows below.
    const std::string body =
        "<rect y=\"14\" width=\"64\" height=\"26\" fill=\"#d02010\"/>"
        "<rect y=\"40\" width=\"64\" height=\"12\" fill=\"#1040e0\" fill-opacity=\"0.5\"/>";
    // Of the 64 rows, 0 to 13 are empty, 14 to 39 solid, 40 to 51 translucent and 52 to 63 empty.
    const std::shared_ptr<platform::Sprite> cut = SvgSprite("bands", 64, 64, body);
    auto& sprite = Headless().CreateWith<SpriteRenderer>("Bands", cut);
    camera->SetSize(1.0f);  // large on the screen: only a large picture is worth cutting
    // An uneven offset, rotation and scale make the cuts between the bands run slantwise across
    // the pixel grid, where a seam or a shifted edge would show.
    sprite.GetTransform().SetPosition({0.037f, -0.021f});
    sprite.GetTransform().SetRotation(17.0f);
    sprite.GetTransform().SetLocalScale({3.0f, 2.6f, 1.0f});
    Capture();
    const std::vector<std::uint8_t> cutPixels = pixels;
    // A capture draws without presenting, so the shown frame's counters stay at zero until the
    // step below.
    EXPECT_EQ(Device().ShownFrame().Calls(), 0) << "nothing was presented yet";
    Headless().StepFrames(1);
    // Of the three calls only the solid band goes unblended, which leaves the two blended ones
    // expected next.
    EXPECT_EQ(Device().ShownFrame().Calls(), 3) << "the translucent rows, the solid band, the rows below it";
    EXPECT_EQ(Device().ShownFrame().BlendedCalls(), 2);

    // The same pixels in a texture whose rows were never measured are drawn whole and blended.
    const platform::SpritePreparer::Counts before = Device().Sprites().Done();
    // Rasterised at the size of the cut sprite's own texture, so both drawings sample the same
    // texels and differ only in how the quads are split.
    std::optional<platform::RasterImage> image = platform::RasteriseSvg(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">" + body + "</svg>",
        cut->texture->Width(), cut->texture->Height());
    ASSERT_TRUE(image);
    SDL_Texture* native = SDL_CreateTexture(Device().Renderer(), SDL_PIXELFORMAT_ABGR8888,
                                            SDL_TEXTUREACCESS_STATIC, image->width, image->height);
    ASSERT_NE(native, nullptr);
    // The last argument is the length of a row in bytes: four for each RGBA pixel.
    SDL_UpdateTexture(native, nullptr, image->rgba.data(), image->width * 4);
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    // A copy keeps the sprite's size and other settings, so the texture is the only thing that
    // differs, and the sprite in cut stays as it was.
    auto whole = std::make_shared<platform::Sprite>(*cut);
    whole->texture = std::make_shared<platform::Texture>(native, image->width, image->height);
    sprite.SetSprite(whole);
    Capture();
    // An unchanged upload count shows that the preparer had no part in the second drawing, so it
    // really used the texture made by hand.
    EXPECT_EQ(Device().Sprites().Done().uploaded, before.uploaded);

    ASSERT_EQ(pixels.size(), cutPixels.size());
    int differing = 0;
    int largest = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const int difference = std::abs(static_cast<int>(pixels[i]) - static_cast<int>(cutPixels[i]));
        largest = std::max(largest, difference);
        // This counts colour channels, so one pixel can add up to four. A channel off by 1 is
        // ignored, one off by 2 or 3 counts towards the limit of 40, and a larger difference fails
        // the check on largest.
        differing += difference > 1 ? 1 : 0;
    }
    EXPECT_LE(largest, 3) << "no seam, no lost edge";
    EXPECT_LE(differing, 40) << "of " << pixels.size() / 4 << " pixels";
}

TEST_F(StillFrames, APictureShownTexelForPixelIsSampledNearestAndLooksTheSame) {
    // A one-pixel checkerboard: any shift of half a texel would smear it.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">";
    for (int y = 0; y < 30; ++y) {
        // Even rows start at 0 and odd rows at 1, giving 20 squares in each row, none of them
        // beside another.
        for (int x = (y % 2); x < 40; x += 2) {
            svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                   "\" width=\"1\" height=\"1\" fill=\"#203040\"/>";
        }
    }
    svg += "</svg>";
    const std::shared_ptr<platform::Texture> board = Device().Sprites().SvgTexture("board", svg, 40, 30);
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    platform::DrawList list;
    // At a whole-pixel position and natural size, pixel 17 has its centre at 17.5, which is the
    // centre of texel 0, so filtering and nearest sampling agree. For the quad at 80.5, the centre
    // of pixel 81 lies on the border of texels 0 and 1, and only filtering mixes them.
    list.Quad(board.get(), platform::ScreenQuad(17.0f, 23.0f, 40.0f, 30.0f, white));
    list.Quad(board.get(), platform::ScreenQuad(80.5f, 23.0f, 40.0f, 30.0f, white));   // between pixels
    list.Quad(board.get(), platform::ScreenQuad(140.0f, 23.0f, 80.0f, 60.0f, white));  // magnified
    EXPECT_EQ(list.Calls(), 2) << "the two filtered quads share a call";
    EXPECT_EQ(list.NearestCalls(), 1);

    SDL_Renderer* renderer = Device().Renderer();
    // Draws on a black default target and reads it back without presenting, so both variants start
    // from the same state.
    const auto drawn = [&](const std::function<void()>& draw) {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        draw();
        return Device().ReadDrawnFrame();
    };
    const std::vector<std::uint8_t> listed = drawn([&] { list.Replay(renderer); });
    // The same quads, every one filtered.
    const std::vector<std::uint8_t> filtered = drawn([&] {
        // Replaying the list drew this same texture with nearest sampling, so the mode is set
        // explicitly before the comparison drawing.
        SDL_SetTextureScaleMode(board->Native(), SDL_ScaleModeLinear);
        for (const auto& [left, width, height] :
             {std::tuple{17.0f, 40.0f, 30.0f}, std::tuple{80.5f, 40.0f, 30.0f},
              std::tuple{140.0f, 80.0f, 60.0f}}) {
            const platform::ScreenQuadCorners quad = platform::ScreenQuad(left, 23.0f, width, height, white);
            SDL_Vertex v[4];
            for (int i = 0; i < 4; ++i) {
                const platform::ScreenVertex& c = quad.corners[i];
                v[i] = SDL_Vertex{{c.x, c.y}, {c.r, c.g, c.b, c.a}, {c.u, c.v}};
            }
            // Two triangles that share the diagonal from corner 0 to corner 2 make up the quad.
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer, board->Native(), v, 4, indices, 6);
        }
    });
    ASSERT_EQ(listed.size(), filtered.size());
    // Two empty read-backs would compare equal and let the test pass without a pixel drawn.
    ASSERT_FALSE(listed.empty());
    // Equality is exact, with no tolerance: the nearest quad must match the filtered one in every
    // byte.
    EXPECT_TRUE(listed == filtered);
}

TEST_F(StillFrames, WhatAnOpaqueBoxDrawnAfterHidesIsLeftOutWithoutAGap) {
    const Color green{0.125f, 0.75f, 0.25f, 1.0f};  // #20c040
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    Headless().CreateWith<SpriteRenderer>("Backdrop", SolidSprite("backdrop", 2000, 1000, "#20c040"));
    auto& box = Headless().CreateWith<SpriteRenderer>("Box", SolidSprite("box", 2000, 400, "#ff0000"));
    // 400 source pixels are 4 units, so the top edge is at -3.05 + 2 = -1.05, between the points
    // -1.0 and -1.1 sampled at the end.
    box.GetTransform().SetPosition({0.0f, -3.05f});  // its top edge between two rows of pixels
    // The pixels examined below come from this capture; the step after it only presents a frame so
    // that its counters can be read.
    Capture();
    EXPECT_EQ(Device().ShownFrame().HiddenQuads(), 0) << "nothing presented yet";
    Headless().StepFrames(1);
    EXPECT_EQ(Device().ShownFrame().HiddenQuads(), 1) << "the backdrop, cut short above the box";
    int gaps = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const Color c{pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1.0f};
        gaps += Near(c, green) || Near(c, red) ? 0 : 1;
    }
    EXPECT_EQ(gaps, 0) << "pixels showing neither the backdrop nor the box";
    EXPECT_TRUE(Near(At({0.0f, -1.0f}), green));
    EXPECT_TRUE(Near(At({0.0f, -1.1f}), red));
}

// With vsync on, the cases that count as paced spend 16.5 and 18 ms on work and swap together,
// against a budget of 16.7 ms; the others spend 2.2 and 6 ms. Without vsync, 16 ms in total still
// does not count.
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
        // A kept frame has no swap to wait in, so the earlier verdict must not carry over, or the
        // loop would run on without waiting.
        pacing.NotPresented();
        EXPECT_FALSE(pacing.DisplayPaced()) << c.what << ", then a frame kept as it was";
    }
}

}  // namespace
}  // namespace rr::testing
