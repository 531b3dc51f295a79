#pragma once

#include <chrono>

namespace rr::bench {

/// Notes the moment the process started running the game; main calls it first thing.
void MarkProcessStart();

/// When MarkProcessStart was called (the first call to this function when it never was).
std::chrono::steady_clock::time_point ProcessStart();

/// Milliseconds from the process start to now.
double MillisecondsSinceProcessStart();

}  // namespace rr::bench
