#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/services/analytics_sink.h"

namespace platform {

// An analytics sink that appends every event as one JSON line to a file:
//   {"time":"2024-05-01T12:30:05.123Z","name":"StartLevel","parameters":{"LevelName":"Meadow","CarName":"Jeep"}}
// "time" is UTC; "parameters" holds the parameters in the order sent (texts as JSON strings, numbers as
// JSON integers); an event without parameters has an empty object. When a line would take the file
// past maxBytes, the file is renamed to "<name>.1" (replacing the older generation) and a fresh one
// is started, so the sink never holds more than about twice maxBytes. A write that fails is logged
// (once per run of failures) and the event is dropped; the game goes on.
// Not copyable: one sink owns its file.
class FileAnalyticsSink final : public AnalyticsSink {
public:
    /// The file need not exist; its folder must exist by the first event.
    explicit FileAnalyticsSink(std::filesystem::path file, std::uintmax_t maxBytes = 1 << 20);

    FileAnalyticsSink(const FileAnalyticsSink&) = delete;
    FileAnalyticsSink& operator=(const FileAnalyticsSink&) = delete;

    const std::filesystem::path& File() const { return _file; }

    void Send(std::string_view eventName, const std::vector<AnalyticsParameter>& parameters) override;

private:
    void RotateIfNeeded(std::uintmax_t lineBytes);

    std::filesystem::path _file;
    std::uintmax_t _maxBytes;  ///< bytes
    bool _failing = false;     ///< the last write failed; the next failure is not logged again
};

}  // namespace platform
