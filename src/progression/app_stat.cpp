/*
 * Keeps usage counters and general values in the engine's settings store. The static helpers work
 * without a component instance, but they need a current engine, because the store is fetched on
 * each call. The component part feeds two of the counters, one at its start and one at app quit,
 * through the same add helpers.
 */
#include "progression/app_stat.h"

#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/storage/settings_store.h"

namespace rr {
namespace {

platform::SettingsStore& Settings() { return platform::Engine::Current().Settings(); }

}  // namespace

int AppStat::SessionsCount() { return GetIntValue(kSessionsCountKey, 0); }

int AppStat::CompletedGameplaySessions() { return GetIntValue(kCompletedGameplaySessionsKey, 0); }

void AppStat::CompleteGameplaySession() { AddIntCounter(kCompletedGameplaySessionsKey, 1, 0); }

void AppStat::AddIntCounter(std::string_view counterId, int addValue, int defaultValue) {
    // The default serves only as the base for a missing counter: absent, default 0, add 1 stores
    // 1; with 5 stored, it stores 6.
    SetIntCounter(counterId, GetIntValue(counterId, defaultValue) + addValue);
}

void AppStat::AddFloatCounter(std::string_view counterId, float addValue, float defaultValue) {
    SetFloatValue(counterId, GetFloatValue(counterId, defaultValue) + addValue);
}

void AppStat::SetIntCounter(std::string_view counterId, int value) { Settings().SetInt(counterId, value); }

int AppStat::GetIntValue(std::string_view id, int defaultValue) {
    return Settings().GetInt(id, defaultValue);
}

float AppStat::GetFloatValue(std::string_view id, float defaultValue) {
    return Settings().GetFloat(id, defaultValue);
}

void AppStat::SetFloatValue(std::string_view id, float value) { Settings().SetFloat(id, value); }

std::string AppStat::GetStringValue(std::string_view id, std::string_view defaultValue) {
    return Settings().GetString(id, defaultValue);
}

void AppStat::SetStringValue(std::string_view id, std::string_view value) { Settings().SetString(id, value); }

// Goes through SetInt, so the value is stored as an int and GetIntValue is the matching reader.
void AppStat::SetStringValue(std::string_view id, int value) { Settings().SetInt(id, value); }

void AppStat::OnStart() {
    platform::Engine::Current().DontDestroyOnLoad(GetGameObject());
    AddIntCounter(kSessionsCountKey, 1, 0);
}

void AppStat::OnAppQuit() {
    // Played time is added only here, so a run that ends without this callback adds nothing. With
    // 100 stored, a 50-second run leaves 150.
    AddFloatCounter(kPlayedTimeKey, static_cast<float>(platform::Time::RealTimeSinceStart()), 0.0f);
}

}  // namespace rr
