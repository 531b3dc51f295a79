/*
 * Forwards named events with no, one or two parameters to the analytics of the current engine
 * services. These are looked up again for each event, so nothing is cached here and the services
 * must be available whenever an event is logged.
 */
#include "progression/analytics_manager.h"

#include <string>
#include <vector>

#include "platform/services/engine_services.h"

namespace rr {
namespace {

void Send(std::string_view eventName, const std::vector<platform::AnalyticsParameter>& parameters) {
    platform::EngineServices::Current().Analytics().Send(eventName, parameters);
}

}  // namespace

void AnalyticsManager::LogEvent(std::string_view eventName) { Send(eventName, {}); }

void AnalyticsManager::LogEvent(std::string_view eventName, std::string_view paramName, const Value& paramValue) {
    // The name is copied into an owning string, so the parameter does not depend on the caller's
    // buffer.
    Send(eventName, {{std::string(paramName), paramValue}});
}

void AnalyticsManager::LogEvent(std::string_view eventName, std::string_view param1Name, const Value& param1Value,
                                std::string_view param2Name, const Value& param2Value) {
    Send(eventName, {{std::string(param1Name), param1Value}, {std::string(param2Name), param2Value}});
}

}  // namespace rr
