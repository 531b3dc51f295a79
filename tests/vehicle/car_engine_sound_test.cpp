#include <gtest/gtest.h>

#include "car_test_world.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/loop/engine.h"
#include "platform/storage/temporary_directory.h"
#include "session/gameplay_controller.h"
#include "shell/sound_manager.h"
#include "test_car.h"
#include "vehicle/car_controller.h"
#include "vehicle/input_controller.h"

namespace rr {
namespace {

// A test car in play with its engine sound started, as the level session starts it.
class CarEngineSound : public ::testing::Test {
protected:
    void SetUp() override {
        platform::AudioDevice::Current();  // the car template loads its engine clip on an audio device
        testing::StoreOwnedUpgrades(_headless, "TestCar", {});
        SoundManager::Instance().SetSfxVolume(0.6f);
        testing::BuildFlatGround(-50.0f, 100.0f);
        _car = testing::InstantiateTestCar(_folder.Path(), {0.0f, 0.9f, 0.0f});
        ASSERT_NE(_car, nullptr);
        _car->InitSoundEffects();
        _car->SetCamera(&testing::CreateFollowCamera(_headless, false));
    }

    testing::DriveScope _scope{GameplayState::Play};
    testing::HeadlessEngine _headless{testing::LogicOnly()};
    platform::TemporaryDirectory _folder{"rr-vehicle"};
    CarController* _car = nullptr;
};

TEST_F(CarEngineSound, TheEngineLoopsOnTheSoundManagersSourceAndFollowsTheRpm) {
    platform::AudioSource* source = _car->EngineAudioSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source, &SoundManager::Instance().CreateCustomSource("car_engine"));
    EXPECT_EQ(source->Clip(), platform::AudioClip::Load("Sounds/engine_loop"));
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), 0.6f);

    InputController::Horizontal = 1.0f;
    _headless.StepFrames(30);
    EXPECT_NEAR(source->Pitch(), 0.8f + _car->Rpm() / 7000.0f, 1e-5f);
    EXPECT_NEAR(source->Volume(), 0.6f * (_car->Rpm() / 7000.0f + 0.2f), 1e-5f);

    // A new effects volume reaches the source at once and is overwritten by the car's next frame.
    SoundManager::Instance().SetSfxVolume(0.2f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.2f);
    _headless.StepFrames(1);
    EXPECT_NEAR(source->Volume(), 0.6f * (_car->Rpm() / 7000.0f + 0.2f), 1e-5f);

    // An empty tank silences the engine and stops the smoke.
    _car->SetFuelLevel(0.0f);
    _headless.StepFrames(1);
    EXPECT_EQ(source->Volume(), 0.0f);
}

TEST_F(CarEngineSound, PausingStopsTheEngineAndResumingStartsItAgain) {
    platform::AudioSource* source = _car->EngineAudioSource();
    ASSERT_NE(source, nullptr);
    GameplayController::OnGamePaused.Raise(true);
    EXPECT_FALSE(source->IsPlaying());
    GameplayController::OnGamePaused.Raise(false);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(CarEngineSound, ADestroyedCarGivesTheSourceBackAndStopsListening) {
    const std::size_t listeners = GameplayController::OnGamePaused.Count();
    platform::Engine::Current().Destroy(_car->GetGameObject());
    _headless.StepFrames(2);
    EXPECT_EQ(GameplayController::OnGamePaused.Count(), listeners - 1);
    EXPECT_EQ(platform::Engine::Current().FindObject("AudioSource_car_engine"), nullptr);
    // A pause now reaches only the listeners still alive and brings no engine source back.
    int reached = 0;
    const platform::SubscriptionId probe = GameplayController::OnGamePaused.Subscribe([&](bool) { ++reached; });
    GameplayController::OnGamePaused.Raise(true);
    GameplayController::OnGamePaused.Unsubscribe(probe);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(GameplayController::OnGamePaused.Count(), listeners - 1);
    EXPECT_EQ(platform::Engine::Current().FindObject("AudioSource_car_engine"), nullptr);
}

}  // namespace
}  // namespace rr
