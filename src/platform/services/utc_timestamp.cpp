/*
 * Formats a single system clock reading as UTC text, so seconds and milliseconds cannot come from
 * different moments.
 */
#include "platform/services/utc_timestamp.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform {

std::string UtcTimestamp() {
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // Keeps only the part within the second: 5123 leaves 123.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 4 print as 2024-05.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

}  // namespace platform
