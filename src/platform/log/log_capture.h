#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log/log.h"

namespace platform {

// Collects the log lines written while it lives, so a test can assert on them. Thread-safe.
// Not copyable: it is registered with the log by its address.
class LogCapture {
public:
    // One collected line.
    struct Line {
        LogLevel Level = LogLevel::Message;  // how serious the line is
        std::string Text;                    // the bare text, without level tag or timestamp
    };

    // Starts collecting.
    LogCapture() {
        _sinkId = Log::AddSink([this](LogLevel level, const std::string& text) {
            std::lock_guard lock(_mutex);
            _lines.push_back(Line{level, text});
        });
    }

    // Stops collecting.
    ~LogCapture() { Log::RemoveSink(_sinkId); }

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when some collected line contains this text.
    bool Contains(std::string_view text) const { return Count(text) > 0; }

    // True when some collected line of this level contains this text.
    bool Contains(std::string_view text, LogLevel level) const { return Count(text, level) > 0; }

    // Number of collected lines that contain this text.
    std::size_t Count(std::string_view text) const {
        std::lock_guard lock(_mutex);
        std::size_t count = 0;
        for (const Line& line : _lines) count += line.Text.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    // Number of collected lines of this level that contain this text.
    std::size_t Count(std::string_view text, LogLevel level) const {
        std::lock_guard lock(_mutex);
        std::size_t count = 0;
        for (const Line& line : _lines) {
            count += line.Level == level && line.Text.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // A copy of every collected line, oldest first.
    std::vector<Line> Lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }

    // Forgets the lines collected so far.
    void Clear() {
        std::lock_guard lock(_mutex);
        _lines.clear();
    }

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
    int _sinkId = 0;
};

}  // namespace platform
