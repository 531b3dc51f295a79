#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// The value of one analytics parameter: a text or a whole number.
class AnalyticsValue {
public:
    AnalyticsValue(std::string_view text) : _value(std::string(text)) {}
    AnalyticsValue(const char* text) : _value(std::string(text)) {}
    AnalyticsValue(const std::string& text) : _value(text) {}
    template <std::integral T>
    AnalyticsValue(T number) : _value(static_cast<std::int64_t>(number)) {}

    bool IsText() const { return std::holds_alternative<std::string>(_value); }
    /// The text; empty for a number.
    const std::string& Text() const;
    /// The number; 0 for a text.
    std::int64_t Number() const { return IsText() ? 0 : std::get<std::int64_t>(_value); }

private:
    std::variant<std::string, std::int64_t> _value;
};

// One named parameter of an analytics event.
struct AnalyticsParameter {
    std::string name;      ///< parameter name, such as "CarName"
    AnalyticsValue value;  ///< its value
};

// Where analytics events go: named events with named parameters, kept in the order given.
// Sending never fails for the caller; a sink that cannot deliver logs the failure itself.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;

    /// Records one event; parameters keep their order.
    virtual void Send(std::string_view eventName, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace platform
