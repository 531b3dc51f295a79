#pragma once

#include <memory>
#include <vector>

#include "platform/services/game_services_ui.h"

namespace platform {
class GameObject;
}

namespace rr {

// What GameServicesDialogs is made with.
struct GameServicesDialogsDef {
    int SortingOrder = 1500;  ///< above the menus, their popups and the scene loader's fade
};

// The game-services account's dialogs drawn with the game's interface: the sign-in dialog (a small
// modal panel with "SignInConfirm" and "SignInCancel") and the achievements screen (the six
// achievements with a cup each, gold when unlocked, what earns each and the progress of the counted
// ones, and "AchievementsClose"), and the short notice of an achievement just unlocked. Both are made when
// asked for on objects that survive scene loads and are removed when closed. An answer is delivered
// by Update, on the frame after the choice; a sign-in dialog removed without a choice answers cancel.
// Install it with platform::EngineServices::Current().GameServices().SetUi(...).
class GameServicesDialogs final : public platform::GameServicesUi {
public:
    explicit GameServicesDialogs(GameServicesDialogsDef def = {});
    ~GameServicesDialogs() override;
    GameServicesDialogs(const GameServicesDialogs&) = delete;
    GameServicesDialogs& operator=(const GameServicesDialogs&) = delete;

    /// Opens the sign-in dialog; answer gets true for "Sign in", false for "Cancel".
    void AskSignIn(Answer answer) override;
    /// Opens the achievements screen with this list.
    void ShowAchievements(const std::vector<platform::AchievementStatus>& achievements) override;
    /// Slides in the short unlock notice of this achievement (see ShowAchievementToast).
    void ShowUnlocked(const platform::AchievementStatus& achievement) override;
    /// Delivers the answers chosen since the last call.
    void Update() override;

    /// Sign-in dialogs waiting for their answer to be delivered.
    std::size_t PendingSignIns() const;

private:
    struct State;

    platform::GameObject& MakeRoot(const char* name) const;

    GameServicesDialogsDef _def;
    std::shared_ptr<State> _state;  // shared with the dialogs' buttons, which hold it weakly
};

}  // namespace rr
