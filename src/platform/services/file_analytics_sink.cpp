/*
 * Turns each event into one line of JSON and appends it to a file that is rotated by size. Send
 * builds the whole line first, because RotateIfNeeded needs its length before the append. A failed
 * append loses that event, and the _failing flag carries over between calls, so a run of failures
 * logs one error and the recovery logs one message.
 */
#include "platform/services/file_analytics_sink.h"

#include <fstream>
#include <string>
#include <system_error>

#include "platform/log/log.h"
#include "platform/serial/json.h"
#include "platform/services/utc_timestamp.h"
#include "platform/storage/private_files.h"

namespace platform {

FileAnalyticsSink::FileAnalyticsSink(std::filesystem::path file, std::uintmax_t maxBytes)
    : _file(std::move(file)), _maxBytes(maxBytes) {}

void FileAnalyticsSink::Send(std::string_view eventName, const std::vector<AnalyticsParameter>& parameters) {
    Json values = Json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        if (parameter.value.IsText()) {
            values[parameter.name] = parameter.value.Text();
        } else {
            values[parameter.name] = parameter.value.Number();
        }
    }
    Json line = Json::object();
    line["time"] = UtcTimestamp();
    line["name"] = std::string(eventName);
    line["parameters"] = std::move(values);
    const std::string text = DumpJson(line) + "\n";

    RotateIfNeeded(text.size());
    if (!AppendToPrivateFile(_file, text)) {
        if (!_failing) Log::Error("Could not write analytics event '" + std::string(eventName) + "' to '" +
                                  _file.string() + "'");
        _failing = true;
        return;
    }
    if (_failing) Log::Message("Analytics events are written to '" + _file.string() + "' again");
    _failing = false;
}

void FileAnalyticsSink::RotateIfNeeded(std::uintmax_t lineBytes) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(_file, error);
    // A missing file gives an error here and needs no rotation. An empty one is not rotated
    // either, so a line longer than the limit is still written. With a limit of 100 bytes, 60 plus
    // 40 stays and 60 plus 41 rotates.
    if (error || size == 0 || size + lineBytes <= _maxBytes) return;
    std::filesystem::path older = _file;
    older += ".1";
    std::filesystem::rename(_file, older, error);
    if (error) Log::Error("Could not rotate analytics file '" + _file.string() + "': " + error.message());
}

}  // namespace platform
