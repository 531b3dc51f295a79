/*
 * Holds one start time for the whole process: the first call of any function here fixes it, and
 * later calls only read it.
 */
#include "app/bench/process_start.h"

#include <optional>

namespace rr::bench {

namespace {
std::optional<std::chrono::steady_clock::time_point> g_processStart;
}

void MarkProcessStart() {
    if (!g_processStart) g_processStart = std::chrono::steady_clock::now();
}

std::chrono::steady_clock::time_point ProcessStart() {
    MarkProcessStart();
    return *g_processStart;
}

double MillisecondsSinceProcessStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - ProcessStart()).count();
}

}  // namespace rr::bench
