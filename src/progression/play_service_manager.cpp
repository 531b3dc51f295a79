/*
 * Runs the sign-in state on top of the platform's game-services client and passes achievement
 * progress to it. Whether the player is signed in is asked of the client each time, while the wish
 * to be signed in again lives in stored settings. Interactive sign-ins go through SignInThen,
 * which stores that wish; the silent one at start-up only reads it. Init must activate the client
 * before it tries the silent sign-in.
 */
#include "progression/play_service_manager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/services/engine_services.h"
#include "platform/storage/settings_store.h"
#include "progression/achievement_ids.h"

namespace rr {

std::unique_ptr<PlayServiceManager> PlayServiceManager::_instance;
std::weak_ptr<const void> PlayServiceManager::_instanceRun;

PlayServiceManager& PlayServiceManager::Instance() {
    // A default weak_ptr counts as expired, and so does one whose run has ended. Either way a
    // fresh manager replaces the old one, so references and event subscriptions from an earlier
    // run do not carry over.
    if (!_instance || _instanceRun.expired()) {
        _instance = std::make_unique<PlayServiceManager>();
        _instanceRun = platform::EngineServices::Current().RunToken();
    }
    return *_instance;
}

platform::GameServicesClient& PlayServiceManager::Client() {
    return platform::EngineServices::Current().GameServices();
}

bool PlayServiceManager::IsUserAutentificated() const { return Client().IsSignedIn(); }

bool PlayServiceManager::IsUserActive() const {
    return platform::Engine::Current().Settings().GetInt(kUserActiveKey, 0) == 1;
}

void PlayServiceManager::SetIsUserActive(bool active) {
    platform::Engine::Current().Settings().SetInt(kUserActiveKey, active ? 1 : 0);
}

void PlayServiceManager::Init() {
    platform::GameServicesClient& client = Client();
    client.SetDebugLogging(true);
    std::vector<platform::AchievementDefinition> achievements;
    for (const AchievementIds::Entry& entry : AchievementIds::kAll) {
        achievements.push_back({std::string(entry.id), std::string(entry.titleKey),
                                std::string(entry.descriptionKey), entry.carsOwned});
    }
    client.Activate(std::move(achievements));
    if (IsUserActive()) SignInSilently();
}

void PlayServiceManager::SignInSilently() {
    if (IsUserAutentificated()) return;
    // Neither outcome touches the stored flag, unlike SignInThen.
    Client().SignInSilently([this](bool success) {
        if (success) OnAutentificationComplete.Raise();
        else OnAutentificationFailed.Raise();
    });
}

void PlayServiceManager::AutentificateUser() {
    if (IsUserAutentificated()) return;
    SignInThen(nullptr);
}

void PlayServiceManager::SignOut() {
    if (!IsUserAutentificated()) return;
    Client().SignOut();
    // The flag is cleared before the event, so a handler of OnSignOut that reads IsUserActive
    // already gets false.
    SetIsUserActive(false);
    OnSignOut.Raise();
}

void PlayServiceManager::ShowAch() {
    if (IsUserAutentificated()) {
        Client().ShowAchievements();
        return;
    }
    SignInThen([] { Client().ShowAchievements(); });
}

void PlayServiceManager::ReportArchivement(std::string_view id) {
    if (!IsUserAutentificated()) return;
    Client().ReportProgress(id, 100.0);
}

void PlayServiceManager::ReportArchivementSteps(std::string_view id, int steps, int totalSteps) {
    // A total of 0 or less must stop here: it would divide by zero or give std::clamp a reversed
    // range.
    if (!IsUserAutentificated() || totalSteps <= 0) return;
    // Starting with 100.0 keeps the arithmetic in floating point. 3 of 8 steps gives 37.5, and 9
    // of 8 is clamped to 8 and gives 100.
    Client().ReportProgress(id, 100.0 * std::clamp(steps, 0, totalSteps) / totalSteps);
}

void PlayServiceManager::SignInThen(std::function<void()> onSuccess) {
    Client().SignIn([this, onSuccess = std::move(onSuccess)](bool success) {
        if (!success) {
            OnAutentificationFailed.Raise();
            return;
        }
        SetIsUserActive(true);
        OnAutentificationComplete.Raise();
        // Runs after the flag is stored and the event raised. AutentificateUser passes nullptr,
        // which makes an empty function, and calling that would throw.
        if (onSuccess) onSuccess();
    });
}

}  // namespace rr
