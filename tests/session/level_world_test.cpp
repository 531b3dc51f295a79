/*
 * Builds playable worlds from level files and checks them as objects, as physics, while streaming
 * and as a picture. Build loads a definition, makes the world in the active scene and steps a
 * frame; the definition is kept so that tests can compare the two. DriveTo then moves the camera,
 * which switches terrain chunks on and off along with the pickups parented to them. The picture
 * fixture reuses this with rendering on and reads single pixels at world positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/render/graphics_device.h"
#include "platform/render/terrain_path.h"
#include "session/coin_controller.h"
#include "session/fuel_tank_controller.h"
#include "session/level_definition.h"
#include "session/level_world_builder.h"
#include "session/terrain_controller.h"
#include "support/headless_engine.h"
#include "vehicle/bg_controller.h"

namespace rr {
namespace {

using platform::GameObject;

class LevelWorldTest : public testing::EngineTest {
protected:
    // A failed ASSERT leaves only this helper, not the calling test.
    void Build(const char* scene, LevelWorldOptions options = {}) {
        level = LevelDefinition::Load(scene);
        ASSERT_NE(level, nullptr);
        world = BuildLevelWorld(Headless().Engine().Scenes().ActiveScene(), *level, options);
        Headless().StepFrames(1);
    }

    // Index i matches the level's chunk i; the last index of the terrain is the tail apron, which
    // has no counterpart in the level.
    GameObject& Chunk(std::size_t i) const { return world.Terrain->Chunks[i]->GetGameObject(); }

    // Counts the object itself and everything below it, whether switched on or not: the chunks
    // that are off must still contribute for the totals to match the level.
    template <class T>
    int CountUnder(const GameObject& object) const {
        int count = object.GetComponent<T>() != nullptr ? 1 : 0;
        for (std::size_t i = 0; i < object.ChildCount(); ++i) count += CountUnder<T>(object.Child(i));
        return count;
    }

    /// Drives the camera along like a car at the start height, a unit per frame.
    void DriveTo(float x) {
        // Moves in steps of one unit instead of jumping, so the chunks are switched as they would
        // be in a drive. From a start at x = 5 the last step for 130 lands on 130 exactly.
        for (float p = world.StartPosition.x; p <= x; p += 1.0f) {
            world.Camera->SetSettings({p, world.StartPosition.y, 0.0f}, 3.0f);
            Headless().StepFrames(1);
        }
    }

    std::unique_ptr<LevelDefinition> level;
    LevelWorld world;
};

TEST_F(LevelWorldTest, MeadowBecomesInactiveChunksCarryingTheirPickupsWithOnlyTheFirstOn) {
    Build("Level_Meadow");
    ASSERT_NE(world.Camera, nullptr);
    ASSERT_NE(world.Terrain, nullptr);
    ASSERT_EQ(world.Terrain->Chunks.size(), level->Chunks.size() + 1) << "the level's chunks and the tail apron";
    EXPECT_EQ(CameraController::MainCamera, world.Camera);
    EXPECT_EQ(world.Camera->Terrain(), world.Terrain);
    EXPECT_EQ(world.Camera->Background(), world.Background);
    EXPECT_FLOAT_EQ(world.StartPosition.x, 5.0f);
    EXPECT_FLOAT_EQ(world.FinishPosition.x, 581.0f);
    EXPECT_FLOAT_EQ(platform::PhysicsWorld::Current().Gravity().y, -9.81f);

    int coins = 0;
    int canisters = 0;
    for (std::size_t i = 0; i < level->Chunks.size(); ++i) {
        GameObject& chunk = Chunk(i);
        EXPECT_EQ(chunk.ActiveSelf(), i == 0) << "chunk " << i;
        EXPECT_TRUE(chunk.CompareTag("Ground"));
        // The chunk object stands at its level position and its points are relative to it, so
        // position plus local point gives the level coordinate.
        EXPECT_FLOAT_EQ(chunk.GetTransform().Position().x, level->Chunks[i].X);
        const auto& points = world.Terrain->Chunks[i]->Points();
        ASSERT_EQ(points.size(), level->Chunks[i].Points.size());
        EXPECT_FLOAT_EQ(points.front().x, 0.0f) << "points are local to the chunk";
        EXPECT_FLOAT_EQ(points.back().x, level->ChunkWidth);
        EXPECT_FLOAT_EQ(points.back().y, level->Chunks[i].Points.back().y);
        for (std::size_t c = 0; c < chunk.ChildCount(); ++c) {
            // The range is half open: a pickup exactly on a seam belongs to the later chunk, at
            // local x = 0, and not to the earlier one at its full width.
            const float x = chunk.Child(c).GetTransform().LocalPosition().x;
            EXPECT_GE(x, 0.0f);
            EXPECT_LT(x, level->ChunkWidth);
        }
        coins += CountUnder<CoinController>(chunk);
        canisters += CountUnder<FuelTankController>(chunk);
    }
    // The sum over the level's chunks equals the file's count, so no pickup is lost or doubled;
    // one placed on the apron would show up as missing.
    EXPECT_EQ(coins, static_cast<int>(level->Coins.size()));
    EXPECT_EQ(canisters, static_cast<int>(level->Fuel.size()));
}

TEST_F(LevelWorldTest, TheGroundOfTheFirstChunkCarriesABall) {
    Build("Level_Meadow");
    GameObject& ball = Headless().CreateObject("Ball");
    ball.GetTransform().SetPosition({10.0f, 3.0f});
    ball.AddComponent<platform::Rigidbody2D>();
    ball.AddComponent<platform::CircleCollider2D>().SetRadius(0.5f);
    Headless().StepSeconds(2.0f);
    // The ball rests with its centre one radius above the ground: 0 + 0.5 = 0.5.
    EXPECT_NEAR(ball.GetTransform().Position().y, level->Chunks[0].Points[20].y + 0.5f, 0.05f)
        << "the start area is flat ground at y = 0";
}

TEST_F(LevelWorldTest, DrivingStreamsChunksAndTheirPickupsGoWithThem) {
    Build("Level_Meadow");
    const LevelCoinDefinition& first = level->Coins.front();
    // The first coin must belong to chunk 0, because the lookup that follows dereferences the
    // child it finds there.
    ASSERT_LT(first.X, level->ChunkWidth);
    // The reference stays usable for the whole drive, since chunks are switched off and not
    // destroyed.
    GameObject& firstCoin = *Chunk(0).FindChild("Coin");
    EXPECT_TRUE(firstCoin.ActiveInHierarchy());

    DriveTo(130.0f);  // camera past 125 + look-ahead: chunk 3 on, chunk 0 off
    EXPECT_EQ(world.Terrain->CurrentChunkIndex(), 3);
    EXPECT_FALSE(Chunk(0).ActiveSelf());
    EXPECT_FALSE(firstCoin.ActiveInHierarchy()) << "a chunk switched off takes its coins along";
    // Chunks 1 and 2 behind the current one stay on; chunk 0 is the first to go.
    EXPECT_TRUE(Chunk(1).ActiveSelf() && Chunk(2).ActiveSelf() && Chunk(3).ActiveSelf());
    EXPECT_GT(world.Bound->GetTransform().Position().x, 100.0f);
}

TEST_F(LevelWorldTest, TestModeStartsOnTheChunkOfTheTestPosition) {
    LevelWorldOptions options;
    options.TestMode = true;
    options.CarTestPosition = {120.0f, 5.0f, 0.0f};
    Build("Level_Desert", options);
    // x = 120 lies on the third chunk, so the terrain begins there and chunk 0 is off from the
    // start.
    EXPECT_EQ(world.Terrain->CurrentChunkIndex(), 2);
    EXPECT_TRUE(Chunk(2).ActiveSelf());
    EXPECT_FALSE(Chunk(0).ActiveSelf());
}

// The Meadow start at the widest screen the side decorations appear on, seen as the player would.
class LevelWorldPicture : public LevelWorldTest {
protected:
    // Media stays at its default here, unlike in the logic-only tests, because the pixels are read
    // back. The size must agree with the constants in PixelAt.
    testing::HeadlessOptions Options() const override {
        testing::HeadlessOptions options;
        options.screenWidth = 2160;
        options.screenHeight = 1080;
        return options;
    }

    // Gives the rendered colour at a world position, with channels scaled from 0..255 to 0..1 and
    // alpha fixed at 1.
    platform::Color PixelAt(const std::vector<std::uint8_t>& pixels, platform::Vector2 point) const {
        const platform::Vector2 screen = world.Camera->GetCamera()->WorldToScreen(point);
        // Clamped to the image, so a point outside the view reads the nearest edge pixel instead
        // of memory out of range.
        const int x = std::clamp(static_cast<int>(screen.x), 0, 2159);
        // Screen y grows upwards while the rows of the image run from the top: y = 1079 is row 0
        // and y = 0 is row 1079.
        const int row = std::clamp(1079 - static_cast<int>(screen.y), 0, 1079);
        // Four bytes per pixel, row after row: x = 0 in row 1 starts at byte 2160 * 4 = 8640.
        const std::uint8_t* p = &pixels[static_cast<std::size_t>((row * 2160 + x) * 4)];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
    }
};

TEST_F(LevelWorldPicture, TheFirstChunksShowSkyGroundCoinsAndACanister) {
    Build("Level_Meadow");
    // The camera has to come near enough for the canister at 120 to be in view; otherwise PixelAt
    // would read an edge pixel in its place.
    DriveTo(86.0f);
    auto* device = Headless().Engine().GetSystem<platform::GraphicsDevice>();
    ASSERT_NE(device, nullptr);
    // Saves the picture only when the variable names a folder; the checks do not depend on it.
    if (const char* folder = std::getenv("RR_SCREENSHOT_DIR")) {
        device->SaveScreenshot(std::filesystem::path(folder) / "meadow_world.png");
    }
    const std::vector<std::uint8_t> pixels = device->ReadPixels();
    // Checked before indexing, as PixelAt relies on exactly this size.
    ASSERT_EQ(pixels.size(), 2160u * 1080u * 4u);

    const platform::Vector3 camera = world.Camera->GetTransform().Position();
    const platform::Color sky = PixelAt(pixels, {camera.x, camera.y + 3.5f});
    // Channels are compared with each other, so the check holds for various shades of the same
    // hue.
    EXPECT_GT(sky.b, sky.r) << "blue sky at the top";
    const platform::Color ground = PixelAt(pixels, {camera.x, camera.y - 3.7f});
    EXPECT_GT(ground.r, ground.b) << "brown ground at the bottom";

    const LevelFuelDefinition& fuel = level->Fuel.front();
    const platform::Color canister = PixelAt(pixels, {fuel.X, fuel.Y - 0.2f});  // below its flame
    EXPECT_GT(canister.r, 0.6f);
    EXPECT_LT(canister.g, 0.4f) << "the red canister";
}

}  // namespace
}  // namespace rr
