/*
 * Shows cup and air-time rewards through one controller and checks the labels' text, visibility
 * and scale frame by frame. The tests step one frame before showing a reward, as that frame fixes
 * the language of the cup names. A cup reward writes its text, grows from scale 0 and is hidden
 * later on game time. Silver and gold share a label, so the timer of one can act on the other.
 */
#include <gtest/gtest.h>

#include <string>

#include "hud/ui_reward_controller.h"
#include "platform/localization/localization.h"
#include "platform/loop/time.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/ui/text.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

using platform::ui::Text;

// The four labels under one reward controller, at 60 frames per second.
class RewardLabelsTest : public testing::EngineTest {
protected:
    testing::HeadlessOptions Options() const override {
        testing::HeadlessOptions options;
        // The tests read just text, scale and active flags, so they do without media.
        options.media = false;
        return options;
    }
    void SetUp() override {
        EngineTest::SetUp();
        platform::GameObject& root = Headless().CreateObject("Rewards");
        // The definition holds plain pointers to labels owned by the root's children. They must
        // exist before the controller is added, and the tests read them through def afterwards.
        def.BronzePointLabel = &Label(root, "BronzeReward");
        def.SilverPointLabel = &Label(root, "SilverReward");
        def.AirTimeLabel = &Label(root, "AirTimeReward");
        def.CountLabel = &Label(root, "AirTimeCount");
        rewards = &root.AddComponent<UIRewardController>(def);
    }
    // The time scale is static, so a test that stopped it must not freeze the next one.
    void TearDown() override {
        platform::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
    static Text& Label(platform::GameObject& root, const char* name) {
        auto& label = root.CreateChild(name).AddComponent<Text>();
        // A text no reward produces, so a matching label proves that the controller wrote it.
        label.SetText("editor text");
        return label;
    }
    static bool Shown(const Text* label) { return label->GetGameObject().ActiveSelf(); }
    static float Scale(const Text* label) { return label->GetTransform().LocalScale().x; }

    UIRewardControllerDef def;
    UIRewardController* rewards = nullptr;
};

TEST_F(RewardLabelsTest, AllFourLabelsAreHiddenBeforeTheFirstFrame) {
    Headless().StepFrames(1);
    for (const Text* label : {def.BronzePointLabel, def.SilverPointLabel, def.AirTimeLabel, def.CountLabel}) {
        EXPECT_FALSE(Shown(label)) << label->GetGameObject().Name();
    }
}

TEST_F(RewardLabelsTest, ARewardPopsInWithItsCupNameAndHidesTwoSecondsLater) {
    Headless().StepFrames(1);
    rewards->ShowBronzeCupReward(100);
    EXPECT_EQ(def.BronzePointLabel->GetText(), "Bronze cup +100");
    EXPECT_TRUE(Shown(def.BronzePointLabel));
    EXPECT_FLOAT_EQ(Scale(def.BronzePointLabel), 0.0f);
    // Three frames are 0.05 s, half of the pop-in; three more complete it.
    Headless().StepFrames(3);
    EXPECT_NEAR(Scale(def.BronzePointLabel), 0.5f, 0.01f) << "linear over 0.1 s";
    Headless().StepFrames(3);
    EXPECT_FLOAT_EQ(Scale(def.BronzePointLabel), 1.0f);

    platform::Time::SetTimeScale(0.0f);
    // 300 frames are five seconds of real time, more than twice the delay of the hide.
    Headless().StepFrames(300);
    EXPECT_TRUE(Shown(def.BronzePointLabel)) << "the hide waits on game time";
    platform::Time::SetTimeScale(1.0f);
    // 1.95 s and then 2.05 s of game time after the pop-in, one on each side of the two-second
    // hide.
    Headless().StepSeconds(1.95f);
    EXPECT_TRUE(Shown(def.BronzePointLabel));
    Headless().StepSeconds(0.1f);
    EXPECT_FALSE(Shown(def.BronzePointLabel));
}

TEST_F(RewardLabelsTest, GoldUsesTheSilverLabelAndAPendingSilverHideCutsItShort) {
    Headless().StepFrames(1);
    rewards->ShowSilverCupReward(250);
    EXPECT_EQ(def.SilverPointLabel->GetText(), "Silver cup +250");
    // Silver's pop-in ends at 0.1 s, so its hide is due at about 2.1 s. Gold, shown at 1.0 s,
    // would last until about 3.1 s by itself, yet the label is gone at 2.2 s.
    Headless().StepSeconds(1.0f);
    rewards->ShowGoldCupReward(500);
    EXPECT_EQ(def.SilverPointLabel->GetText(), "Gold cup +500");
    EXPECT_FLOAT_EQ(Scale(def.SilverPointLabel), 0.0f);
    EXPECT_FALSE(Shown(def.BronzePointLabel));
    Headless().StepSeconds(1.2f);  // 2.2 s after silver's pop-in ended: its hide has run
    EXPECT_FALSE(Shown(def.SilverPointLabel));
}

TEST_F(RewardLabelsTest, ShowingAgainDuringThePopInRestartsFromNothing) {
    Headless().StepFrames(1);
    rewards->ShowBronzeCupReward(100);
    // Four of the six frames bring the scale to about 0.67. If the old tween kept running after
    // the restart, it would reach 1 within the next three frames, where 0.5 is expected.
    Headless().StepFrames(4);
    ASSERT_GT(Scale(def.BronzePointLabel), 0.5f);
    rewards->ShowBronzeCupReward(120);
    EXPECT_FLOAT_EQ(Scale(def.BronzePointLabel), 0.0f);
    EXPECT_EQ(def.BronzePointLabel->GetText(), "Bronze cup +120");
    Headless().StepFrames(3);
    EXPECT_NEAR(Scale(def.BronzePointLabel), 0.5f, 0.01f) << "only the new tween moves it";
    Headless().StepFrames(3);
    EXPECT_FLOAT_EQ(Scale(def.BronzePointLabel), 1.0f);
}

TEST_F(RewardLabelsTest, CupNamesAreTakenInTheLanguageOfTheLevelsStart) {
    Headless().Engine().GetLocalization().SetLanguage("ru");
    Headless().StepFrames(1);
    // Switched back before the reward is shown, so the Russian text can only come from names taken
    // during the first frame.
    Headless().Engine().GetLocalization().SetLanguage("en");
    rewards->ShowGoldCupReward(2800);
    EXPECT_EQ(def.SilverPointLabel->GetText(), "Золотой кубок +2800");
}

TEST_F(RewardLabelsTest, AirTimeWritesTheCountAndLeavesItsLabelHidden) {
    Headless().StepFrames(1);
    // The amount goes to the separate count label, with the plus sign and no name.
    rewards->ShowAirTimeReward(30);
    EXPECT_EQ(def.CountLabel->GetText(), "+30");
    EXPECT_FALSE(Shown(def.AirTimeLabel));
}

}  // namespace
}  // namespace rr
