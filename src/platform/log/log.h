#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// How serious a logged line is.
enum class LogLevel {
    Message,    // information: progress, a choice made, a recovered condition
    Error,      // something failed and was answered with a safe default
    Exception,  // an exception was caught; the line carries its what() text
};

// The platform log: one process-wide sink for every facility, usable before any engine exists.
// Every line goes to stderr (unless turned off) and to the log file when one is open, and is handed
// to every registered sink. All members are thread-safe; a sink that logs does not reach the sinks
// again (its line still goes to stderr and the file).
//
// Line layout: stderr gets "[error] text"; the file gets "2024-05-01 12:30:05.123 [error] text"
// (local time). Sinks get the bare text.
class Log {
public:
    // Receives the level and the bare text of each line. Called on the logging thread, under the
    // log's lock: keep it short. An exception it throws is reported on stderr and goes no further.
    using Sink = std::function<void(LogLevel, const std::string&)>;

    // Logs an informational line.
    static void Message(std::string_view text);

    // Logs a failure that was answered with a safe default.
    static void Error(std::string_view text);

    // Logs a caught exception as "context: what()" (or "what()" with an empty context).
    static void Exception(const std::exception& exception, std::string_view context = {});

    // Appends further lines to this file (created if absent, parent folders too), closing any
    // file opened before. When a line would take the file past maxBytes (bytes) it is renamed to
    // "<name>.1", replacing the older generation, and a fresh file is started. A file that cannot
    // be opened is reported on stderr and logging goes on without a file.
    static void OpenFile(const std::filesystem::path& file, std::uintmax_t maxBytes = 1 << 20);

    // Stops writing to the log file; does nothing when none is open.
    static void CloseFile();

    // Registers a sink; returns its id (positive, never reused in this process).
    static int AddSink(Sink sink);

    // Unregisters the sink with this id; an unknown id does nothing. After it returns the sink is
    // not called again.
    static void RemoveSink(int id);

    // Turns the copy of each line on stderr on or off (on by default); the file and sinks are
    // unaffected. Meant for tests that log thousands of lines.
    static void SetStderrEnabled(bool enabled);
};

}  // namespace platform
