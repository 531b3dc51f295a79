/*
 * Answers the sign-in dialog from a stored setting and replaces the screens with log lines, so
 * nothing waits for a player. AskSignIn reads the setting at once but queues the answer, and
 * Update delivers it.
 */
#include "platform/services/stored_answer_ui.h"

#include <string>
#include <utility>

#include "platform/log/log.h"
#include "platform/storage/settings_store.h"

namespace platform {

void StoredAnswerUi::AskSignIn(Answer answer) {
    ++_dialogsShown;
    const std::string stored = _settings.GetString(kAnswerKey, "success");
    bool signIn = stored == "success";
    // An unknown value still produces an answer, false, so the waiting sign-in ends instead of
    // hanging.
    if (!signIn && stored != "failure") {
        Log::Error("Unknown game-services answer '" + stored + "' under '" + std::string(kAnswerKey) +
                   "' (expected \"success\" or \"failure\"); the sign-in is cancelled");
    }
    // Queued to keep the rule that an answer does not arrive from inside AskSignIn.
    _pending.push_back(Pending{std::move(answer), signIn});
}

void StoredAnswerUi::ShowAchievements(const std::vector<AchievementStatus>& achievements) {
    ++_screensShown;
    Log::Message("Achievements screen: " + std::to_string(achievements.size()) + " achievements");
}

void StoredAnswerUi::ShowUnlocked(const AchievementStatus& achievement) {
    ++_unlocksShown;
    Log::Message("Achievement unlocked: " + achievement.id);
}

void StoredAnswerUi::Update() {
    // Answers asked for while answering wait for the next frame.
    std::vector<Pending> due;
    due.swap(_pending);
    for (Pending& pending : due) {
        if (pending.answer) pending.answer(pending.signIn);
    }
}

}  // namespace platform
