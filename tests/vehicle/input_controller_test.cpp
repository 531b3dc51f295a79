#include <gtest/gtest.h>

#include <memory>

#include "car_test_world.h"
#include "platform/input/input.h"
#include "platform/log/log_capture.h"
#include "platform/loop/time.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "session/gameplay_controller.h"
#include "support/headless_engine.h"
#include "vehicle/input_controller.h"
#include "vehicle/pedal_controller.h"

namespace rr {
namespace {

// A pedal zone on a 1920 × 1080 screen (centre 960, border 864) with both pedal images.
class PedalInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        InputController::Horizontal = 0.0f;
        InputController::Vertical = 0.0f;
        GameplayController::State = GameplayState::Play;
        _headless = std::make_unique<testing::HeadlessEngine>(testing::LogicOnly());
        _gasImage = &MakePedal("GasPedal", _gas);
        _breakImage = &MakePedal("BreakPedal", _break);
        _input = &_headless->CreateWith<InputController>("Input");
        _input->SetPedals(_gas, _break);
    }
    void TearDown() override {
        _headless.reset();
        GameplayController::State = GameplayState::Menu;
        InputController::Horizontal = 0.0f;
        InputController::Vertical = 0.0f;
    }

    platform::ui::Image& MakePedal(const std::string& name, PedalController*& pedal) {
        platform::GameObject& object = _headless->CreateObject(name);
        auto& image = object.AddComponent<platform::ui::Image>();
        pedal = &object.AddComponent<PedalController>();
        pedal->SetImages(&image, _idle, _pressed);
        return image;
    }

    static platform::InputState& Touches() { return platform::InputState::Current(); }

    // Frames as the window system runs them: the touch state moves on to a new frame first, so a
    // lifted finger shows once as ended (and still counts) and is gone in the frame after.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Touches().BeginFrame();
            _headless->StepFrames(1);
            Touches().EndFrame();
        }
    }

    std::unique_ptr<testing::HeadlessEngine> _headless;
    std::shared_ptr<platform::Sprite> _idle = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> _pressed = std::make_shared<platform::Sprite>();
    PedalController* _gas = nullptr;
    PedalController* _break = nullptr;
    platform::ui::Image* _gasImage = nullptr;
    platform::ui::Image* _breakImage = nullptr;
    InputController* _input = nullptr;
};

TEST_F(PedalInputTest, ZoneFollowsTheScreenSizeAndIsLoggedWhenItChanges) {
    EXPECT_EQ(_input->ScreenCenter(), 960);
    EXPECT_EQ(_input->PedalTopBorder(), 864);

    platform::LogCapture log;
    Touches().SetScreenSize(1001, 501);
    auto& later = _headless->CreateWith<InputController>("Later");
    EXPECT_EQ(later.ScreenCenter(), 500);  // odd widths round down
    EXPECT_EQ(later.PedalTopBorder(), 400);  // 0.8 × 501 = 400.8, truncated
    EXPECT_TRUE(log.Contains("Input controller initialized with screen center=500 and top border=400"));

    // Leaving fullscreen (1920 × 1080 to 1280 × 720) mid-run: the gas key's touch, in the middle of
    // the new window's gas half, must press the gas and not the brake.
    Touches().SetScreenSize(1280, 720);
    Frames(1);
    EXPECT_EQ(_input->ScreenCenter(), 640);
    EXPECT_EQ(_input->PedalTopBorder(), 576);
    EXPECT_TRUE(log.Contains("Input controller initialized with screen center=640 and top border=576"));
    Touches().Press(1, {1280.0f * 0.75f, 720.0f * 0.4f}, true);
    Frames(1);
    EXPECT_TRUE(_gas->Value());
    EXPECT_FALSE(_break->Value());
}

TEST_F(PedalInputTest, TouchPositionChoosesThePedal) {
    struct Case { platform::Vector2 position; bool gas; bool brake; };
    const Case cases[] = {
        {{1500.0f, 100.0f}, true, false},   // right half: gas
        {{961.0f, 863.9f}, true, false},    // just right of the centre and below the border
        {{960.0f, 100.0f}, false, true},    // exactly on the centre column: brake
        {{10.0f, 10.0f}, false, true},      // left half: brake
        {{1500.0f, 864.0f}, false, false},  // exactly on the border row: ignored
        {{300.0f, 1000.0f}, false, false},  // above the zone: ignored
    };
    for (const Case& c : cases) {
        Touches().Press(1, c.position);
        Frames(1);
        EXPECT_EQ(_gas->Value(), c.gas) << c.position.x << "," << c.position.y;
        EXPECT_EQ(_break->Value(), c.brake) << c.position.x << "," << c.position.y;
        Touches().Release(1);
        Frames(2);
    }
}

