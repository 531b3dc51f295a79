#pragma once

#include <string>

namespace platform {

// The current time in UTC as ISO 8601 with milliseconds: "2024-05-01T12:30:05.123Z".
std::string UtcTimestamp();

}  // namespace platform
