/*
 * Checks how terrain chunks are switched on and off, and how the rear bound is dragged along, as a
 * camera moves over a row of flat chunks. Build lays out the chunks and the controller, and one
 * stepped frame then lets the controller start. After that a test either hands camera positions
 * straight to ProcessTerrain or lets a CameraController do it, and reads back which chunks are
 * active. The test mode cases start from a given position instead and also check where the car
 * ends up.
 */
#include "session/terrain_controller.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "platform/objects/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/terrain_path.h"
#include "session/gameplay_controller.h"
#include "support/headless_engine.h"
#include "vehicle/camera_controller.h"
#include "world_test_car.h"

namespace rr {
namespace {

using platform::Vector3;

// Flat chunks of 50 units at x = 0, 50, 100, ... with a rear bound and a streaming controller.
class TerrainStreaming : public testing::EngineTest {
protected:
    // Call this before the first stepped frame: the controller's fields are filled in after
    // AddComponent, and its start needs them. Chunks go in by rising x, so an index in Chunks is
    // also a place on the track: chunk 2 runs from 100 to 150.
    void Build(int chunkCount, bool testMode = false, Vector3 carTestPosition = {}) {
        terrainObject = &Headless().CreateObject("Terrain");
        bound = &Headless().CreateObject("Bound");
        bound->GetTransform().SetPosition({0.0f, 2.0f, 3.0f});
        std::vector<platform::TerrainPath*> chunks;
        for (int i = 0; i < chunkCount; ++i) {
            platform::GameObject& chunk = terrainObject->CreateChild("Chunk_" + std::to_string(i));
            chunk.GetTransform().SetLocalPosition({50.0f * static_cast<float>(i), 0.0f, 0.0f});
            auto& path = chunk.AddComponent<platform::TerrainPath>();
            path.SetPoints({{0.0f, 0.0f}, {25.0f, 0.0f}, {50.0f, 0.0f}});
            chunks.push_back(&path);
        }
        terrain = &terrainObject->AddComponent<TerrainController>();
        terrain->Chunks = chunks;
        terrain->Bound = &bound->GetTransform();
        terrain->TestMode = testMode;
        terrain->CarTestPosition = carTestPosition;
    }

    // Gives the indices of the chunks whose own active flag is set. A set lets a test compare the
    // whole state at once, so a chunk wrongly left on fails as well as one missing.
    std::set<int> Active() const {
        std::set<int> on;
        for (std::size_t i = 0; i < terrain->Chunks.size(); ++i) {
            if (terrain->Chunks[i]->GetGameObject().ActiveSelf()) on.insert(static_cast<int>(i));
        }
        return on;
    }

    // Calls the controller directly, with no frame passing, so each call is exactly one streaming
    // step.
    void CameraAt(float x) { terrain->ProcessTerrain({x, 1.0f, -10.0f}); }

