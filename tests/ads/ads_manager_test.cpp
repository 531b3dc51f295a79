#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "progression/inventory_service.h"
#include "scripted_ads_service.h"
#include "support/headless_engine.h"

namespace {

using ads_test::RecordingListener;
using ads_test::ScriptedAdsService;
using rr::AdsManager;
using rr::AdsManagerMode;
using rr::AdsManagerSettings;
using rr::AdsManagerSettingsItem;
using rr::AdsService;
using rr::AdsType;
using rr::testing::HeadlessEngine;
using rr::testing::HeadlessOptions;

HeadlessOptions CoreOnly() {
    HeadlessOptions options;
    options.media = false;
    return options;
}

AdsManagerSettings Settings(AdsManagerMode mode, std::vector<AdsManagerSettingsItem> networks) {
    AdsManagerSettings settings;
    settings.Mode = mode;
    settings.Networks = std::move(networks);
    return settings;
}

// A started manager on one object with the adaptors "A", "B", "C" (available unless told otherwise).
class AdsManagerTest : public ::testing::Test {
protected:
    void Build(AdsManagerSettings settings, std::vector<bool> available = {true, true, true}) {
        platform::GameObject& object = headless.CreateObject("Ads");
        const char* names[] = {"A", "B", "C"};
        std::vector<AdsService*> list;
        for (std::size_t i = 0; i < available.size(); ++i) {
            adaptors.push_back(&object.AddComponent<ScriptedAdsService>(names[i], available[i], journal));
            list.push_back(adaptors.back());
        }
        manager = &object.AddComponent<AdsManager>(std::move(settings), list);
        headless.StepFrames(1);
    }

    // The index of the adaptor that was told to show, or -1 when ShowAds said no.
    int Shown(AdsType adsType = AdsType::Reward) {
        RecordingListener listener;
        const bool shown = manager->ShowAds(adsType, &listener);
        for (std::size_t i = 0; i < adaptors.size(); ++i) {
            if (!adaptors[i]->Shown.empty()) {
                EXPECT_TRUE(shown);
                EXPECT_EQ(adaptors[i]->LastListener, &listener);
                adaptors[i]->Shown.clear();
                return static_cast<int>(i);
            }
        }
        EXPECT_FALSE(shown);
        return -1;
    }

