/*
 * Draws small scenes without a visible window and compares the colours found at chosen world
 * positions with those expected. A test builds its objects, calls Capture, and then reads the
 * captured pixels through At and Near, so a change to the scene shows only after another Capture.
 * The hill function is used both to build the ground and to place the sample points, which keeps
 * the two in step. Other tests count draw calls, check the camera's conversions, and read a saved
 * picture back through the same sampling helpers.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "platform/render/terrain_path.h"
#include "platform/render/world_renderer.h"
#include "render_test_scene.h"

namespace rr::testing {
namespace {

using platform::Color;
using platform::SpriteRenderer;
using platform::TerrainPath;
using platform::Vector2;

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
// Rounded values: 0xc0 is 192 / 255 = 0.753 and 0x20 is 32 / 255 = 0.125, so comparing with them
// needs a small tolerance.
const Color kSoil{0.75f, 0.25f, 0.125f, 1.0f};   // #c04020
const Color kGrass{0.25f, 0.5f, 0.125f, 1.0f};   // #408020

// Heights run from -1 to 2 and the slope never exceeds 1.5 * 0.6 = 0.9; the sample offsets in the
// tests rely on both.
float Hill(float x) { return 0.5f + 1.5f * std::sin(x * 0.6f); }

class WorldRender : public RenderScene {
protected:
    // A hilly ground piece from x = -12 to 12 with a flat-coloured fill and edge, tile 1.3 units
    // (so many tile seams cross the screen).
    TerrainPath& MakeGround() {
        std::vector<Vector2> path;
        // Repeated adding of 0.4 may miss 12 by a rounding error, so the last point isn't certain.
        // The samples stay within 8.5 of the centre, well clear of either end.
        for (float x = -12.0f; x <= 12.0f; x += 0.4f) path.push_back({x, Hill(x)});
        TerrainPath& ground = Headless().CreateWith<TerrainPath>("Ground");
        ground.SetPoints(path);
        // Deeper than the lowest sample at about -4.9, so the bottom of the fill is never mistaken
        // for a gap.
        ground.SetBottomY(-8.0f);
        ground.SetFillSprite(SolidSprite("soil", 64, 64, "#c04020"));
        ground.SetFillTileSize(1.3f);
        ground.SetEdgeSprite(SolidSprite("grass", 128, 32, "#408020"));
        ground.SetEdgeHeight(0.4f);
        return ground;
    }
};

TEST_F(WorldRender, GroundFillsBelowThePathAndSkyShowsAbove) {
    MakeGround();
    Headless().StepFrames(1);
    Capture();
    // A step of 0.25 is exact in binary, so the loop reaches 8.5 and tests 69 columns.
    for (float x = -8.5f; x <= 8.5f; x += 0.25f) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Near(At({x, Hill(x) + 0.35f}), kSky)) << At({x, Hill(x) + 0.35f});
        // The grass sample sits halfway down the 0.4 edge. Soil sampling starts at 0.65, because
        // on the steepest slope a band 0.4 thick measured across the line reaches about 0.4 * 1.35
        // = 0.54 straight down.
        EXPECT_TRUE(Near(At({x, Hill(x) - 0.2f}), kGrass)) << At({x, Hill(x) - 0.2f});
        // Down through the fill, across every tile seam: soil everywhere, no gaps or lines.
        for (float y = Hill(x) - 0.65f; y > -4.9f; y -= 0.1f) {
            // ASSERT leaves the test at the first bad pixel; a broken fill would otherwise report
            // hundreds of them.
            ASSERT_TRUE(Near(At({x, y}), kSoil)) << "y " << y << ' ' << At({x, y});
        }
    }
}

TEST_F(WorldRender, SwitchingTheGroundOffRemovesItFromTheFrame) {
    TerrainPath& ground = MakeGround();
    // The ground gets a frame while active, so switching it off has to undo something already set
    // up.
    Headless().StepFrames(1);
    ground.GetGameObject().SetActive(false);
    Headless().StepFrames(1);
    Capture();
    EXPECT_TRUE(Near(At({0.0f, -3.0f}), kSky)) << At({0.0f, -3.0f});
    // This point lies in the grass band and the one before in the soil, so both parts of the
    // ground have to vanish.
    EXPECT_TRUE(Near(At({3.0f, Hill(3.0f) - 0.2f}), kSky));

    ground.GetGameObject().SetActive(true);
    // No frame is stepped after switching back on; the ground must be drawn by the very next
    // capture.
    Capture();
    EXPECT_TRUE(Near(At({0.0f, -3.0f}), kSoil)) << At({0.0f, -3.0f});
}

TEST_F(WorldRender, SpritesDrawBySortingOrderThenRegistrationOrder) {
    auto red = SolidSprite("red", 100, 100, "#ff0000");
    auto blue = SolidSprite("blue", 100, 100, "#0000ff");
    auto& front = Headless().CreateWith<SpriteRenderer>("Front", red);
    front.SetSortingOrder(5);
    Headless().CreateWith<SpriteRenderer>("Back", blue);  // added later, lower order: behind
    auto& left = Headless().CreateWith<SpriteRenderer>("LeftBlue", blue);
    // At 100 pixels per unit each sprite is one unit wide, so the left pair covers -3.5 to -2.5
    // and can't touch the centre pair at -0.5 to 0.5.
    left.GetTransform().SetPosition({-3.0f, 0.0f});
    Headless().CreateWith<SpriteRenderer>("LeftRed", red).GetTransform().SetPosition({-3.0f, 0.0f});
    Capture();
    EXPECT_TRUE(Near(At({0.0f, 0.0f}), kRed)) << At({0.0f, 0.0f});
    EXPECT_TRUE(Near(At({-3.0f, 0.0f}), kRed)) << At({-3.0f, 0.0f});  // equal order: the later one on top

    // The back sprite still has its default order, which lies between -1 and 5, so this change
    // alone swaps the pair.
    front.SetSortingOrder(-1);
    Capture();
    EXPECT_TRUE(Near(At({0.0f, 0.0f}), kBlue)) << At({0.0f, 0.0f});
}

TEST_F(WorldRender, SpritesFollowPositionRotationScaleAndPivot) {
    // A 2 x 1 unit bar turned a quarter turn stands 2 units tall and 1 wide about its centre.
    auto& bar = Headless().CreateWith<SpriteRenderer>("Bar", SolidSprite("bar", 200, 100, "#ff0000"));
    bar.GetTransform().SetPosition({2.0f, 1.0f});
    bar.GetTransform().SetRotation(90.0f);
    // A half-size sprite with its pivot at the bottom-left corner and the size overridden.
    auto square = SolidSprite("square", 100, 100, "#0000ff");
    // The pivot belongs to the sprite asset, not to the renderer, so whatever else draws with this
    // sprite would shift as well.
    square->pivot = {0.0f, 0.0f};
    auto& block = Headless().CreateWith<SpriteRenderer>("Block", square);
    block.SetSize(Vector2{2.0f, 2.0f});
    block.GetTransform().SetPosition({-4.0f, -3.0f});
    // Scale multiplies the overridden size: 2 * 0.5 = 1 wide and 2 * 1.5 = 3 tall. With the pivot
    // at the corner, the block grows right and up from (-4, -3).
    block.GetTransform().SetLocalScale({0.5f, 1.5f, 1.0f});
    Capture();
    EXPECT_TRUE(Near(At({2.0f, 1.8f}), kRed));
    EXPECT_TRUE(Near(At({2.0f, 0.2f}), kRed));
    // Unturned, the bar would cover x 1 to 3 and include this point and the next. Sky at both
    // proves the rotation, as the turned bar covers only 1.5 to 2.5.
    EXPECT_TRUE(Near(At({2.8f, 1.0f}), kSky));
    EXPECT_TRUE(Near(At({1.2f, 1.0f}), kSky));
    // The block covers x -4..-3 and y -3..0.
    EXPECT_TRUE(Near(At({-3.9f, -2.9f}), kBlue));
    EXPECT_TRUE(Near(At({-3.1f, -0.1f}), kBlue));
    EXPECT_TRUE(Near(At({-4.1f, -1.5f}), kSky));
    EXPECT_TRUE(Near(At({-2.9f, -1.5f}), kSky));
    EXPECT_TRUE(Near(At({-3.5f, 0.1f}), kSky));
}

TEST_F(WorldRender, TintAndAlphaBlendOverTheBackground) {
    auto& sprite = Headless().CreateWith<SpriteRenderer>("White", SolidSprite("white", 100, 100, "#ffffff"));
    // The tint multiplies the texture, so white shows the tint colour itself.
    sprite.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    Capture();
    EXPECT_TRUE(Near(At({0.0f, 0.0f}), kRed));
    // Half of the sprite mixes with half of the sky: red is (1 + sky) / 2, while green and blue,
    // zero in the tint, keep half the sky's value. The tint set before must survive the alpha
    // change.
    sprite.SetAlpha(0.5f);
    Capture();
    EXPECT_TRUE(Near(At({0.0f, 0.0f}), Color{(1.0f + kSky.r) / 2, kSky.g / 2, kSky.b / 2, 1.0f}, 0.02f))
        << At({0.0f, 0.0f});
    sprite.SetAlpha(0.0f);
    Capture();
    EXPECT_TRUE(Near(At({0.0f, 0.0f}), kSky));
}

TEST_F(WorldRender, SpritesOfOneTextureShareOneGeometryCall) {
    auto red = SolidSprite("red", 50, 50, "#ff0000");
    for (int i = 0; i < 10; ++i) {
        // The sprites stand at x -3.0 to 2.4, 0.6 apart. They share an order and are registered in
        // a row, so no other texture comes between them and they can go out together.
        Headless().CreateWith<SpriteRenderer>("Red", red).GetTransform().SetPosition({i * 0.6f - 3.0f, 0.0f});
    }
    Headless().CreateWith<SpriteRenderer>("Blue", SolidSprite("blue", 50, 50, "#0000ff"));
    Capture();
    const auto* renderer = platform::WorldRenderer::Find();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->LastDrawCalls(), 2);
    // Eleven sprites of two triangles each, in one call for the red texture and one for the blue.
    EXPECT_EQ(renderer->LastTriangles(), 22);
}

TEST_F(WorldRender, TheMainCameraIsTheFirstLiveOneAndSetsTheBackground) {
    EXPECT_EQ(platform::Camera::Main(), camera);
    auto& second = Headless().CreateWith<platform::Camera>("Second");
    second.SetBackgroundColor(kRed);
    EXPECT_EQ(platform::Camera::Main(), camera);
    Capture();
    EXPECT_TRUE(Near(At({0.0f, 0.0f}), kSky));

    // Deactivating the first camera is enough to pass the role on, and the background colour
    // follows it without a frame being stepped.
    camera->GetGameObject().SetActive(false);
    EXPECT_EQ(platform::Camera::Main(), &second);
    Capture();
    EXPECT_TRUE(Near(At({0.0f, 0.0f}), kRed));
}

TEST_F(WorldRender, CameraConvertsBetweenWorldAndScreenPixels) {
    camera->GetTransform().SetPosition({10.0f, -2.0f, -10.0f});
    camera->SetSize(4.5f);  // 9 units over 180 pixels: 20 pixels per unit
    EXPECT_FLOAT_EQ(camera->Aspect(), 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(camera->ViewHeight(), 9.0f);
    EXPECT_FLOAT_EQ(camera->ViewWidth(), 16.0f);
    struct Case {
        Vector2 world;
        Vector2 screen;
    };
    // Screen coordinates start at the bottom left with y pointing up. World (2, -6.5) is half a
    // view left and below the camera, hence (0, 0); (11, -1.5) is one unit right and half a unit
    // up, giving 160 + 20 and 90 + 10.
    for (const Case c : {Case{{10.0f, -2.0f}, {160.0f, 90.0f}}, Case{{2.0f, -6.5f}, {0.0f, 0.0f}},
                         Case{{18.0f, 2.5f}, {320.0f, 180.0f}}, Case{{11.0f, -1.5f}, {180.0f, 100.0f}}}) {
        const Vector2 screen = camera->WorldToScreen(c.world);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3f) << c.world.x;
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3f) << c.world.y;
        const Vector2 back = camera->ScreenToWorld(c.screen);
        // A pixel is 0.05 world units, so the world tolerance has to be tighter than the pixel one
        // to mean as much.
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
}

TEST_F(WorldRender, ScreenshotOfTheWorldIsSavedHeadless) {
    MakeGround();
    const std::filesystem::path file = folder.Path() / "shots" / "world.png";
    // Nothing is stepped or captured before this, so saving has to draw the world itself. The path
    // also has a subfolder that this test doesn't create.
    ASSERT_TRUE(Device().SaveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // On a little-endian machine this format lies in memory as red, green, blue, alpha bytes. The
    // conversion makes a new surface, so the loaded one can be freed whether or not it succeeded.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, kWidth);
    EXPECT_EQ(shot->h, kHeight);
    // Replacing the fixture's pixels lets At read the saved file instead of a capture. The copy
    // takes four bytes per pixel with no gap between rows, and must happen before the surface is
    // freed.
    pixels.assign(static_cast<const std::uint8_t*>(shot->pixels),
                  static_cast<const std::uint8_t*>(shot->pixels) + kWidth * kHeight * 4);
    SDL_FreeSurface(shot);
    EXPECT_TRUE(Near(At({0.0f, -3.0f}), kSoil)) << At({0.0f, -3.0f});
    EXPECT_TRUE(Near(At({0.0f, 4.0f}), kSky)) << At({0.0f, 4.0f});
}

}  // namespace
}  // namespace rr::testing
