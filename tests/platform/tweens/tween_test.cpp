/*
 * Runs tweens in a headless engine with media off, where time moves only as the tests step it. A
 * test builds a tween through the chained setters, steps frames or seconds, then inspects the
 * locals that the callbacks wrote. Those locals are captured by reference, so they must outlive
 * the stepping.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/loop/time.h"
#include "platform/tweens/tweens.h"
#include "support/headless_engine.h"

namespace {

using rr::testing::HeadlessEngine;
using rr::testing::HeadlessOptions;

HeadlessOptions CoreOnly() {
    HeadlessOptions options;
    options.media = false;
    return options;
}

TEST(Tweens, EaseOutBackOvershootsBeforeSettling) {
    HeadlessEngine headless(CoreOnly());
    platform::GameObject& object = headless.CreateObject("popup");
    object.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    float peak = 0.0f;
    bool completed = false;
    headless.Engine()
        .GetTweens()
        .Scale(object, {1.0f, 1.0f, 1.0f}, 0.5f)
        .SetEase(platform::Ease::OutBack)
        .OnComplete([&] { completed = true; });
    // At 60 frames a second, 40 frames last about 0.67 s, which covers the 0.5 s tween with time
    // to settle. The peak is sampled each frame because the overshoot is gone by the end.
    for (int i = 0; i < 40; ++i) {
        headless.StepFrames(1);
        peak = std::max(peak, object.GetTransform().LocalScale().x);
    }
    // The usual back easing peaks about 10 percent past its target, near 1.10, so these bounds
    // reject both a plain ease-out and an exaggerated one.
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(peak, 1.11f);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(completed);
}

TEST(Tweens, RealTimeTweenRunsAtTimeScaleZeroAndScaledOneWaits) {
    HeadlessEngine headless(CoreOnly());
    float real = 0.0f;
    float scaled = 0.0f;
    auto& tweens = headless.Engine().GetTweens();
    tweens.Value(0.0f, 1.0f, 0.5f, [&](float v) { real = v; }).SetRealTime();
    tweens.Value(0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; });
    // Set after both tweens have started, so the scale has to be honoured while they run, not just
    // read at creation.
    platform::Time::SetTimeScale(0.0f);
    headless.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(real, 1.0f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
}

TEST(Tweens, CancelledTweenNeverCompletesAndDestroyedTargetEndsSilently) {
    HeadlessEngine headless(CoreOnly());
    auto& tweens = headless.Engine().GetTweens();
    int completions = 0;
    platform::TweenHandle handle =
        tweens.Value(0.0f, 1.0f, 0.3f, [](float) {}).OnComplete([&] { ++completions; }).Handle();
    platform::GameObject& target = headless.CreateObject("target");
    tweens.Move(target, {5.0f, 0.0f}, 0.3f).OnComplete([&] { ++completions; });
    // Two frames are far less than 0.3 s, so both tweens are still under way when one is cancelled
    // and the other loses its target.
    headless.StepFrames(2);
    tweens.Cancel(handle);
    headless.Engine().Destroy(target);
    headless.StepSeconds(1.0f);
    EXPECT_EQ(completions, 0);
    // Both tweens must also leave the running list; silence alone would not show that they were
    // released.
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST(Tweens, DelayAndPingPong) {
    HeadlessEngine headless(CoreOnly());
    std::vector<float> values;
    headless.Engine()
        .GetTweens()
        .Value(0.0f, 1.0f, 0.5f, [&](float v) { values.push_back(v); })
        .SetDelay(0.25f)
        .SetPingPong(2);
    headless.StepSeconds(0.2f);
    // During the delay the callback must not run at all, not even with the start value 0.
    EXPECT_TRUE(values.empty());
    headless.StepSeconds(2.0f);
    ASSERT_FALSE(values.empty());
    // The delay and two plays end at 0.25 + 2 * 0.5 = 1.25 s, well inside the 2.2 s stepped. A
    // frame can step over the turning point, so the peak need not be exactly 1.
    EXPECT_GT(*std::max_element(values.begin(), values.end()), 0.95f);
    EXPECT_FLOAT_EQ(values.back(), 0.0f);  // two plays: there and back
}

}  // namespace
