/*
 * Checks the gauges of the driving screen one at a time, without a level. The fuel, tachometer and
 * distance gauges are given a car through SetCar, after which the tests change the car's values or
 * raise its events and read the widget. The coin counter has no car: it moves toward its target
 * frame by frame, so its tests count frames and work out the whole coins gained in each. The
 * fixtures share one car made on demand and one global time scale, which is put back after each
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "hud/ui_coin_count_controller.h"
#include "hud/ui_distance_controller.h"
#include "hud/ui_fuel_level_controller.h"
#include "hud/ui_gauge_fill_crop.h"
#include "hud/ui_tachometer_controller.h"
#include "platform/loop/time.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/headless_engine.h"
#include "vehicle/car_controller.h"

namespace rr {
namespace {

// The gauges only listen to the car's events: a bare car object is enough, and it never runs a frame.
class GaugeTest : public testing::EngineTest {
protected:
    testing::HeadlessOptions Options() const override {
        testing::HeadlessOptions options;
        options.media = false;
        return options;
    }
    void TearDown() override {
        // The time scale is global and a test here sets it to 0. TearDown also runs after a failed
        // check, so the next test does not start paused.
        platform::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }

    // Creates the car on the first call and returns the same one afterwards, so a gauge and the
    // test that drives it always talk to one car. Tests that never call it have none.
    CarController& Car() {
        if (_car == nullptr) _car = &Headless().CreateWith<CarController>("Car");
        return *_car;
    }
    // The starting text marks a label nobody has written to yet, which is what the distance and
    // coin tests look for.
    platform::ui::Text& Label(const char* name, const char* text) {
        auto& label = Headless().CreateObject(name).AddComponent<platform::ui::Text>();
        label.SetText(text);
        return label;
    }

private:
    CarController* _car = nullptr;
};

TEST_F(GaugeTest, FuelGaugeTakesTheTankSizeBeforeTheLevelAndFollowsBoth) {
    auto& slider = Headless().CreateWith<platform::ui::Slider>("FuelGauge");
    auto& gauge = slider.GetGameObject().AddComponent<UIFuelLevelController>(&slider);
    // Set before the gauge knows the car, so SetCar has to take over the present values and cannot
    // wait for the next change.
    Car().SetMaxFuel(80.0f);
    Car().SetFuelLevel(70.0f);
    // Makes sure the trap is there: with a maximum of 1, a level of 70 written before the tank
    // size would be clamped to 1.
    ASSERT_FLOAT_EQ(slider.MaxValue(), 1.0f);

    gauge.SetCar(Car());
    EXPECT_FLOAT_EQ(slider.MaxValue(), 80.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 70.0f) << "not clamped by the slider's old maximum of 1";

    Car().SetFuelLevel(12.5f);
    EXPECT_FLOAT_EQ(slider.Value(), 12.5f);
    // A bigger tank changes only the scale; the level stays at 12.5.
    Car().SetMaxFuel(120.0f);
    EXPECT_FLOAT_EQ(slider.MaxValue(), 120.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 12.5f);
}

TEST_F(GaugeTest, FuelFillIsCroppedToTheTrackOfTheGaugeArt) {
    // fuel_gauge_fill: canvas 420 wide, track from x 72 for 332.
    const GaugeTrack track;
    struct Case {
        float v;
        float fill;
    };
    for (const Case c : {Case{0.0f, 72.0f / 420.0f}, Case{0.5f, 238.0f / 420.0f}, Case{1.0f, 404.0f / 420.0f},
                         Case{1.5f, 404.0f / 420.0f}}) {
        // The fill is (72 + v * 332) / 420 with v held at 1. For 0.5 that is (72 + 166) / 420 =
        // 238 / 420, and 1.5 gives the same 404 / 420 as 1. An empty tank still fills 72 / 420,
        // the part of the picture before the track begins.
        EXPECT_NEAR(UIGaugeFillCrop::FillAmountFor(c.v, track), c.fill, 1e-6f) << c.v;
    }
}

TEST_F(GaugeTest, TachometerNeedleFollowsTheDialArtWithoutClamping) {
    auto& arrow = Headless().CreateWith<platform::ui::RectTransform>("Needle");
    auto& tachometer = Headless().CreateObject("Tachometer").AddComponent<UITachometerController>(&arrow);
    tachometer.SetCar(Car());
    // The default dial runs from 135 to -135 degrees over 8000 rpm, which is -0.03375 degrees per
    // rpm. The idle angle is then 135 - 600 * 0.03375 = 114.75.
    EXPECT_NEAR(tachometer.Step(), -270.0f / 8000.0f, 1e-7f);
    EXPECT_NEAR(arrow.GetTransform().Rotation(), 114.75f, 1e-3f) << "idle 600 rpm is shown at once";

    struct Case {
        float rpm;
        float angle;
    };
    for (const Case c :
         {Case{0.0f, 135.0f}, Case{4000.0f, 0.0f}, Case{8000.0f, -135.0f}, Case{10000.0f, -202.5f}}) {
        // Raised by hand, so exact speeds can be tested without running the car. 10000 rpm lies
        // past the end of the dial and gives 135 - 337.5 = -202.5, neither stopped at -135 nor
        // wrapped around.
        Car().OnRpmChanged.Raise(c.rpm);
        EXPECT_NEAR(arrow.GetTransform().Rotation(), c.angle, 1e-3f) << c.rpm;
        EXPECT_FLOAT_EQ(arrow.GetTransform().LocalEulerAngles().x, 0.0f);
        EXPECT_FLOAT_EQ(arrow.GetTransform().LocalEulerAngles().y, 0.0f);
    }
}

TEST_F(GaugeTest, TachometerScaleMayRunEitherWay) {
    auto& arrow = Headless().CreateWith<platform::ui::RectTransform>("Needle");
    auto& tachometer =
        Headless()
            .CreateObject("Tachometer")
            .AddComponent<UITachometerController>(&arrow, TachometerScale{-90.0f, 90.0f, 6000.0f});
    tachometer.SetCar(Car());
    // The step is (90 - -90) / 6000 = 0.03, so idle stands at -90 + 18 = -72. The positive step
    // turns the needle the other way from the default dial.
    EXPECT_NEAR(arrow.GetTransform().Rotation(), -72.0f, 1e-3f) << "600 rpm at 0.03 degrees per rpm";
    Car().OnRpmChanged.Raise(6000.0f);
    EXPECT_NEAR(arrow.GetTransform().Rotation(), 90.0f, 1e-3f);
}

TEST_F(GaugeTest, DistanceLabelWaitsForTheFirstReportThenShowsMetres) {
    platform::ui::Text& label = Label("Distance", "--");
    auto& distance = label.GetGameObject().AddComponent<UIDistanceController>(&label);
    distance.SetCar(Car());
    // Unlike the fuel gauge and the tachometer, this one shows nothing of the car at SetCar, so
    // the placeholder stays until a distance is reported.
    EXPECT_EQ(label.GetText(), "--");
    Car().SetDistance(7);
    EXPECT_EQ(label.GetText(), "7m");
    Car().SetDistance(1234);
    EXPECT_EQ(label.GetText(), "1234m");
}

// The coin counter at 60 frames per second.
class CoinCounterTest : public GaugeTest {
protected:
    void SetUp() override {
        GaugeTest::SetUp();
        label = &Label("CoinCount", "0");
        counter = &label->GetGameObject().AddComponent<UICoinCountController>(label);
        // Uses up the first frame here, so the frame counts in the tests cover only what happens
        // after SetCoins.
        Headless().StepFrames(1);
    }
    platform::ui::Text* label = nullptr;
    UICoinCountController* counter = nullptr;
};

TEST_F(CoinCounterTest, RollsUpAtFiveHundredPerSecondAndTruncates) {
    counter->SetCoins(10);
    EXPECT_EQ(label->GetText(), "0") << "SetCoins writes no label";
    // The gap is only 10 coins, so this is the lowest speed. Larger gaps raise it, as the next
    // test shows.
    EXPECT_EQ(counter->CounterSpeed(), 500);
    Headless().StepFrames(1);  // 500 / 60 = 8.33 coins
    EXPECT_EQ(counter->CurrentValue(), 8);
    EXPECT_EQ(label->GetText(), "8");
    // 8 + 8.33 would pass the target, so the counter stops at exactly 10.
    Headless().StepFrames(1);
    EXPECT_EQ(counter->CurrentValue(), 10);
    EXPECT_EQ(label->GetText(), "10");

    label->SetText("untouched");
    Headless().StepFrames(3);
    EXPECT_EQ(label->GetText(), "untouched") << "a counter at its target does not rewrite the label";
}

// In these cases the speed is the distance to the target per second, but at least 500. 3000 coins
// at 60 frames make 50 a frame, so 30 frames give 1500.
TEST_F(CoinCounterTest, ABigGainIsCoveredInAboutASecondAndALossCountsDown) {
    counter->SetCoins(3000);
    EXPECT_EQ(counter->CounterSpeed(), 3000);
    Headless().StepFrames(30);
    EXPECT_EQ(counter->CurrentValue(), 1500);
    // The second call measures the speed from the value shown now.
    counter->SetCoins(2000);
    // From 1500 to 2000 is 500. Measured from 0 or from the old target of 3000 it would have come
    // out as 2000 or 1000.
    EXPECT_EQ(counter->CounterSpeed(), 500);
    Headless().StepFrames(62);  // 8.33 a frame, truncated: 8 a frame
    // 62 * 8 = 496 leaves the counter at 1996, and the next frame reaches the target and stops
    // there.
    EXPECT_EQ(counter->CurrentValue(), 1500 + 62 * 8);
    Headless().StepFrames(1);
    EXPECT_EQ(counter->CurrentValue(), 2000);

    counter->SetCoins(1900);
    EXPECT_EQ(counter->CounterSpeed(), 500);
    // Truncation drops the fraction of the new value, not of the step: 2000 - 8.33 = 1991.67
    // becomes 1991, so a loss runs slightly faster than a gain.
    Headless().StepFrames(6);  // 8.33 down a frame, truncated: 9 a frame
    EXPECT_EQ(counter->CurrentValue(), 2000 - 6 * 9);
}

TEST_F(CoinCounterTest, StandsStillWhileTheGameIsPaused) {
    counter->SetCoins(400);
    platform::Time::SetTimeScale(0.0f);
    Headless().StepFrames(30);
    EXPECT_EQ(counter->CurrentValue(), 0);
    platform::Time::SetTimeScale(1.0f);
    // At 8 coins a frame 400 take 50 frames, so 60 are enough. The paused frames neither count nor
    // get caught up afterwards.
    Headless().StepFrames(60);
    EXPECT_EQ(counter->CurrentValue(), 400);
}

// Builds its own engine because the frame time has to be chosen before the engine exists. Each
// frame goes from 0 to 0.5 and is cut back to 0, so the fractions never add up, however many
// frames run.
TEST(CoinCounterFrames, AStepBelowOneCoinMakesNoProgress) {
    testing::HeadlessOptions options;
    options.media = false;
    options.frameTime = 0.001f;  // 0.5 coins per frame at 500 per second
    testing::HeadlessEngine headless(options);
    auto& counter = headless.CreateWith<UICoinCountController>("CoinCount");
    headless.StepFrames(1);
    counter.SetCoins(10);
    headless.StepFrames(20);
    EXPECT_EQ(counter.CurrentValue(), 0);
}

}  // namespace
}  // namespace rr
