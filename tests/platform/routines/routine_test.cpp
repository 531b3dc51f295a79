#include <gtest/gtest.h>

#include <vector>

#include "platform/loop/time.h"
#include "support/headless_engine.h"

namespace {

using rr::testing::HeadlessEngine;
using rr::testing::HeadlessOptions;

HeadlessOptions CoreOnly() {
    HeadlessOptions options;
    options.media = false;
    options.frameTime = 0.1f;
    return options;
}

// A component whose routines write what happened.
class Host final : public platform::Component {
public:
    std::vector<std::string> log;

    platform::Routine Wait(platform::SecondsWait wait, std::string label) {
        log.push_back(label + " begun");
        co_await wait;
        log.push_back(label + " done");
    }
    platform::Routine Steps() {
        log.push_back("step 0");
        co_await platform::NextFrame();
        log.push_back("step 1");
        co_await platform::EndOfFrame();
        log.push_back("end of frame");
    }
    platform::Routine Child() {
        co_await platform::NextFrame();
        log.push_back("child");
    }
    platform::Routine Parent() {
        co_await Child();
        log.push_back("parent after child");
    }
};

TEST(Routines, ScaledWaitStandsStillAtTimeScaleZeroWhileRealWaitRuns) {
    HeadlessEngine headless(CoreOnly());
    Host& host = headless.CreateWith<Host>("host");
    platform::Time::SetTimeScale(0.0f);
    host.StartRoutine(host.Wait(platform::Seconds(2.0f), "scaled"));
    host.StartRoutine(host.Wait(platform::RealSeconds(2.0f), "real"));
    headless.StepSeconds(2.5f);
    EXPECT_EQ(host.log, (std::vector<std::string>{"scaled begun", "real begun", "real done"}));
    platform::Time::SetTimeScale(1.0f);
    headless.StepSeconds(2.1f);
    EXPECT_EQ(host.log.back(), "scaled done");
}

TEST(Routines, FirstSegmentRunsAtOnceAndWaitsResumeInOrder) {
    HeadlessEngine headless(CoreOnly());
    Host& host = headless.CreateWith<Host>("host");
    host.StartRoutine(host.Steps());
    EXPECT_EQ(host.log, (std::vector<std::string>{"step 0"}));
    headless.StepFrames(1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"step 0", "step 1", "end of frame"}));
}

TEST(Routines, StoppedOrDeactivatedRoutinesNeverResume) {
    HeadlessEngine headless(CoreOnly());
    Host& host = headless.CreateWith<Host>("host");
    platform::RoutineHandle handle = host.StartRoutine(host.Wait(platform::Seconds(0.5f), "stopped"));
    host.StopRoutine(handle);
    EXPECT_FALSE(handle);
    host.StartRoutine(host.Wait(platform::Seconds(0.5f), "deactivated"));
    host.GetGameObject().SetActive(false);
    host.GetGameObject().SetActive(true);
    headless.StepSeconds(1.0f);
    EXPECT_EQ(host.log, (std::vector<std::string>{"stopped begun", "deactivated begun"}));
    EXPECT_EQ(headless.Engine().Routines().RunningCount(), 0u);
}

TEST(Routines, AwaitingAChildResumesTheParentWhenTheChildEnds) {
    HeadlessEngine headless(CoreOnly());
    Host& host = headless.CreateWith<Host>("host");
    host.StartRoutine(host.Parent());
    EXPECT_TRUE(host.log.empty());
    headless.StepFrames(1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"child", "parent after child"}));
}

TEST(Routines, UntilWaitsForThePredicate) {
    HeadlessEngine headless(CoreOnly());
    Host& host = headless.CreateWith<Host>("host");
    bool flag = false;
    auto routine = [](Host& h, bool& f) -> platform::Routine {
        co_await platform::Until([&f] { return f; });
        h.log.push_back("released");
    };
    host.StartRoutine(routine(host, flag));
    headless.StepFrames(3);
    EXPECT_TRUE(host.log.empty());
    flag = true;
    headless.StepFrames(1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"released"}));
}

}  // namespace
