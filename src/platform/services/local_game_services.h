#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/game_services_client.h"
#include "platform/services/game_services_ui.h"

namespace platform {

// A game-services account kept on this machine. Signing in asks the player through the sign-in dialog
// of its GameServicesUi and answers on a later frame. The account remembers a sign-in until the player
// signs out, so a later run signs in silently (SignInSilently) without the dialog. That memory and
// the achievement progress are kept in a JSON file (usually "<data dir>/game_services.json"):
//   {"signedIn":true,
//    "achievements":[{"id":"achievement_good_start","percent":100.0,"unlockedAt":"2024-05-01T12:30:05.123Z"}]}
// written with WriteFileAtomically after every change. A file that is not valid JSON or not of that
// shape is moved aside (MoveAside) with a logged error; its well-formed entries are kept and written
// back at once. Progress never goes down, and an id once stored stays stored even when the game no
// longer offers it. Not copyable: it owns its file and its dialog.
class LocalGameServices final : public GameServicesClient {
public:
    LocalGameServices(std::filesystem::path file, std::unique_ptr<GameServicesUi> ui);

    LocalGameServices(const LocalGameServices&) = delete;
    LocalGameServices& operator=(const LocalGameServices&) = delete;

    const std::filesystem::path& File() const { return _file; }

    /// Replaces the dialogs (the interface toolkit installs its drawn ones). A sign-in waiting for
    /// the old dialog fails on the next frame.
    void SetUi(std::unique_ptr<GameServicesUi> ui);
    GameServicesUi& Ui() const { return *_ui; }

    /// Delivers answers due this frame; its owner calls it once per frame.
    void Update();

    void SetDebugLogging(bool enabled) override { _debugLogging = enabled; }
    void Activate(std::vector<AchievementDefinition> achievements) override;
    bool IsSignedIn() const override { return _signedIn; }
    void SignIn(SignInCallback done) override;
    void SignInSilently(SignInCallback done) override;
    /// The account remembers a sign-in that was not signed out (a silent sign-in would succeed).
    bool RemembersSignIn() const { return _remembered; }
    void SignOut() override;
    void ShowAchievements() override;
    void ReportProgress(std::string_view achievementId, double percent) override;
    std::vector<AchievementStatus> Achievements() const override;

private:
    struct Progress {
        std::string id;
        double percent = 0.0;    // 0 to 100
        std::string unlockedAt;  // empty while locked
    };
    struct Scheduled {
        SignInCallback done;
        bool success;
    };

    void Load();
    bool Save() const;
    void FinishSignIn(bool success);
    void Debug(std::string_view text) const;
    const Progress* FindProgress(std::string_view id) const;

    std::filesystem::path _file;
    std::unique_ptr<GameServicesUi> _ui;
    std::vector<AchievementDefinition> _definitions;
    std::vector<Progress> _progress;        // in the order first reported
    std::vector<SignInCallback> _waiting;   // callbacks of the sign-in in flight
    std::vector<Scheduled> _scheduled;      // answers for the next frame
    unsigned _dialogGeneration = 0;         // answers of a replaced dialog are ignored
    bool _active = false;
    bool _signedIn = false;
    bool _remembered = false;  // stored: signed in once and not signed out since
    bool _debugLogging = false;
};

}  // namespace platform
