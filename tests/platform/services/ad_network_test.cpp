/*
 * Drives the advert service against a headless engine and checks when an advert can be shown and
 * which result comes back. The fixture steps engine time by hand, so loading (about a second) and
 * playing (about five) are measured in stepped seconds rather than waited for. A result travels
 * from the network through a callback into the fixture's optional, where empty means that no
 * answer has arrived yet. One test replaces the stored-setting answer with a presenter whose
 * callbacks the test fires itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/log/log_capture.h"
#include "platform/loop/engine.h"
#include "platform/services/ad_network.h"
#include "platform/services/ad_presenter.h"
#include "platform/storage/settings_store.h"
#include "support/headless_engine.h"

namespace {

using platform::AdNetwork;
using platform::AdShowResult;
using rr::testing::HeadlessEngine;
using rr::testing::HeadlessOptions;

HeadlessOptions CoreOnly() {
    HeadlessOptions options;
    options.media = false;
    return options;
}

// Keeps the advert's callbacks so the test plays the player.
class HeldPresenter final : public platform::AdPresenter {
public:
    bool Accept = true;
    float Seconds = 0.0f;
    std::function<void()> Finished;
    std::function<void()> Skipped;

    bool Show(float seconds, std::function<void()> onFinished, std::function<void()> onSkipped) override {
        Seconds = seconds;
        Finished = std::move(onFinished);
        Skipped = std::move(onSkipped);
        return Accept;
    }
};

class AdNetworkTest : public ::testing::Test {
protected:
    // Initialize begins the load and 1.05 stepped seconds take it past the one-second mark, so the
    // placement is ready on return. Tests about the time before that call AddTo themselves.
    AdNetwork& Started() {
        AdNetwork& network = AdNetwork::AddTo(headless.Engine());
        network.Initialize("game-1", true);
        headless.StepSeconds(1.05f);
        return network;
    }

    // Shows the rewarded video; the result lands in `result`.
    void Show(AdNetwork& network, std::string_view placement = AdNetwork::kRewardedVideo) {
        // Clearing the old value first keeps an earlier advert's result from passing for this
        // one's.
        result.reset();
        network.Show(placement, {[this](AdShowResult r) { result = r; }});
    }

    HeadlessEngine headless{CoreOnly()};
    std::optional<AdShowResult> result;
};

TEST_F(AdNetworkTest, ThePlacementIsReadyASecondAfterStartingAndAgainAfterEachAdvert) {
    AdNetwork& network = AdNetwork::AddTo(headless.Engine());
    EXPECT_TRUE(network.IsSupported());
    network.Initialize("game-1", true);
    // 0.9 s falls short of the load time; the 0.15 s step below brings the total to 1.05 s.
    headless.StepSeconds(0.9f);
    EXPECT_FALSE(network.IsReady(AdNetwork::kRewardedVideo));
    headless.StepSeconds(0.15f);
    EXPECT_TRUE(network.IsReady(AdNetwork::kRewardedVideo));
    EXPECT_FALSE(network.IsReady("interstitial"));

    Show(network);
    EXPECT_TRUE(network.IsShowing());
    headless.StepSeconds(5.1f);
    EXPECT_EQ(result, AdShowResult::Finished);
    EXPECT_FALSE(network.IsReady(AdNetwork::kRewardedVideo));
    headless.StepSeconds(1.05f);
    EXPECT_TRUE(network.IsReady(AdNetwork::kRewardedVideo));
}

TEST_F(AdNetworkTest, HeadlessAdvertsAnswerFromTheStoredSetting) {
    AdNetwork& network = Started();
    struct Case {
        const char* stored;
        AdShowResult result;
    };
    for (const Case c : {Case{"finished", AdShowResult::Finished}, Case{"skipped", AdShowResult::Skipped},
                         Case{"failed", AdShowResult::Failed}, Case{"maybe", AdShowResult::Failed}}) {
        // The setting is changed after the network has started, so the answer has to be read per
        // advert and not once at start-up.
        headless.Engine().Settings().SetString(AdNetwork::kAnswerKey, c.stored);
        platform::LogCapture log;
        Show(network);
        headless.StepSeconds(4.9f);
        EXPECT_FALSE(result) << c.stored;  // still counting down
        // 4.9 + 0.3 = 5.2 s, just past the five-second advert.
        headless.StepSeconds(0.3f);
        EXPECT_EQ(result, c.result) << c.stored;
        EXPECT_EQ(log.Contains("Unknown ad network answer"), std::string(c.stored) == "maybe");
        // The placement has to load again before the next case can show an advert.
        headless.StepSeconds(1.05f);
    }
}

TEST_F(AdNetworkTest, ThePresenterDecidesAndOnlyItsFirstAnswerCounts) {
    AdNetwork& network = Started();
    HeldPresenter presenter;
    network.SetPresenter(&presenter);

    Show(network);
    EXPECT_FLOAT_EQ(presenter.Seconds, 5.0f);
    headless.StepSeconds(10.0f);
    EXPECT_FALSE(result);  // the presenter has not answered
    // Both callbacks fire for one advert. The skip comes first and stands, so the later finish
    // must not overwrite it.
    presenter.Skipped();
    presenter.Finished();
    headless.StepFrames(2);
    EXPECT_EQ(result, AdShowResult::Skipped);

    headless.StepSeconds(1.05f);
    // Show now returns false, which turns the advert into a failure without either callback being
    // called.
    presenter.Accept = false;
    Show(network);
    headless.StepFrames(2);
    EXPECT_EQ(result, AdShowResult::Failed);
    // The presenter is a local that dies before the fixture's engine, so the network must let go
    // of the pointer here.
    network.SetPresenter(nullptr);
}

TEST_F(AdNetworkTest, WhatCannotBeShownFailsOnTheNextFrame) {
    AdNetwork& network = AdNetwork::AddTo(headless.Engine());
    EXPECT_THROW(network.Show(AdNetwork::kRewardedVideo, {}), std::logic_error);
    EXPECT_THROW(network.Initialize("", true), std::invalid_argument);
    network.Initialize("game-1", true);

    Show(network);  // not loaded yet
    // Still empty right after the call: the failure is delivered from a frame, not from inside
    // Show.
    EXPECT_FALSE(result);
    headless.StepFrames(1);
    EXPECT_EQ(result, AdShowResult::Failed);

    headless.StepSeconds(1.05f);
    Show(network, "banner");
    headless.StepFrames(1);
    EXPECT_EQ(result, AdShowResult::Failed);
    EXPECT_TRUE(network.IsReady(AdNetwork::kRewardedVideo));  // a failed show takes nothing
}

}  // namespace
