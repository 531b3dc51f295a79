/*
 * Parses an automation script line by line into commands, checking the number and form of the
 * arguments but not whether a named object, scene or path exists. The first bad line ends the
 * parse, and the commands read before it are dropped; a script without commands gives an empty
 * list, not an error. Numbers come from the split words, while free text is cut from the raw line
 * to keep its inner spaces.
 */
#include "app/script_command.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace rr {

namespace {
std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    std::string word;
    while (stream >> word) words.push_back(word);
    return words;
}

// Accepts the text only if the whole of it is a finite number: "1.5s" stops before the end, and
// "inf" is read but then turned down. The output may have been written even when this returns
// false.
bool ReadNumber(const std::string& text, float& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto result = std::from_chars(begin, end, out);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}

// The rest of the line after the command word, for names and paths with spaces.
std::string RestAfterCommand(const std::string& line) {
    // Expects a line with at least one word. For "  tap  Play Button" this finds the "t", the next
    // search the blank after "tap", and the one after that the "P".
    std::size_t at = line.find_first_not_of(" \t");
    at = line.find_first_of(" \t", at);
    if (at == std::string::npos) return {};
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos) return {};
    std::size_t end = line.find_last_not_of(" \t\r");
    return line.substr(at, end - at + 1);
}
}  // namespace

std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, ScriptError& error) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    auto fail = [&](std::string message) {
        error = ScriptError{number, std::move(message)};
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        const std::vector<std::string> words = SplitWords(line);
        // A '#' counts only as the first non-blank character; in "wait 2 # pause" it makes extra
        // words and the line is refused.
        if (words.empty() || words[0][0] == '#') continue;
        ScriptCommand c;
        c.line = number;
        const std::string& verb = words[0];
        if (verb == "wait" || verb == "hold") {
            // The position of the duration, which must be the last word: "wait 2" has it at 1,
            // "hold gas 2" at 2.
            const std::size_t secondsAt = verb == "wait" ? 1 : 2;
            if (words.size() != secondsAt + 1) return fail(verb + " expects " + (verb == "wait" ? "S" : "gas|brake S"));
            if (!ReadNumber(words[secondsAt], c.seconds) || c.seconds < 0) return fail("not a duration: " + words[secondsAt]);
            c.kind = verb == "wait" ? ScriptCommand::Kind::Wait : ScriptCommand::Kind::Hold;
            if (verb == "hold") {
                if (words[1] != "gas" && words[1] != "brake") return fail("hold expects gas or brake");
                c.argument = words[1];
            }
        } else if (verb == "touch") {
            if (words.size() != 4 || !ReadNumber(words[1], c.x) || !ReadNumber(words[2], c.y) ||
                !ReadNumber(words[3], c.seconds) || c.seconds < 0) {
                return fail("touch expects X Y S");
            }
            c.kind = ScriptCommand::Kind::Touch;
        } else if (verb == "tap" || verb == "screenshot" || verb == "expect-scene" || verb == "dump") {
            c.argument = RestAfterCommand(line);
            if (c.argument.empty()) return fail(verb + " expects an argument");
            c.kind = verb == "tap"            ? ScriptCommand::Kind::Tap
                     : verb == "screenshot"   ? ScriptCommand::Kind::Screenshot
                     : verb == "expect-scene" ? ScriptCommand::Kind::ExpectScene
                                              : ScriptCommand::Kind::Dump;
        } else {
            return fail("unknown command: " + verb);
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

}  // namespace rr
