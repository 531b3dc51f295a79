/*
 * Plays rewarded videos against a simulated ad network whose time moves only when a test steps the
 * headless engine. The fixture builds the manager and its video component in one engine; a test
 * then waits out the load, calls ShowAds with a listener and steps until the advert is over. The
 * network's answer comes from a setting, so a test picks the outcome before it shows the video.
 * The last test works without the fixture, because each of its cases needs its own network
 * options.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ads_manager.h"
#include "ads/ads_manager_builder.h"
#include "ads/video_ads_service.h"
#include "platform/log/log_capture.h"
#include "platform/loop/engine.h"
#include "platform/services/ad_network.h"
#include "platform/storage/settings_store.h"
#include "scripted_ads_service.h"
#include "support/headless_engine.h"

namespace {

using ads_test::RecordingListener;
using platform::AdNetwork;
using rr::AdsManager;
using rr::AdsType;
using rr::VideoAdsService;
using rr::VideoAdsServiceDef;
using rr::testing::HeadlessEngine;
using rr::testing::HeadlessOptions;

HeadlessOptions CoreOnly() {
    HeadlessOptions options;
    options.media = false;
    return options;
}

const std::vector<std::pair<AdsType, std::string>> kFinished = {{AdsType::Reward, "finished"}};

// The game's ads manager with its video adaptor, started.
class VideoAdsServiceTest : public ::testing::Test {
protected:
    // Has to run first in each test: both pointers are null until then.
    void Start() {
        manager = &rr::BuildAdsManager(headless.CreateObject("AdsManager"));
        // The adaptor is a component of the manager's own object, so it is looked up there instead
        // of being created here.
        video = manager->GetGameObject().GetComponent<VideoAdsService>();
        headless.StepFrames(1);
    }

    // The answer is a setting of the engine, so it holds for later adverts too until it is
    // overwritten.
    void Answer(const char* answer) { headless.Engine().Settings().SetString(AdNetwork::kAnswerKey, answer); }

    HeadlessEngine headless{CoreOnly()};
    VideoAdsService* video = nullptr;
    AdsManager* manager = nullptr;
};

TEST_F(VideoAdsServiceTest, ARewardedVideoLoadsIsWatchedAndReportsFinishedOnce) {
    Start();
    // One frame is too short for a load; the 1.05 s stepped next is enough.
    EXPECT_FALSE(manager->IsAdsLoaded(AdsType::Reward));
    headless.StepSeconds(1.05f);
    ASSERT_TRUE(manager->IsAdsLoaded(AdsType::Reward));

    RecordingListener listener;
    EXPECT_TRUE(manager->ShowAds(AdsType::Reward, &listener));
    EXPECT_FALSE(manager->IsAdsLoaded(AdsType::Reward));  // the placement is in use
    // Brackets the length of the advert: no result at 4.5 s, exactly one at 5.5 s.
    headless.StepSeconds(4.5f);
    EXPECT_TRUE(listener.Completed.empty());
    headless.StepSeconds(1.0f);
    EXPECT_EQ(listener.Completed, kFinished);
    // Time enough for a second report to arrive; comparing the whole list would show a repeated
    // entry.
    headless.StepSeconds(5.0f);
    EXPECT_EQ(listener.Completed, kFinished);
    EXPECT_TRUE(manager->IsAdsLoaded(AdsType::Reward));  // loaded again after the advert
}

TEST_F(VideoAdsServiceTest, OnlyAFinishedVideoIsReported) {
    Start();
    headless.StepSeconds(1.05f);
    // One service plays all three answers in turn. The 7 s step covers the advert and the reload
    // after it, without which the next ShowAds would be refused.
    for (const char* answer : {"skipped", "failed", "finished"}) {
        Answer(answer);
        RecordingListener listener;
        ASSERT_TRUE(manager->ShowAds(AdsType::Reward, &listener)) << answer;
        headless.StepSeconds(7.0f);
        EXPECT_EQ(listener.Completed.size(), std::string(answer) == "finished" ? 1u : 0u) << answer;
    }
}

TEST_F(VideoAdsServiceTest, OnlyRewardedVideoIsEverAvailable) {
    Start();
    headless.StepSeconds(1.05f);
    // The rewarded video has loaded by now, so a refusal here comes from the type and not from an
    // empty network.
    for (const AdsType type : {AdsType::BannerBottom, AdsType::BannerTop, AdsType::Intersitial, AdsType::Banner,
                               AdsType::Offerwall, AdsType::None, AdsType::CrossPromo}) {
        EXPECT_FALSE(video->IsAdsAvailable(type)) << static_cast<int>(type);
        RecordingListener listener;
        EXPECT_FALSE(manager->ShowAds(type, &listener)) << static_cast<int>(type);
    }
    EXPECT_TRUE(video->IsAdsAvailable(AdsType::Reward));
    EXPECT_FALSE(video->IsBannerShowed());
}

TEST_F(VideoAdsServiceTest, TheResultGoesToTheLatestListenerWhileItLives) {
    Start();
    headless.StepSeconds(1.05f);
    RecordingListener first;
    RecordingListener latest;
    ASSERT_TRUE(manager->ShowAds(AdsType::Reward, &first));
    // The banner request is not fulfilled, yet it takes over the result of the video that is
    // already running for the first listener.
    video->ShowAds(AdsType::Banner, &latest);  // any request replaces the listener
    headless.StepSeconds(6.0f);
    EXPECT_TRUE(first.Completed.empty());
    EXPECT_EQ(latest.Completed, kFinished);

    headless.StepSeconds(1.05f);
    auto gone = std::make_unique<RecordingListener>();
    ASSERT_TRUE(manager->ShowAds(AdsType::Reward, gone.get()));
    // Destroyed in mid-advert, with no call that tells the service about it.
    gone.reset();
    headless.StepSeconds(6.0f);  // reported to nobody
    // The gone listener was dropped, not kept: the next advert reports to its own listener only.
    headless.StepSeconds(1.05f);
    RecordingListener next;
    ASSERT_TRUE(manager->ShowAds(AdsType::Reward, &next));
    headless.StepSeconds(6.0f);
    EXPECT_EQ(next.Completed, kFinished);
    EXPECT_TRUE(first.Completed.empty());
    EXPECT_EQ(latest.Completed, kFinished);
}

TEST(VideoAdsService, NetworkFailuresAreLoggedAndMeanNoAdvert) {
    struct Case {
        const char* name;
        platform::AdNetworkOptions network;
        VideoAdsServiceDef def;
        const char* logged;  // empty: nothing
    };
    VideoAdsServiceDef noId;
    noId.AndroidKey.clear();
    VideoAdsServiceDef live;
    live.TestMode = false;
    platform::AdNetworkOptions unsupported;
    unsupported.supported = false;
    const Case cases[] = {
        {"unsupported device", unsupported, {}, ""},
        {"no game id", {}, noId, "needs a game id"},
        {"live mode", {}, live, "live adverts are not available"},
    };
    for (const Case& c : cases) {
        HeadlessEngine headless(CoreOnly());
        // The network must be in the engine before Init, so that the service meets this case's
        // options.
        AdNetwork::AddTo(headless.Engine(), c.network);
        // Opened before Init to catch messages logged there, and anew for each case so that one
        // case's text cannot satisfy another.
        platform::LogCapture log;
        VideoAdsService& video = headless.CreateWith<VideoAdsService>("Video", c.def);
        video.Init();
        // Almost twice the time a working network needs to load.
        headless.StepSeconds(2.0f);
        EXPECT_FALSE(video.IsAdsAvailable(AdsType::Reward)) << c.name;
        RecordingListener listener;
        video.ShowAds(AdsType::Reward, &listener);
        headless.StepSeconds(6.0f);
        EXPECT_TRUE(listener.Completed.empty()) << c.name;
        if (*c.logged != '\0') {
            EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        }
    }
}

}  // namespace
