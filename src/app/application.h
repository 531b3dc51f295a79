#pragma once

#include "app/command_line.h"

namespace rr {

/// Starts the engine with the game's scenes and runs what the command line asked for; returns the
/// process exit code.
int RunApplication(const CommandLine& options);

}  // namespace rr
