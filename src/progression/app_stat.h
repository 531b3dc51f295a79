#pragma once

#include <string>
#include <string_view>

#include "platform/objects/component.h"

namespace rr {

// Usage counters in stored settings: app starts, total real time run, finished runs; and general
// helpers for counters and values in stored settings. The component counts one start when it starts
// (it belongs in a scene loaded once per run of the app) and adds the run's real time when the app
// quits; it survives scene loads.
class AppStat final : public platform::Component {
public:
    static constexpr std::string_view kSessionsCountKey = "AppStatSessionsCount";
    static constexpr std::string_view kPlayedTimeKey = "AppStatPlayedTime";  // float, seconds
    static constexpr std::string_view kCompletedGameplaySessionsKey = "AppStatCompletedGameplaySessions";

    /// App starts so far.
    static int SessionsCount();
    /// Runs that reached the result window so far.
    static int CompletedGameplaySessions();
    /// Counts one more finished run.
    static void CompleteGameplaySession();

    /// Stores (the int under counterId, or defaultValue when absent) + addValue.
    static void AddIntCounter(std::string_view counterId, int addValue, int defaultValue);
    /// Stores (the float under counterId, or defaultValue when absent) + addValue.
    static void AddFloatCounter(std::string_view counterId, float addValue, float defaultValue);
    static void SetIntCounter(std::string_view counterId, int value);
    static int GetIntValue(std::string_view id, int defaultValue);
    static float GetFloatValue(std::string_view id, float defaultValue);
    static void SetFloatValue(std::string_view id, float value);
    static std::string GetStringValue(std::string_view id, std::string_view defaultValue);
    static void SetStringValue(std::string_view id, std::string_view value);
    /// Stores an int under id.
    static void SetStringValue(std::string_view id, int value);

private:
    void OnStart() override;
    void OnAppQuit() override;
};

}  // namespace rr
