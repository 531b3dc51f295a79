#pragma once

namespace platform {
class Engine;
}

namespace rr {

class ScriptRunner;

/// Registers every scene of the game and the content loaders (car templates) with the engine.
void RegisterGameContent(platform::Engine& engine);
/// Adds the game's state to the script driver's dumps.
void AddScriptDumpSections(ScriptRunner& runner);

}  // namespace rr
