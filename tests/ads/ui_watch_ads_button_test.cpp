/*
 * Follows the watch-advert button from a click to the coins it pays. A click asks for a rewarded
 * video, the stored answer decides how it ends, and the button, as the listener, pays the amount
 * on its label if the video finished. The label depends on the best car owned, so a purchase
 * changes both the text and the reward. Loading and playing take game time, which the tests step
 * through before they count coins.
 */
#include "ads/ui_watch_ads_button.h"

#include <gtest/gtest.h>

#include <string>

#include "ads/watch_ads_button_builder.h"
#include "ads_ui_fixture.h"
#include "menus/ui_confirm_car_purchase_popup_controller.h"
#include "menus/ui_popup_manager.h"
#include "platform/ui/text.h"

namespace {

using rr::AdsType;
using rr::UIWatchAdsButton;

// The watch-advert button on a menu canvas, its advert ready.
class WatchAdsButtonTest : public ::testing::Test {
protected:
    WatchAdsButtonTest() {
        button =
            &rr::AddWatchAdsButton(*world.canvas, rr::ui::Placement::At({0.5f, 0.5f}, {0, 0}, {150, 150}));
        world.headless.StepSeconds(1.1f);  // the rewarded video loads
    }

    std::string Label() const {
        return world.headless.Find("WatchAdsValue")->GetComponent<platform::ui::Text>()->GetText();
    }

    ads_test::AdsUiWorld world;
    UIWatchAdsButton* button = nullptr;
};

// Payment is measured as a difference because the coins carry over between passes. The second wait
// of six seconds would expose a reward that arrives twice or late.
TEST_F(WatchAdsButtonTest, ARewardIsPaidOnceAndOnlyForAFinishedVideo) {
    struct Case {
        const char* answer;
        std::int64_t paid;
    };
    for (const Case c : {Case{"skipped", 0}, Case{"failed", 0}, Case{"finished", 50}}) {
        world.Answer(c.answer);
        ASSERT_TRUE(world.manager->IsAdsLoaded(AdsType::Reward)) << c.answer;
        const std::int64_t before = world.Coins();
        ASSERT_TRUE(world.Click(button->GetGameObject())) << c.answer;
        world.headless.StepSeconds(6.0f);  // the advert's countdown and its result
        EXPECT_EQ(world.Coins() - before, c.paid) << c.answer;
        world.headless.StepSeconds(6.0f);  // nothing more arrives later
        EXPECT_EQ(world.Coins() - before, c.paid) << c.answer;
    }
}

// Calls the listener methods directly, with no video involved. The state must match "finished"
// exactly, so "Finished" pays nothing, and a start notice pays nothing even when it carries the
// paying state.
TEST_F(WatchAdsButtonTest, OnlyAFinishedRewardedAdvertPays) {
    struct Case {
        AdsType type;
        const char* state;
        std::int64_t paid;
    };
    for (const Case c : {Case{AdsType::Reward, "finished", 50}, Case{AdsType::Reward, "skipped", 0},
                         Case{AdsType::Reward, "Finished", 0}, Case{AdsType::CrossPromo, "finished", 0},
                         Case{AdsType::Intersitial, "finished", 0}}) {
        const std::int64_t before = world.Coins();
        button->OnAdsCompleted(c.type, c.state);
        button->OnAdsStarted(c.type, c.state);
        EXPECT_EQ(world.Coins() - before, c.paid) << static_cast<int>(c.type) << " " << c.state;
    }
}

TEST_F(WatchAdsButtonTest, TheLabelFollowsTheBestOwnedCarAfterAPurchase) {
    EXPECT_EQ(Label(), "+50");  // the Jeep every player owns
    EXPECT_EQ(UIWatchAdsButton::RewardText(250), "+250");

    // A real purchase: enough coins, the confirmation popup, the player confirms.
    platform::GameObject& popupObject = rr::ui::Node(*world.canvas, "ConfirmCar", rr::ui::Placement::Fill());
    // The popup has to be registered with the popup manager before BuyCar is called, since the
    // purchase goes through it and waits for its confirmation.
    auto& popup = popupObject.AddComponent<rr::UIConfirmCarPurchasePopupController>();
    rr::UIPopupManagerDef def;
    def.CofirmCarPurchasePopup = &popup;
    world.headless.CreateWith<rr::UIPopupManager>("PopupManager", def);
    world.headless.StepFrames(1);
    world.inventory->GiveCurrency("Coin", 9000);
    world.inventory->BuyCar("Truck");
    world.headless.StepSeconds(1.0f);  // the popup opens
    EXPECT_EQ(Label(), "+50") << "nothing is bought before the player confirms";
    popup.Confirm();
    EXPECT_TRUE(world.inventory->IsCarPurchased("Truck"));
    EXPECT_EQ(Label(), "+120");

    // The reward paid is the one the label shows.
    const std::int64_t before = world.Coins();
    world.Answer("finished");
    ASSERT_TRUE(world.Click(*button->GetGameObject().FindChild("WatchAdsReward")))
        << "the badge is part of the button";
    world.headless.StepSeconds(6.0f);
    EXPECT_EQ(world.Coins() - before, 120);
    world.Screenshot("watch_ads_button");
}

// The first click takes the loaded video. The second, one frame later, still reaches the button
// but finds no advert ready, so it must not queue another: 50 coins in the end, not 100.
TEST_F(WatchAdsButtonTest, AClickWithNoAdvertReadyDoesNothing) {
    world.Answer("finished");
    ASSERT_TRUE(world.Click(button->GetGameObject()));
    world.headless.StepFrames(1);
    ASSERT_TRUE(world.Click(button->GetGameObject())) << "the button stays clickable";  // the video is busy
    world.headless.StepSeconds(6.0f);
    EXPECT_EQ(world.Coins(), 50) << "one advert, one reward";
}

}  // namespace
