#pragma once

#include <functional>
#include <vector>

#include "platform/services/game_services_client.h"

namespace platform {

// What the local game-services account shows the player: a small modal sign-in dialog over the game
// (sign in / cancel) and the achievements screen. The interface toolkit supplies the drawn version;
// headless runs use StoredAnswerUi.
class GameServicesUi {
public:
    /// Receives the player's answer to the sign-in dialog: true for "sign in", false for "cancel".
    using Answer = std::function<void(bool signIn)>;

    virtual ~GameServicesUi() = default;

    /// Shows the sign-in dialog; answer is called once, on a later frame, when the player chooses.
    virtual void AskSignIn(Answer answer) = 0;
    /// Shows the achievements screen with this list.
    virtual void ShowAchievements(const std::vector<AchievementStatus>& achievements) = 0;
    /// Tells the player, briefly and without stopping the game, that this achievement was just unlocked.
    virtual void ShowUnlocked(const AchievementStatus& achievement) = 0;
    /// Called once per frame by the client's owner, before the components' frame calls.
    virtual void Update() {}
};

}  // namespace platform
