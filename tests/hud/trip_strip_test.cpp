/*
 * Drives the trip progress strip through a headless engine and checks where its markers and
 * pointer land. The fixture builds the strip's parts, hands them to the controller and keeps the
 * same pointers, so a test can read positions and visibility straight from the objects the
 * controller moves. SetSettings has to come first: it ties the strip to a car and a level, places
 * the markers and hides cups already won. After that, distances reported by the car move the
 * pointer, and a reached cup plays a sound while its marker shrinks on game time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "hud/ui_trip_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/loop/time.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/ui/rect_transform.h"
#include "progression/inventory_service.h"
#include "progression/level_settings.h"
#include "shell/sound_manager.h"
#include "support/headless_engine.h"
#include "vehicle/car_controller.h"

namespace rr {
namespace {

using platform::ui::RectTransform;

// A 1000-unit strip for the catalogue's Meadow (cups at 150, 400 and 800 m), with the markers and
// the pointer anchored at its left end, 3 units above its centre line, and the gold marker at its
// right end.
class TripStripTest : public testing::EngineTest {
protected:
    testing::HeadlessOptions Options() const override {
        testing::HeadlessOptions options;
        options.media = false;
        return options;
    }

    void SetUp() override {
        EngineTest::SetUp();
        InventoryService::Instance();
        Headless().StepFrames(1);
        meadow = LevelSettings::Instance()->GetLevelInfoById("Meadow");
        ASSERT_NE(meadow, nullptr);
        // The expected positions below are worked out from a gold distance of 800, so a changed
        // catalogue stops the setup here instead of failing later as odd coordinates.
        ASSERT_EQ(meadow->GoldCupDistance, 800);
        car = &Headless().CreateWith<CarController>("Car");

        platform::GameObject& strip = Headless().CreateObject("TripStrip");
        auto& rect = strip.AddComponent<RectTransform>();
        rect.SizeDelta = {1000.0f, 24.0f};
        UITripControllerDef def;
        def.CupReachedSound = platform::AudioClip::Load("Sounds/cup");
        def.Pointer = &Part(strip, "Pointer", {0.0f, 0.5f});
        def.BronzePoint = &Part(strip, "BronzePoint", {0.0f, 0.5f});
        def.SilverPoint = &Part(strip, "SilverPoint", {0.0f, 0.5f});
        def.GoldPoint = &Part(strip, "GoldPoint", {1.0f, 0.5f});
        // Copies the pointers, not the parts: the rects stay owned by the strip's children, and
        // the tests see what the controller does to them.
        parts = def;
        trip = &strip.AddComponent<UITripController>(def);
    }
    // The time scale is set through a static call, not on an object of this fixture, so it is put
    // back to 1 whatever state a test left it in.
    void TearDown() override {
        platform::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }

    static RectTransform& Part(platform::GameObject& strip, const char* name, platform::Vector2 anchor) {
        auto& rect = strip.CreateChild(name).AddComponent<RectTransform>();
        // Equal minimum and maximum anchors make a point anchor, so SizeDelta is the real size and
        // AnchoredPosition is the offset from that point. The offset of 3 is not zero, so a
        // controller that overwrote y would be noticed.
        rect.AnchorMin = rect.AnchorMax = anchor;
        rect.AnchoredPosition = {0.0f, 3.0f};
        rect.SizeDelta = {48.0f, 48.0f};
        return rect;
    }
    static bool Shown(const RectTransform* marker) { return marker->GetGameObject().ActiveSelf(); }
    // Changes the stored progress only. The strip takes it into account at the next SetSettings.
    void Reached(int metres) {
        InventoryService::Instance().GetLevelProgress("Meadow")->ReachedDistance = metres;
    }

    const LevelInfo* meadow = nullptr;
    CarController* car = nullptr;
    UITripControllerDef parts;
    UITripController* trip = nullptr;
};

TEST_F(TripStripTest, MarkersSitAtTheirShareOfTheGoldDistanceAndThePointerIsCappedAtTheEnd) {
    trip->SetSettings(*car, *meadow);
    EXPECT_FLOAT_EQ(trip->Width(), 1000.0f);
    EXPECT_EQ(trip->MaxDistance(), 800);
    // Share of the gold distance times the width: 150 / 800 * 1000 = 187.5 for bronze and 400 /
    // 800 * 1000 = 500 for silver.
    EXPECT_FLOAT_EQ(parts.BronzePoint->AnchoredPosition.x, 187.5f);
    EXPECT_FLOAT_EQ(parts.SilverPoint->AnchoredPosition.x, 500.0f);
    EXPECT_FLOAT_EQ(parts.SilverPoint->AnchoredPosition.y, 3.0f) << "the vertical position is kept";
    EXPECT_FLOAT_EQ(parts.GoldPoint->AnchoredPosition.x, 0.0f) << "gold stays where the scene put it";
    EXPECT_FLOAT_EQ(parts.Pointer->AnchoredPosition.x, 0.0f) << "the pointer waits for the first report";
    EXPECT_TRUE(Shown(parts.BronzePoint) && Shown(parts.SilverPoint) && Shown(parts.GoldPoint));

    struct Case {
        int distance;
        float x;
        int shown;
    };
    // One metre is 1000 / 800 = 1.25 units, so 333 m gives 416.25. At 1300 m both the pointer and
    // the reported distance stop at the gold values, 1000 units and 800 m.
    for (const Case c :
         {Case{1, 1.25f, 1}, Case{333, 416.25f, 333}, Case{800, 1000.0f, 800}, Case{1300, 1000.0f, 800}}) {
        car->SetDistance(c.distance);
        EXPECT_FLOAT_EQ(parts.Pointer->AnchoredPosition.x, c.x) << c.distance;
        EXPECT_FLOAT_EQ(parts.Pointer->AnchoredPosition.y, 3.0f);
        EXPECT_EQ(trip->CurrentDistance(), c.shown);
    }
}

TEST_F(TripStripTest, CupsWonOnEarlierRunsHaveNoMarker) {
    struct Case {
        int best;
        bool bronze;
        bool silver;
        bool gold;
    };
    // The limits are inclusive: a best of 149 leaves bronze to be won, while exactly 150 removes
    // its marker. 450 lies past silver at 400 but short of gold.
    for (const Case c : {Case{149, true, true, true}, Case{150, false, true, true},
                         Case{450, false, false, true}, Case{800, false, false, false}}) {
        Reached(c.best);
        // Shows the markers again before each case; otherwise one hidden by the previous case
        // would pass without SetSettings having done anything.
        for (RectTransform* marker : {parts.BronzePoint, parts.SilverPoint, parts.GoldPoint}) {
            marker->GetGameObject().SetActive(true);
        }
        trip->SetSettings(*car, *meadow);
        EXPECT_EQ(Shown(parts.BronzePoint), c.bronze) << c.best;
        EXPECT_EQ(Shown(parts.SilverPoint), c.silver) << c.best;
        EXPECT_EQ(Shown(parts.GoldPoint), c.gold) << c.best;
    }
}

// Loudest absolute sample in the next stretch of rendered audio, or 0 when there are no samples.
float Peak(int frames) {
    float peak = 0.0f;
    for (const float s : platform::AudioDevice::Current().RenderSamples(frames))
        peak = std::max(peak, std::abs(s));
    return peak;
}

TEST_F(TripStripTest, AReachedCupShrinksAwayOnGameTimeWithItsSound) {
    trip->SetSettings(*car, *meadow);
    SoundManager::Instance();
    Headless().StepFrames(1);
    platform::AudioDevice::Current().SetAutoRender(false);
    // A silent baseline: without it, the sound measured after the cup could come from something
    // that was already playing.
    ASSERT_LT(Peak(2048), 1e-4f);

    trip->SilverCupReached();
    EXPECT_GT(Peak(2048), 0.01f) << "the cup sound plays";
    platform::Transform& marker = parts.SilverPoint->GetTransform();
    Headless().StepFrames(6);  // 0.1 of 0.25 s, linear
    // Six frames at 60 per second are 0.1 s, so the scale is 1 - 0.1 / 0.25 = 0.6.
    EXPECT_NEAR(marker.LocalScale().x, 0.6f, 0.01f);
    EXPECT_FLOAT_EQ(marker.LocalScale().x, marker.LocalScale().y);

    platform::Time::SetTimeScale(0.0f);
    // Half a second is twice the whole shrink time, so an animation running on real time would be
    // finished by now.
    Headless().StepFrames(30);
    EXPECT_NEAR(marker.LocalScale().x, 0.6f, 0.01f) << "frozen while paused";
    EXPECT_TRUE(Shown(parts.SilverPoint));

    platform::Time::SetTimeScale(1.0f);
    // 0.15 s, or nine frames, of the shrink are left; the tenth is slack for rounding. At the end
    // the marker is switched off, not just scaled to nothing.
    Headless().StepFrames(10);
    EXPECT_FLOAT_EQ(marker.LocalScale().x, 0.0f);
    EXPECT_FALSE(Shown(parts.SilverPoint));
    EXPECT_TRUE(Shown(parts.BronzePoint));
}

}  // namespace
}  // namespace rr
