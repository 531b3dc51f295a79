#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/serial/json.h"
#include "app/script_command.h"

namespace platform {
class Engine;
}

namespace rr {

// Plays an automation script against a running engine, frame by frame.
class ScriptRunner {
public:
    /// Exit codes of a run.
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;        ///< a command could not be carried out (no such object, no screenshot)
    static constexpr int kBadScript = 2;     ///< an unknown command or a malformed line
    static constexpr int kWrongScene = 3;    ///< expect-scene found another scene

    explicit ScriptRunner(platform::Engine& engine) : _engine(engine) {}

    /// Adds members to every `dump` (session state, balance, selections, popups).
    void AddDumpSection(std::function<void(platform::Json&)> section) { _dumpSections.push_back(std::move(section)); }

    /// Runs every command in order; returns one of the exit codes above, after printing why.
    int Run(const std::vector<ScriptCommand>& commands);

private:
    int RunOne(const ScriptCommand& command);
    void StepSeconds(float seconds);
    platform::Json Dump() const;

    platform::Engine& _engine;
    std::vector<std::function<void(platform::Json&)>> _dumpSections;
};

/// Reads and runs a script file; returns the exit code.
int RunScriptFile(platform::Engine& engine, const std::string& path, ScriptRunner& runner);

}  // namespace rr