TEST_F(PedalInputTest, HeldPedalRampsAtSensivityAndReleasedPedalDecaysAtGravity) {
    _input->Sensivity = 6.0f;
    _input->Gravity = 1.5f;
    Touches().Press(1, {1500.0f, 100.0f});
    Frames(5);  // 5/60 s at 6 per second
    EXPECT_NEAR(InputController::Horizontal, 0.5f, 1e-4f);
    Frames(10);
    EXPECT_FLOAT_EQ(InputController::Horizontal, 1.0f);  // never past the target

    Touches().Release(1);
    Frames(1);  // the lifting frame still holds the pedal
    EXPECT_FLOAT_EQ(InputController::Horizontal, 1.0f);
    Frames(20);  // 20/60 s at 1.5 per second: still short of 0
    EXPECT_NEAR(InputController::Horizontal, 0.5f, 1e-4f);
    EXPECT_FALSE(_gas->Value());
    Frames(30);
    EXPECT_FLOAT_EQ(InputController::Horizontal, 0.0f);
}

TEST_F(PedalInputTest, BrakeWinsOverGasAndSwitchingSidesDropsToZeroFirst) {
    Touches().Press(1, {1500.0f, 100.0f});
    Frames(10);
    EXPECT_NEAR(InputController::Horizontal, 0.5f, 1e-4f);

    Touches().Press(2, {200.0f, 100.0f});  // a second finger on the brake half
    Frames(1);
    EXPECT_TRUE(_gas->Value());
    EXPECT_TRUE(_break->Value());
    EXPECT_NEAR(InputController::Horizontal, -0.05f, 1e-4f);  // dropped to 0, then one step towards -1
    EXPECT_EQ(_gasImage->GetSprite(), _pressed);
    EXPECT_EQ(_breakImage->GetSprite(), _pressed);
}

TEST_F(PedalInputTest, OutsidePlayNothingIsLiveAndSmoothingHolds) {
    Touches().Press(1, {1500.0f, 100.0f});
    Frames(6);
    ASSERT_NEAR(InputController::Vertical, 0.3f, 1e-4f);

    GameplayController::State = GameplayState::Paused;
    platform::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(InputController::Horizontal, 0.0f);
    EXPECT_NEAR(InputController::Vertical, 0.3f, 1e-4f);
    EXPECT_TRUE(_gas->Value());  // the image keeps its last picture

    // Time scale 0 during play: the value is published but does not advance.
    GameplayController::State = GameplayState::Play;
    Frames(10);
    EXPECT_NEAR(InputController::Horizontal, 0.3f, 1e-4f);

    platform::Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_NEAR(InputController::Horizontal, 0.4f, 1e-4f);  // goes on from where the pause began

    GameplayController::State = GameplayState::Finised;
    _input->SetGas(true);
    Frames(1);
    EXPECT_EQ(InputController::Horizontal, 0.0f);
}

TEST_F(PedalInputTest, SetGasIsOverwrittenByTheTouchScanDuringPlay) {
    _input->SetGas(true);
    Frames(1);
    EXPECT_EQ(InputController::Horizontal, 0.0f);
    EXPECT_FALSE(_gas->Value());
}

TEST(PedalImage, ChangesThePictureOnlyWhenTheStateChanges) {
    testing::HeadlessEngine headless(testing::LogicOnly());
    platform::GameObject& object = headless.CreateObject("Pedal");
    auto& image = object.AddComponent<platform::ui::Image>();
    auto& pedal = object.AddComponent<PedalController>();
    const auto idle = std::make_shared<platform::Sprite>();
    const auto pressed = std::make_shared<platform::Sprite>();
    const auto marker = std::make_shared<platform::Sprite>();
    pedal.SetImages(&image, idle, pressed);
    image.SetSprite(marker);

    pedal.SetPressed(false);  // already shown released
    EXPECT_EQ(image.GetSprite(), marker);
    pedal.SetPressed(true);
    EXPECT_EQ(image.GetSprite(), pressed);
    image.SetSprite(marker);
    pedal.SetPressed(true);
    EXPECT_EQ(image.GetSprite(), marker);
    pedal.SetPressed(false);
    EXPECT_EQ(image.GetSprite(), idle);
}

}  // namespace
}  // namespace rr
