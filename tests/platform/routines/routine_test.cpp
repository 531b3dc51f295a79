/*
 * Runs coroutines on a component inside a headless engine and checks when each part of them
 * executes. Starting a routine runs it at once up to its first wait, and later parts run as the
 * test steps frames. Routines append to their host's log, so the order of its lines is the main
 * evidence, backed by the scheduler's count of running routines. Covered are scaled and real time,
 * child routines, predicates, scene loads, stopping, deactivation and exceptions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/log/log_capture.h"
#include "platform/loop/time.h"
#include "platform/scenes/scene_manager.h"
#include "support/headless_engine.h"

namespace {

using rr::testing::HeadlessEngine;
using rr::testing::HeadlessOptions;

HeadlessOptions CoreOnly() {
    HeadlessOptions options;
    options.media = false;
    // Fixed steps of a tenth of a second make waits predictable: one second is ten frames, however
    // fast the test runs.
    options.frameTime = 0.1f;
    return options;
}

// A component whose routines write what happened.
class Host final : public platform::Component {
public:
    // Routines on the same host share this list, so it also records how they interleave.
    std::vector<std::string> log;

    // The parameters are taken by value because a coroutine keeps its own copies of them across
    // waits. A reference to the caller's temporary label would dangle after the first one.
    platform::Routine Wait(platform::SecondsWait wait, std::string label) {
        log.push_back(label + " begun");
        co_await wait;
        log.push_back(label + " done");
    }
    platform::Routine Steps() {
        log.push_back("step 0");
        co_await platform::NextFrame();
        log.push_back("step 1");
        // The end of the frame comes after the point where next-frame waits resume, so both of the
        // last two lines appear within one stepped frame.
        co_await platform::EndOfFrame();
        log.push_back("end of frame");
    }
    platform::Routine Child() {
        co_await platform::NextFrame();
        log.push_back("child");
    }
    platform::Routine Parent() {
        // The parent stays suspended until the child has finished and goes on without waiting for
        // a further frame.
        co_await Child();
        log.push_back("parent after child");
    }
};

TEST(Routines, ScaledWaitStandsStillAtTimeScaleZeroWhileRealWaitRuns) {
    HeadlessEngine headless(CoreOnly());
    Host& host = headless.CreateWith<Host>("host");
    // The time scale is shared by the whole program rather than owned by this engine, so it is set
    // back to 1 further down.
    platform::Time::SetTimeScale(0.0f);
    host.StartRoutine(host.Wait(platform::Seconds(2.0f), "scaled"));
    host.StartRoutine(host.Wait(platform::RealSeconds(2.0f), "real"));
    // 2.5 seconds pass the real wait by half a second, while the scaled wait has gained nothing.
    headless.StepSeconds(2.5f);
    EXPECT_EQ(host.log, (std::vector<std::string>{"scaled begun", "real begun", "real done"}));
    platform::Time::SetTimeScale(1.0f);
    // The scaled wait still needs its full 2 seconds, as the time spent at scale zero didn't
    // count; 2.1 gives it one spare frame.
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
    // Stopping also clears the caller's handle, so a stale one can be recognised.
    EXPECT_FALSE(handle);
    host.StartRoutine(host.Wait(platform::Seconds(0.5f), "deactivated"));
    // Off and on again with no frame between: the routine is ended at the moment of deactivation,
    // and reactivating the object doesn't bring it back.
    host.GetGameObject().SetActive(false);
    host.GetGameObject().SetActive(true);
    // Twice the length of either wait, so a routine that had survived would have logged by now.
    headless.StepSeconds(1.0f);
    EXPECT_EQ(host.log, (std::vector<std::string>{"stopped begun", "deactivated begun"}));
    EXPECT_EQ(headless.Engine().Routines().RunningCount(), 0u);
}

TEST(Routines, AwaitingAChildResumesTheParentWhenTheChildEnds) {
    HeadlessEngine headless(CoreOnly());
    Host& host = headless.CreateWith<Host>("host");
    host.StartRoutine(host.Parent());
    // Both routines have started, but the child waits for a frame before logging, so the list is
    // still empty.
    EXPECT_TRUE(host.log.empty());
    headless.StepFrames(1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"child", "parent after child"}));
}

TEST(Routines, UntilWaitsForThePredicate) {
    HeadlessEngine headless(CoreOnly());
    Host& host = headless.CreateWith<Host>("host");
    bool flag = false;
    // State goes in as parameters, which live in the coroutine's frame. Captures would stay in the
    // lambda object, and that would then have to outlive the routine.
    auto routine = [](Host& h, bool& f) -> platform::Routine {
        co_await platform::Until([&f] { return f; });
        h.log.push_back("released");
    };
    host.StartRoutine(routine(host, flag));
    headless.StepFrames(3);
    EXPECT_TRUE(host.log.empty());
    flag = true;
    // The predicate is asked again as frames run, so the change is noticed in the next frame and
    // not at the assignment.
    headless.StepFrames(1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"released"}));
}

TEST(Routines, AnOwningPredicateNamedBeforeTheAwaitIsKeptAndFreedOnce) {
    HeadlessEngine headless(CoreOnly());
    Host& host = headless.CreateWith<Host>("host");
    auto state = std::make_shared<bool>(false);
    auto routine = [](Host& h, std::shared_ptr<bool> flag) -> platform::Routine {
        const auto ready = [flag] { return *flag; };  // owns a share of the flag
        // Passing a named object makes the wait take a copy, so the routine's own predicate
        // remains and is destroyed separately. Both copies must release their share exactly once.
        co_await platform::Until(ready);
        h.log.push_back("released");
    };
    host.StartRoutine(routine(host, state));
    headless.StepFrames(2);
    EXPECT_EQ(state.use_count(), 4);  // ours, the routine's, its predicate's and the wait's copy
    *state = true;
    headless.StepFrames(1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"released"}));
    EXPECT_EQ(state.use_count(), 1);  // under the address sanitizer a double release fails here
}

TEST(Routines, AwaitingASceneLoadResumesOnceItIsActive) {
    HeadlessEngine headless(CoreOnly());
    headless.Engine().Scenes().Register("Next", [](platform::Scene&) {});
    Host& host = headless.CreateWith<Host>("host");
    // Additive loading keeps the current scene, and with it the host whose routine is waiting. A
    // load that replaced the scene would take the host away.
    const auto load = headless.Engine().Scenes().LoadSceneAsync("Next", platform::LoadSceneMode::Additive);
    // Set before a frame is stepped, so the load can't activate before the test has seen the
    // routine waiting.
    load->allowActivation = false;
    auto routine = [](Host& h, std::shared_ptr<platform::SceneLoadOperation> operation) -> platform::Routine {
        h.log.push_back("loading");
        co_await operation;
        // Reading the active scene here proves that activation was complete before the routine
        // resumed.
        h.log.push_back("loaded " + platform::Engine::Current().Scenes().ActiveScene().Name());
    };
    host.StartRoutine(routine(host, load));
    headless.StepFrames(3);
    EXPECT_EQ(host.log, (std::vector<std::string>{"loading"}));  // held back at 0.9
    load->allowActivation = true;
    headless.StepFrames(1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"loading", "loaded Next"}));
}

TEST(Routines, StoppingAParentStopsTheChildItAwaits) {
    HeadlessEngine headless(CoreOnly());
    Host& host = headless.CreateWith<Host>("host");
    platform::RoutineHandle parent = host.StartRoutine(host.Parent());
    // An awaited child counts as a routine of its own, next to its parent.
    EXPECT_EQ(headless.Engine().Routines().RunningCount(), 2u);
    host.StopRoutine(parent);
    // The child would have logged in the first of these frames, so an empty list shows that it was
    // stopped as well.
    headless.StepFrames(2);
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(headless.Engine().Routines().RunningCount(), 0u);
}

TEST(Routines, ARoutineThatSwitchesOffItsOwnObjectFinishesItsSegmentAndNeverResumes) {
    HeadlessEngine headless(CoreOnly());
    Host& host = headless.CreateWith<Host>("host");
    auto routine = [](Host& h) -> platform::Routine {
        h.log.push_back("before");
        // The routine is still executing when it is stopped, so its frame can't be destroyed yet;
        // it has to last until the next wait hands control back.
        h.GetGameObject().SetActive(false);  // stops this very routine while it runs
        h.log.push_back("after");
        co_await platform::NextFrame();
        h.log.push_back("resumed");
    };
    host.StartRoutine(routine(host));
    headless.StepFrames(2);
    // Reactivating must not revive it: the routine was ended, not paused.
    host.GetGameObject().SetActive(true);
    headless.StepFrames(2);
    EXPECT_EQ(host.log, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(headless.Engine().Routines().RunningCount(), 0u);
}

TEST(Routines, AnExceptionIsLoggedAndEndsOnlyItsOwnRoutine) {
    HeadlessEngine headless(CoreOnly());
    Host& host = headless.CreateWith<Host>("host");
    platform::LogCapture log;
    auto failing = [](Host& h) -> platform::Routine {
        co_await platform::NextFrame();
        h.log.push_back("throwing");
        // Thrown after a wait, so the exception surfaces while the engine steps a frame and not
        // inside StartRoutine. The engine has to catch it there.
        throw std::runtime_error("the road ended");
    };
    host.StartRoutine(failing(host));
    // A second routine on the same host, due after 0.25 seconds and so resumed some frames after
    // the throw. Its last line proves that the failure reached neither the scheduler nor its
    // neighbours.
    host.StartRoutine(host.Wait(platform::Seconds(0.25f), "other"));
    headless.StepSeconds(0.5f);
    EXPECT_EQ(host.log, (std::vector<std::string>{"other begun", "throwing", "other done"}));
    EXPECT_TRUE(log.Contains("the road ended"));
    // The component stays enabled, so one failing routine doesn't switch off its host.
    EXPECT_TRUE(host.IsActiveAndEnabled());
    EXPECT_EQ(headless.Engine().Routines().RunningCount(), 0u);
}

}  // namespace
