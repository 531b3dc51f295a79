#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/event.h"

namespace platform {
class GameServicesClient;
}

namespace rr {

// Signs the player in to the game-services account and reports achievements there. It activates the
// client at start-up and signs in again by itself when the player was signed in when the app last
// ran (the stored "PlayServiceIsUserActive" is 1). One manager per run of the app, made on first use.
class PlayServiceManager {
public:
    /// The stored-settings key of the "signed in and not signed out since" flag (int, 1 or 0).
    static constexpr std::string_view kUserActiveKey = "PlayServiceIsUserActive";

    /// The manager of this run of the app, made on first access.
    static PlayServiceManager& Instance();

    PlayServiceManager() = default;
    PlayServiceManager(const PlayServiceManager&) = delete;
    PlayServiceManager& operator=(const PlayServiceManager&) = delete;

    /// A sign-in succeeded.
    platform::Event<> OnAutentificationComplete;
    /// A sign-in failed.
    platform::Event<> OnAutentificationFailed;
    /// The player signed out.
    platform::Event<> OnSignOut;

    /// The account's local player is signed in.
    bool IsUserAutentificated() const;
    /// The stored "PlayServiceIsUserActive" is 1.
    bool IsUserActive() const;
    /// Stores 1 for true, 0 for false.
    void SetIsUserActive(bool active);

    /// Turns on the client's debug logging, activates it, and signs in silently (no dialog) when
    /// IsUserActive; a silent sign-in that fails leaves the flag, so the next start tries again.
    void Init();
    /// Starts a sign-in unless already signed in; the outcome arrives on a later frame as one event.
    void AutentificateUser();
    /// Signs out when signed in, clears the stored flag and raises OnSignOut.
    void SignOut();
    /// Opens the achievements screen, signing in first when needed (and opening it only on success).
    void ShowAch();
    /// Reports the achievement as complete (100 %) while signed in; does nothing otherwise.
    void ReportArchivement(std::string_view id);
    /// Reports progress on a counted achievement (steps of totalSteps, 100 % when reached) while
    /// signed in; the account keeps the highest progress reported.
    void ReportArchivementSteps(std::string_view id, int steps, int totalSteps);

private:
    static platform::GameServicesClient& Client();
    void SignInSilently();
    void SignInThen(std::function<void()> onSuccess);

    static std::unique_ptr<PlayServiceManager> _instance;
    static std::weak_ptr<const void> _instanceRun;  // the run of the app _instance belongs to
};

}  // namespace rr
