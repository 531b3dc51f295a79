#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace rr {

class ScriptRunner;

/// Registers every scene of the game and the content loaders (car templates) with the engine.
void RegisterGameContent(platform::Engine& engine);
/// The subsystems' own content checks for --validate-content.
std::vector<std::function<void(std::vector<std::string>&)>> ContentChecks();
/// Adds the game's state to the script driver's dumps.
void AddScriptDumpSections(ScriptRunner& runner);

}  // namespace rr