    platform::GameObject* terrainObject = nullptr;
    platform::GameObject* bound = nullptr;
    TerrainController* terrain = nullptr;
};

TEST_F(TerrainStreaming, ChunksComeOnAsTheCameraNearsThemAndTheThirdBehindGoesOff) {
    Build(4);
    Headless().StepFrames(1);
    EXPECT_EQ(Active(), (std::set<int>{0}));

    struct Step {
        float cameraX;
        std::set<int> active;
    };
    // A chunk comes on when the camera is within 25 of its start: chunk 1 starts at 50, so 24.9 is
    // too early and 25.0 is enough. At 125 chunk 3 comes on and chunk 0, now third behind, goes
    // off. Past the end, at 400, there is nothing more to switch on and the last three stay. The
    // steps build on each other, so their order matters.
    for (const Step& s : {Step{24.9f, {0}}, Step{25.0f, {0, 1}}, Step{74.0f, {0, 1}}, Step{75.0f, {0, 1, 2}},
                          Step{125.0f, {1, 2, 3}}, Step{175.0f, {1, 2, 3}}, Step{400.0f, {1, 2, 3}}}) {
        CameraAt(s.cameraX);
        EXPECT_EQ(Active(), s.active) << "camera at " << s.cameraX;
    }
    EXPECT_EQ(terrain->CurrentChunkIndex(), 3);
}

TEST_F(TerrainStreaming, AJumpThatBringsTwoChunksNearSwitchesOnOnePerCall) {
    Build(4);
    Headless().StepFrames(1);
    CameraAt(75.0f);  // 25 from both chunk 1 and chunk 2
    EXPECT_EQ(Active(), (std::set<int>{0, 1}));
    // The same position again picks up the chunk left over from the first call, so a jump is
    // caught up over several calls.
    CameraAt(75.0f);
    EXPECT_EQ(Active(), (std::set<int>{0, 1, 2}));
}

TEST_F(TerrainStreaming, TheBoundTrailsTheCameraAndNeverMovesBack) {
    Build(4);
    Headless().StepFrames(1);
    CameraAt(10.0f);
    EXPECT_FLOAT_EQ(bound->GetTransform().Position().x, 0.0f) << "10 - 25 is behind the bound";
    // The bound keeps 25 behind the camera: 100 - 25 = 75. Rolling back to 60 would ask for 35,
    // which is behind 75, so the bound stays. Its y and z keep the values from Build.
    CameraAt(100.0f);
    EXPECT_FLOAT_EQ(bound->GetTransform().Position().x, 75.0f);
    CameraAt(60.0f);  // the car rolls back
    const Vector3 p = bound->GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 75.0f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    EXPECT_FLOAT_EQ(p.z, 3.0f);
}

TEST_F(TerrainStreaming, AnEmptyChunkListSwitchesNothingOnAndTheBoundStillFollows) {
    Build(0);
    Headless().StepFrames(1);
    CameraAt(25.0f);
    CameraAt(200.0f);
    EXPECT_EQ(terrain->CurrentChunkIndex(), 0);
    // 200 - 25 = 175, the same trailing distance as with chunks.
    EXPECT_FLOAT_EQ(bound->GetTransform().Position().x, 175.0f);
}

TEST_F(TerrainStreaming, RegistersWithTheMainCameraWhichDrivesItEachFrameOfPlay) {
    // The camera is made before the terrain, so it is there to register with when the controller
    // starts.
    platform::GameObject& cameraObject = Headless().CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    camera.SetSize(3.8f);
    auto& controller = cameraObject.AddComponent<CameraController>(&camera);
    Build(4);
    Headless().StepFrames(1);
    ASSERT_EQ(controller.Terrain(), terrain);

    // The streamer sees the camera's position: the car plus the look-ahead.
    controller.SetSettings({25.0f - controller.Delta(), 0.0f, 0.0f}, 0.0f);
    // No CameraAt here: SetSettings itself must reach the streamer. Taking Delta off the car's x
    // puts the camera at 25, just where chunk 1 comes on.
    EXPECT_EQ(Active(), (std::set<int>{0, 1}));
}

TEST_F(TerrainStreaming, TestModeStartsOnTheChunkUnderTheTestPositionAndPutsTheCarThere) {
    const testing::SessionStateScope play(GameplayState::Play);
    platform::GameObject& cameraObject = Headless().CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    camera.SetSize(3.8f);
    auto& controller = cameraObject.AddComponent<CameraController>(&camera);
    // 120 lies in chunk 2, from 100 to 150. The chunks before it stay off.
    Build(4, true, {120.0f, 3.0f, 0.0f});
    Headless().StepFrames(1);
    EXPECT_EQ(Active(), (std::set<int>{2}));

    // The session makes its car after the streamer started; it is placed at its first frame.
    testing::WorldTestCar car(Headless());
    // This position is the level's start for the distance, so it must be set before the frames
    // that move the car to 120. The count is then (120 - 5) / 0.72 = 159.7, cut to 159.
    car.car->SetPosition({5.0f, 1.5f, 0.0f});
    car.car->SetCamera(&controller);
    Headless().StepFrames(2);
    EXPECT_NEAR(car.root->GetTransform().Position().x, 120.0f, 1e-3f);
    EXPECT_EQ(car.car->Distance(), static_cast<int>((120.0f - 5.0f) / 0.72f))
        << "the distance still counts from the level's start";
}

TEST_F(TerrainStreaming, TestModeFindsACarThatAlreadyExists) {
    testing::WorldTestCar car(Headless());
    car.car->SetPosition({5.0f, 1.5f, 0.0f});
    // Here the car comes before the terrain, so a single frame is enough to place it. 160 lies in
    // chunk 3, from 150 to 200.
    Build(4, true, {160.0f, 2.0f, 0.0f});
    Headless().StepFrames(1);
    EXPECT_EQ(Active(), (std::set<int>{3}));
    EXPECT_NEAR(car.root->GetTransform().Position().x, 160.0f, 1e-3f);
}

TEST_F(TerrainStreaming, TestModeBeforeTheFirstChunkUsesChunkZero) {
    // -10 is left of the first chunk, and the index is held at 0 instead of going negative.
    Build(4, true, {-10.0f, 0.0f, 0.0f});
    Headless().StepFrames(1);
    EXPECT_EQ(Active(), (std::set<int>{0}));
}

}  // namespace
}  // namespace rr