    HeadlessEngine headless{CoreOnly()};
    std::vector<std::string> journal;
    std::vector<ScriptedAdsService*> adaptors;
    AdsManager* manager = nullptr;
};

TEST_F(AdsManagerTest, StartRegistersTheManagerAndInitialisesTheAdaptorsInOrder) {
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    Build(Settings(AdsManagerMode::Sequence, {{"A", 0, 100}}));
    EXPECT_EQ(AdsManager::Instance(), manager);
    EXPECT_EQ(journal, (std::vector<std::string>{"A Init", "B Init", "C Init"}));
    EXPECT_TRUE(AdsManager::IsAdsEnabled());
}

TEST_F(AdsManagerTest, InterstitialsAreDeclinedWithoutAskingAnyAdaptor) {
    Build(Settings(AdsManagerMode::Sequence, {{"A", 0, 100}, {"B", 0, 100}, {"C", 0, 100}}));
    RecordingListener listener;
    EXPECT_FALSE(manager->ShowAds(AdsType::Intersitial, &listener));
    for (const ScriptedAdsService* adaptor : adaptors) {
        EXPECT_EQ(adaptor->AvailabilityQuestions, 0);
        EXPECT_TRUE(adaptor->Shown.empty());
    }
}

TEST_F(AdsManagerTest, WaterfallPicksTheSmallestOrderAndTheEarlierOnATie) {
    struct Case {
        std::vector<int> orders;
        std::vector<bool> available;
        int chosen;
    };
    const Case cases[] = {
        {{3, 1, 1}, {true, true, true}, 1},
        {{2, 2, 2}, {true, true, true}, 0},
        {{5, 3, 4}, {true, true, true}, 1},
        {{5, 3, 4}, {true, false, true}, 2},  // only available adaptors are candidates
        {{-1, 0, 7}, {true, true, true}, 0},
        {{1, 1, 1}, {false, false, false}, -1},
    };
    for (const Case& c : cases) {
        Build(Settings(AdsManagerMode::Waterfall, {{"A", c.orders[0], 100}, {"B", c.orders[1], 100}, {"C", c.orders[2], 100}}),
              c.available);
        EXPECT_EQ(Shown(), c.chosen) << ::testing::PrintToString(c.orders);
        adaptors.clear();
    }
}

TEST_F(AdsManagerTest, RatioDrawsFromZeroToTheSumBothEndsIncluded) {
    struct Case {
        int ratioA;
        int ratioB;
        int drawn;
        int chosen;
    };
    const Case cases[] = {
        {100, 100, 0, 0},   {100, 100, 100, 0}, {100, 100, 101, 1}, {100, 100, 200, 1},
        {0, 0, 0, 0},       {0, 50, 0, 0},      {0, 50, 1, 1},      {30, 70, 31, 1},
    };
    Build(Settings(AdsManagerMode::Ratio, {}), {true, true});
    for (const Case& c : cases) {
        int asked = -1;
        manager->SetRandomDraw([&](int min, int max) {
            EXPECT_EQ(min, 0);
            asked = max;
            return c.drawn;
        });
        manager->SetAdsSettings(Settings(AdsManagerMode::Ratio, {{"A", 0, c.ratioA}, {"B", 0, c.ratioB}}));
        EXPECT_EQ(Shown(), c.chosen) << c.ratioA << "/" << c.ratioB << " drew " << c.drawn;
        EXPECT_EQ(asked, c.ratioA + c.ratioB);
    }
}

TEST_F(AdsManagerTest, RatioWithHugeRatiosDoesNotOverflow) {
    Build(Settings(AdsManagerMode::Ratio, {{"A", 0, 2147483647}, {"B", 0, 2147483647}}), {true, true});
    int asked = 0;
    manager->SetRandomDraw([&](int, int max) {
        asked = max;
        return max;
    });
    EXPECT_EQ(Shown(), 0);  // the running total passes the clamped draw at the first item
    EXPECT_EQ(asked, 2147483647);
}

TEST_F(AdsManagerTest, SequencePicksTheFirstNamedAdaptorInTheManagersOrder) {
    Build(Settings(AdsManagerMode::Sequence, {{"C", 0, 100}, {"B", 0, 100}}));
    EXPECT_EQ(Shown(), 1);
    manager->SetAdsSettings(Settings(static_cast<AdsManagerMode>(7), {{"C", 0, 100}, {"B", 0, 100}}));
    EXPECT_EQ(Shown(), 1);  // any other mode behaves as Sequence
}

TEST_F(AdsManagerTest, AnAdaptorTheSettingsDoNotNameIsCountedButNeverPicked) {
    Build(Settings(AdsManagerMode::Waterfall, {{"B", 0, 100}}), {true, false});
    EXPECT_TRUE(manager->IsAdsLoaded(AdsType::Reward));
    EXPECT_EQ(Shown(), -1);
    EXPECT_TRUE(adaptors[0]->Shown.empty());
}

TEST_F(AdsManagerTest, OnlyTheFirstItemOfANameCounts) {
    Build(Settings(AdsManagerMode::Waterfall, {{"A", 5, 100}, {"B", 3, 100}, {"A", 1, 100}}), {true, true});
    EXPECT_EQ(Shown(), 1);
}

TEST_F(AdsManagerTest, IsAdsLoadedAndIsBannerShowedAskTheAdaptorsInOrderUntilAYes) {
    Build(Settings(AdsManagerMode::Sequence, {}), {false, true, true});
    EXPECT_TRUE(manager->IsAdsLoaded(AdsType::Banner));
    EXPECT_EQ(adaptors[2]->AvailabilityQuestions, 0);
    EXPECT_FALSE(manager->IsBannerShowed());
    adaptors[2]->BannerOnScreen = true;
    EXPECT_TRUE(manager->IsBannerShowed());
}

TEST_F(AdsManagerTest, HidingABannerKindDetachesTheRelaysHidingOtherKindsKeepsThem) {
    Build(Settings(AdsManagerMode::Sequence, {}), {true, true});
    int shown = 0;
    manager->OnBannerShow.Subscribe([&] { ++shown; });
    manager->AttachBannerRelays(*adaptors[0]);
    manager->AttachBannerRelays(*adaptors[1]);

    manager->HideAds(AdsType::Reward);
    EXPECT_EQ(journal, (std::vector<std::string>{"A Init", "B Init", "A HideAds", "B HideAds"}));
    EXPECT_EQ(adaptors[0]->OnBannerShow.Count(), 1u);

    manager->HideAds(AdsType::BannerTop);
    for (const ScriptedAdsService* adaptor : adaptors) {
        EXPECT_TRUE(adaptor->OnBannerShow.Empty());
        EXPECT_TRUE(adaptor->OnBannerHide.Empty());
    }
    adaptors[0]->InvokeBannerShow();
    EXPECT_EQ(shown, 0);
}

TEST_F(AdsManagerTest, BannerNoticesReachEachSubscriberAtMostOnce) {
    Build(Settings(AdsManagerMode::Sequence, {}), {true});
    ScriptedAdsService& adaptor = *adaptors[0];
    int managerShown = 0;
    int managerHidden = 0;
    manager->OnBannerShow.Subscribe([&] { ++managerShown; });
    manager->OnBannerHide.Subscribe([&] { ++managerHidden; });
    manager->AttachBannerRelays(adaptor);
    int direct = 0;
    int lateComer = 0;
    adaptor.OnBannerShow.Subscribe([&] {
        ++direct;
        adaptor.InvokeBannerShow();  // from inside a handler: must not fire anyone twice
        adaptor.OnBannerShow.Subscribe([&] { ++lateComer; });
    });

    adaptor.InvokeBannerShow();
    adaptor.InvokeBannerShow();
    EXPECT_EQ(managerShown, 1);
    EXPECT_EQ(direct, 1);
    EXPECT_EQ(lateComer, 0);
    EXPECT_TRUE(adaptor.OnBannerShow.Empty());

    adaptor.InvokeBannerHide();
    adaptor.InvokeBannerHide();
    EXPECT_EQ(managerHidden, 1);
}

TEST_F(AdsManagerTest, TheRewardIsTheInventorysCurrentRewardValue) {
    Build(Settings(AdsManagerMode::Sequence, {}), {});
    const int expected = rr::InventoryService::Instance().CurrentRewardValue();
    EXPECT_GT(expected, 0);  // the starting car pays for a video
    EXPECT_EQ(manager->GetRewardValue(), expected);
}

}  // namespace
