#pragma once

#include <string_view>

#include "platform/services/analytics_sink.h"

namespace rr {

// Sends the game's analytics events (named events with up to two named parameters, kept in the order
// added) to the platform's analytics sink. No state; the sink's answer is not looked at.
class AnalyticsManager {
public:
    /// A text or whole-number parameter value.
    using Value = platform::AnalyticsValue;

    static void LogEvent(std::string_view eventName);
    static void LogEvent(std::string_view eventName, std::string_view paramName, const Value& paramValue);
    static void LogEvent(std::string_view eventName, std::string_view param1Name, const Value& param1Value,
                         std::string_view param2Name, const Value& param2Value);
};

}  // namespace rr
