#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace rr {

/// Extra checks a subsystem adds for its own content (car templates against their ladders).
using ContentCheck = std::function<void(std::vector<std::string>& problems)>;

// Checks every catalogue, template, level and localisation file and their cross-references, with
// the game's scenes registered. One line per problem: "<file>: <member>: <what>".
std::vector<std::string> ValidateContent(platform::Engine& engine, const std::vector<ContentCheck>& extraChecks);

/// Prints the problems (or "Content OK") and gives the exit code: 0 clean, 1 with problems.
int ReportContentProblems(const std::vector<std::string>& problems);

}  // namespace rr
