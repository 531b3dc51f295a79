/*
 * Reads an analytics value as text by reference, with no copy.
 */
#include "platform/services/analytics_sink.h"

namespace platform {

const std::string& AnalyticsValue::Text() const {
    // Static, so the returned reference outlives the call.
    static const std::string empty;
    return IsText() ? std::get<std::string>(_value) : empty;
}

}  // namespace platform
