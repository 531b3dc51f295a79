#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rr::bench {

// What a run of this same program printed, and how long it took from start to exit.
struct ChildRun {
    std::string output;           ///< its standard output
    double wallMilliseconds = 0;  ///< from starting it to its exit
    int exitCode = -1;
};

/// Runs this program again (/proc/self/exe) with these arguments, each passed as one word, and
/// these "NAME=value" settings added to its environment; none when it cannot be started.
std::optional<ChildRun> RunSelf(const std::vector<std::string>& arguments,
                                const std::vector<std::string>& environment);

}  // namespace rr::bench
