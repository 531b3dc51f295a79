/*
 * Pins down how floats become integers when the value does not fit: TruncateToInt clamps to the
 * range of int, and TimeoutMilliseconds to between 1 and 86400000.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/math.h"
#include "platform/net/https_request.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(FloatToInt, TruncatesTowardsZeroAndSaturatesWhatIntCannotHold) {
    struct Case {
        float value;
        int expected;
    };
    // In C++ a plain cast of NaN or an out-of-range float to int is undefined. 2147483520 is the
    // largest float below 2^31, so it must pass unclamped.
    for (const Case c : {Case{2.9f, 2}, Case{-2.9f, -2}, Case{0.0f, 0}, Case{kNaN, 0},
                         Case{kInfinity, std::numeric_limits<int>::max()},
                         Case{-kInfinity, std::numeric_limits<int>::min()},
                         Case{1e30f, std::numeric_limits<int>::max()}, Case{-1e30f, std::numeric_limits<int>::min()},
                         Case{2147483520.0f, 2147483520}, Case{-2147483648.0f, std::numeric_limits<int>::min()}}) {
        EXPECT_EQ(platform::TruncateToInt(c.value), c.expected) << c.value;
    }
}

TEST(FloatToInt, RequestTimeOutsStayWithinOneMillisecondAndOneDay) {
    struct Case {
        float seconds;
        long milliseconds;
    };
    // 0.0015 s is 1.5 ms and becomes 2; zero, negatives and NaN become 1.
    for (const Case c : {Case{10.0f, 10000}, Case{0.0015f, 2}, Case{0.0f, 1}, Case{-5.0f, 1}, Case{kNaN, 1},
                         Case{kInfinity, 86400000}, Case{-kInfinity, 1}, Case{1e30f, 86400000}}) {
        EXPECT_EQ(platform::TimeoutMilliseconds(c.seconds), c.milliseconds) << c.seconds;
    }
}

}  // namespace
