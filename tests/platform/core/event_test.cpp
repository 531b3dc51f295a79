/*
 * Covers events whose handlers change the subscriptions while a raise is under way, then small
 * maths and formatting helpers. The event test records each handler's call in a list, so order,
 * removal and late additions show up in one comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"

namespace {

TEST(Event, HandlersRunInSubscriptionOrderAndMayUnsubscribeDuringARaise) {
    platform::Event<int> event;
    std::vector<std::string> calls;
    // Declared before the handler that captures it by reference, since the id is known only after
    // the later Subscribe.
    platform::SubscriptionId second = 0;
    event.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Unsubscribe(second);  // removes a later handler before it runs
    });
    second = event.Subscribe([&](int) { calls.push_back("second"); });
    platform::SubscriptionId self = 0;
    self = event.Subscribe([&](int) {
        calls.push_back("third");
        event.Unsubscribe(self);
        // A handler added during a raise waits for the next one, so "added" is missing after
        // Raise(1). The running handler still uses its captures after unsubscribing, so it has to
        // stay alive until it returns.
        event.Subscribe([&](int) { calls.push_back("added"); });
    });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third"}));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, RaisingWithoutHandlersDoesNothing) {
    platform::Event<> event;
    event.Raise();
    event.Unsubscribe(42);
    EXPECT_TRUE(event.Empty());
}

TEST(SmallMath, RoundingAndFormats) {
    EXPECT_EQ(platform::MoveTowards(1.0f, 3.0f, 0.5f), 1.5f);
    EXPECT_EQ(platform::MoveTowards(1.0f, 1.2f, 0.5f), 1.2f);
    EXPECT_EQ(platform::MoveTowards(0.1f, 0.0f, 0.5f), 0.0f);
    EXPECT_EQ(platform::TruncateToInt(-1.7f), -1);
    // Ties go to the even neighbour here, while FormatFixed below turns 2.5 into "3".
    EXPECT_EQ(platform::RoundHalfToEven(2.5), 2.0);
    EXPECT_EQ(platform::RoundHalfToEven(3.5), 4.0);
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // The double nearest 16.65 lies slightly below it, yet "16.7" is expected, so plain printf
    // rounding would not do. A value that rounds to zero loses its minus sign.
    for (const Case c : {Case{16.65, 1, "16.7"}, Case{0.25, 1, "0.3"}, Case{59.5, 0, "60"}, Case{60.4, 0, "60"},
                         Case{-0.04, 1, "0.0"}, Case{2.5, 0, "3"}}) {
        EXPECT_EQ(platform::FormatFixed(c.value, c.decimals), c.text) << c.value;
    }
    EXPECT_EQ(platform::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(platform::Color::FromHex("#ff000080").R8(), 255);
}

}  // namespace
