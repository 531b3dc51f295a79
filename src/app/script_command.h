#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

// One line of an automation script.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Touch, Hold, Screenshot, ExpectScene, Dump };
    Kind kind = Kind::Wait;
    std::string argument;   ///< object name, pedal ("gas"/"brake"), path or scene name
    float x = 0.0f;         ///< pixels from the left (touch)
    float y = 0.0f;         ///< pixels from the bottom (touch)
    float seconds = 0.0f;   ///< duration (wait, touch, hold)
    int line = 0;           ///< 1-based line in the script
};

// A script that could not be read: the line and what was wrong with it.
struct ScriptError {
    int line = 0;
    std::string message;
};

/// Reads a script: one command per line, blank lines and lines starting with '#' ignored.
/// Commands: wait S | tap NAME | touch X Y S | hold gas|brake S | screenshot PATH |
/// expect-scene NAME | dump PATH.
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, ScriptError& error);

}  // namespace rr
