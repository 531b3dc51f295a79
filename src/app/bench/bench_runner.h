#pragma once

#include "app/command_line.h"

namespace rr {

/// `ridgerunner --bench [--json] [--bench-quick]`: measures the game headless on its real content
/// (start-up, level loads, frame costs against a plain-SDL reference, physics overhead against bare
/// Box2D, simulation speed, memory, allocations) and prints a table, or one JSON object with
/// --json. Returns the process exit code.
int RunBench(const CommandLine& options);

}  // namespace rr
