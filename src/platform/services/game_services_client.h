#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One achievement the game offers, as the game-services console would list it.
struct AchievementDefinition {
    std::string id;        ///< the id the game reports
    std::string titleKey;  ///< localisation key of its title, shown on the achievements screen
    std::string descriptionKey;  ///< localisation key of what earns it; empty for none
    int totalSteps = 0;          ///< steps of a counted achievement ("3 of 4"); 0 for one that is simply reached
};

// An achievement and the player's progress on it.
struct AchievementStatus {
    std::string id;          ///< the id the game reports
    std::string titleKey;    ///< localisation key of its title
    std::string descriptionKey;  ///< localisation key of what earns it; empty for none
    int totalSteps = 0;      ///< steps of a counted achievement; 0 for one that is simply reached
    double percent = 0.0;    ///< progress, 0 to 100
    bool unlocked = false;   ///< reached 100
    std::string unlockedAt;  ///< UTC ISO 8601 time of unlocking; empty while locked
};

// An online game-services account: sign-in of the local player, sign-out, an achievements screen and
// achievement reports. Answers that take time arrive on a later frame through callbacks, on the frame
// loop's thread.
class GameServicesClient {
public:
    /// Receives the outcome of a sign-in: true when the player is now signed in.
    using SignInCallback = std::function<void(bool success)>;

    virtual ~GameServicesClient() = default;

    /// Turns the client's own log lines on or off (off at start).
    virtual void SetDebugLogging(bool enabled) = 0;
    /// Makes this client the provider of the game's social functions, offering these achievements.
    virtual void Activate(std::vector<AchievementDefinition> achievements) = 0;
    /// True while the local player is signed in.
    virtual bool IsSignedIn() const = 0;
    /// Starts signing the local player in; done is called once, on a later frame, with the outcome.
    virtual void SignIn(SignInCallback done) = 0;
    /// Signs the local player in without asking, as at the start of the app: done(true) on a later
    /// frame when the account remembers an earlier sign-in that was not signed out, done(false)
    /// otherwise. Never opens a dialog.
    virtual void SignInSilently(SignInCallback done) = 0;
    /// Signs the local player out and forgets the earlier sign-in; does nothing when nobody is
    /// signed in.
    virtual void SignOut() = 0;
    /// Opens the achievements screen.
    virtual void ShowAchievements() = 0;
    /// Records progress (percent, 0 to 100) on an achievement; 100 unlocks it. Dropped, with a logged
    /// error, while nobody is signed in or for an id the client does not offer.
    virtual void ReportProgress(std::string_view achievementId, double percent) = 0;
    /// The offered achievements in the order activated, with the player's progress.
    virtual std::vector<AchievementStatus> Achievements() const = 0;
};

}  // namespace platform
