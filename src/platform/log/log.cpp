/*
 * Formats each line once and passes it to stderr, the open log file and the registered sinks, in
 * that order. Every public call works on one shared LogState under its mutex, and helpers ending
 * in Locked expect the caller to hold it. Write keeps the lock until the last sink returns, so
 * lines from different threads do not interleave and sinks see them in the same order as the file.
 * Trouble with the log file itself is printed straight to stderr, not logged.
 */
#include "platform/log/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/storage/private_files.h"

namespace platform {
namespace {

struct SinkEntry {
    int id = 0;      // as returned by AddSink
    Log::Sink sink;  // the callback
};

struct LogState {
    std::recursive_mutex mutex;             // guards everything below; recursive for sinks that log
    std::vector<SinkEntry> sinks;           // in registration order
    int nextSinkId = 1;                     // id of the next sink
    bool stderrEnabled = true;              // copy lines to stderr
    std::FILE* file = nullptr;              // the open log file, or none
    std::filesystem::path filePath;         // path of the open log file
    std::uintmax_t fileBytes = 0;           // bytes in the open log file
    std::uintmax_t maxFileBytes = 1 << 20;  // rotation threshold, bytes
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: logging works during static teardown
    return *state;
}

thread_local bool insideSink = false;  // true while this thread runs a sink

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Message:
            return "message";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    // Reached only for a value outside the enum, which then counts as an ordinary message.
    return "message";
}

std::string Timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char buffer[32];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    char result[48];
    // Milliseconds are padded to three digits, so 5 ms gives ".005" and the stamps sort as text
    // within a day.
    std::snprintf(result, sizeof result, "%.*s.%03d", static_cast<int>(length), buffer,
                  static_cast<int>(millis));
    return result;
}

// Leaves filePath set, since RotateLocked still needs it after closing.
void CloseFileLocked(LogState& state) {
    if (state.file != nullptr) {
        std::fclose(state.file);
        state.file = nullptr;
    }
    state.fileBytes = 0;
}

bool OpenFileLocked(LogState& state) {
    state.file = OpenPrivateFileForAppend(state.filePath);
    if (state.file == nullptr) {
        std::fprintf(stderr, "[error] Could not open log file '%s'\n", state.filePath.c_str());
        return false;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(state.filePath, error);
    // The file is opened for append and may already hold text, so counting starts from its present
    // size, or from 0 if that cannot be read.
    state.fileBytes = error ? 0 : size;
    return true;
}

void RotateLocked(LogState& state) {
    // The file is closed before the rename, and the reopen below then creates a new one under the
    // old name, so "game.log" continues while its earlier text sits in "game.log.1".
    CloseFileLocked(state);
    std::filesystem::path older = state.filePath;
    older += ".1";
    std::error_code error;
    std::filesystem::rename(state.filePath, older, error);
    if (error) {
        std::fprintf(stderr, "[error] Could not rotate log file '%s': %s\n", state.filePath.c_str(),
                     error.message().c_str());
        // Without this the reopen would append to the same full file and every further line would
        // try to rotate again; the old text is given up instead.
        std::filesystem::remove(state.filePath, error);
    }
    OpenFileLocked(state);
}

void WriteFileLineLocked(LogState& state, const std::string& line) {
    if (state.file == nullptr) return;
    // With a limit of 100 and 90 bytes written, a 10-byte line still fits exactly, while an
    // 11-byte line rotates first. An empty file never rotates, so a line longer than the limit is
    // written whole.
    if (state.fileBytes > 0 && state.fileBytes + line.size() > state.maxFileBytes) {
        RotateLocked(state);
        if (state.file == nullptr) return;
    }
    if (std::fwrite(line.data(), 1, line.size(), state.file) == line.size()) {
        state.fileBytes += line.size();
    }
    // Flushing after each line hands it to the system at once, so it survives a crash of the
    // process.
    std::fflush(state.file);
}

void Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    const std::string bare(text);
    std::string tagged = "[";
    tagged += LevelName(level);
    tagged += "] ";
    tagged += bare;
    tagged += '\n';

    std::lock_guard lock(state.mutex);
    if (state.stderrEnabled) {
        std::fwrite(tagged.data(), 1, tagged.size(), stderr);
    }
    if (state.file != nullptr) {
        WriteFileLineLocked(state, Timestamp() + " " + tagged);
    }
    // A line logged from inside a sink stops here, after stderr and the file, which prevents
    // endless recursion. The flag is per thread, so lines from other threads are not dropped; they
    // wait for the lock.
    if (insideSink || state.sinks.empty()) return;
    // A sink may add or remove sinks (itself included): call a snapshot, skipping removed ones.
    const std::vector<SinkEntry> snapshot = state.sinks;
    insideSink = true;
    for (const SinkEntry& entry : snapshot) {
        bool registered = false;
        // Checked again before each call, because an earlier sink in this loop may have removed
        // this one.
        for (const SinkEntry& live : state.sinks) registered = registered || live.id == entry.id;
        if (!registered) continue;
        try {
            entry.sink(level, bare);
        } catch (...) {
            // Logging never throws into its caller; the failing sink stays registered.
            std::fputs("[error] A log sink threw an exception\n", stderr);
        }
    }
    // Always reached, since the catch above swallows whatever a sink throws; otherwise this
    // thread's lines would stop reaching sinks.
    insideSink = false;
}

}  // namespace

void Log::Message(std::string_view text) {
    Write(LogLevel::Message, text);
}

void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Exception(const std::exception& exception, std::string_view context) {
    std::string text(context);
    // Context "Load" and what() "bad file" give "Load: bad file".
    if (!text.empty()) text += ": ";
    text += exception.what();
    Write(LogLevel::Exception, text);
}

void Log::OpenFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    CloseFileLocked(state);
    std::error_code error;
    // A failure here is not reported on its own; it shows when the open below fails.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    state.filePath = file;
    state.maxFileBytes = maxBytes;
    OpenFileLocked(state);
}

void Log::CloseFile() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    CloseFileLocked(state);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const int id = state.nextSinkId++;
    state.sinks.push_back(SinkEntry{id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    // Waits for a Write on another thread to finish its sinks, so the removed sink is not running
    // there on return. A sink removing itself gets through because the mutex is recursive.
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const SinkEntry& entry) { return entry.id == id; });
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = enabled;
}

}  // namespace platform
