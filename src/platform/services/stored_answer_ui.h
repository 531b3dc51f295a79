#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/services/game_services_ui.h"

namespace platform {

class SettingsStore;

// The game-services dialogs without a screen: the sign-in dialog answers by itself on the next frame
// from the stored setting "PlatformGameServicesAnswer" ("success" signs in, "failure" cancels; absent
// means "success"; any other value is logged and cancels), read when the dialog is asked for. Tests
// and headless runs choose the outcome through that setting. The achievements screen and the unlock notices are only counted.
class StoredAnswerUi final : public GameServicesUi {
public:
    /// The stored-settings key that holds the answer.
    static constexpr std::string_view kAnswerKey = "PlatformGameServicesAnswer";

    explicit StoredAnswerUi(const SettingsStore& settings) : _settings(settings) {}

    void AskSignIn(Answer answer) override;
    void ShowAchievements(const std::vector<AchievementStatus>& achievements) override;
    void ShowUnlocked(const AchievementStatus& achievement) override;
    void Update() override;

    /// How many times the achievements screen was asked for.
    std::size_t AchievementScreensShown() const { return _screensShown; }
    /// How many unlock notices were asked for.
    std::size_t UnlockNoticesShown() const { return _unlocksShown; }
    /// How many times the sign-in dialog was asked for.
    std::size_t SignInDialogsShown() const { return _dialogsShown; }

private:
    struct Pending {
        Answer answer;
        bool signIn;
    };

    const SettingsStore& _settings;
    std::vector<Pending> _pending;
    std::size_t _screensShown = 0;
    std::size_t _dialogsShown = 0;
    std::size_t _unlocksShown = 0;
};

}  // namespace platform
