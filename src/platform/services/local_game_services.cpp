/*
 * Holds the sign-in state and achievement progress of one local player, with the progress stored
 * in a JSON file. The constructor loads that file, and a report that raises progress writes it
 * again. Sign-in answers take two routes: those known at once are queued in _scheduled and handed
 * out by Update, while a request that needs the dialog waits in _waiting until the answer reaches
 * FinishSignIn. Activate must come before SignIn, and ReportProgress needs a signed-in player and
 * an offered id.
 */
#include "platform/services/local_game_services.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "platform/log/log.h"
#include "platform/serial/json.h"
#include "platform/services/utc_timestamp.h"
#include "platform/storage/atomic_file.h"

namespace platform {
namespace {

// A percentage as short text: "100", "37.5".
std::string Percent(double percent) {
    // Default stream formatting keeps at most six significant digits, so 33.3333333 becomes
    // "33.3333%".
    std::ostringstream text;
    text << percent << "%";
    return text.str();
}

}  // namespace

LocalGameServices::LocalGameServices(std::filesystem::path file, std::unique_ptr<GameServicesUi> ui)
    : _file(std::move(file)), _ui(std::move(ui)) {
    Load();
}

void LocalGameServices::SetUi(std::unique_ptr<GameServicesUi> ui) {
    if (!ui) return;
    _ui = std::move(ui);
    // An answer from the old dialog carries the earlier number and fails the check in SignIn, so
    // the requests failed below are not answered a second time.
    ++_dialogGeneration;
    if (!_waiting.empty()) {
        for (SignInCallback& done : _waiting) _scheduled.push_back(Scheduled{std::move(done), false});
        _waiting.clear();
    }
}

void LocalGameServices::Update() {
    std::vector<Scheduled> due;
    // Swapped out first, so a callback may queue a new answer: it lands in the emptied _scheduled
    // and waits for the next Update, and the vector being walked does not change.
    due.swap(_scheduled);
    for (Scheduled& answer : due) {
        if (answer.done) answer.done(answer.success);
    }
    _ui->Update();
}

void LocalGameServices::Activate(std::vector<AchievementDefinition> achievements) {
    _definitions = std::move(achievements);
    _active = true;
    Debug("activated with " + std::to_string(_definitions.size()) + " achievements");
}

void LocalGameServices::SignIn(SignInCallback done) {
    if (!_active) {
        Log::Error("Game services: sign-in refused, the client is not activated");
        // Queued even though the outcome is known, so the callback does not run inside the
        // caller's own SignIn.
        _scheduled.push_back(Scheduled{std::move(done), false});
        return;
    }
    if (_signedIn) {
        _scheduled.push_back(Scheduled{std::move(done), true});
        return;
    }
    // Added before the dialog is opened, so the size tells whether one is already open: the first
    // request makes it 1 and asks, a second makes it 2 and shares that answer.
    _waiting.push_back(std::move(done));
    if (_waiting.size() > 1) return;  // joins the sign-in in flight
    Debug("sign-in started");
    const unsigned generation = _dialogGeneration;
    _ui->AskSignIn([this, generation](bool signIn) {
        if (generation == _dialogGeneration) FinishSignIn(signIn);
    });
}

void LocalGameServices::FinishSignIn(bool success) {
    _signedIn = success;
    Debug(success ? "signed in" : "sign-in cancelled");
    std::vector<SignInCallback> waiting;
    // Emptied before the loop, so a callback that signs in again after a cancel opens a new dialog
    // instead of joining the finished one.
    waiting.swap(_waiting);
    for (SignInCallback& done : waiting) {
        if (done) done(success);
    }
}

void LocalGameServices::SignOut() {
    if (!_signedIn) return;
    _signedIn = false;
    Debug("signed out");
}

void LocalGameServices::ShowAchievements() {
    if (!_signedIn) {
        Log::Error("Game services: the achievements screen needs a signed-in player");
        return;
    }
    Debug("achievements screen opened");
    _ui->ShowAchievements(Achievements());
}

void LocalGameServices::ReportProgress(std::string_view achievementId, double percent) {
    const std::string quoted = "'" + std::string(achievementId) + "'";
    if (!_signedIn) {
        Log::Error("Game services: report of achievement " + quoted + " dropped, nobody is signed in");
        return;
    }
    const bool offered = std::any_of(_definitions.begin(), _definitions.end(),
                                     [&](const AchievementDefinition& d) { return d.id == achievementId; });
    // NaN must be caught before the clamp: std::clamp passes it through, and the comparison with
    // the stored percentage would be false, so it would be saved.
    if (!offered || std::isnan(percent)) {
        Log::Error("Game services: report of achievement " + quoted + " dropped, " +
                   (offered ? "the progress is not a number" : "no such achievement is offered"));
        return;
    }
    percent = std::clamp(percent, 0.0, 100.0);
    auto found = std::find_if(_progress.begin(), _progress.end(),
                              [&](const Progress& p) { return p.id == achievementId; });
    // A first report is stored even at 0. After that a report must be higher to count: with 40
    // stored, 30 and 40 return without a save and 55 goes on.
    if (found == _progress.end()) {
        _progress.push_back(Progress{std::string(achievementId), 0.0, {}});
        found = std::prev(_progress.end());
    } else if (percent <= found->percent) {
        Debug("achievement " + quoted + " already at " + Percent(found->percent));
        return;
    }
    found->percent = percent;
    // A time already present is kept, for instance from an entry loaded with a time but less than
    // 100 percent.
    if (percent >= 100.0 && found->unlockedAt.empty()) found->unlockedAt = UtcTimestamp();
    Debug("achievement " + quoted + " at " + Percent(percent));
    Save();
}

std::vector<AchievementStatus> LocalGameServices::Achievements() const {
    std::vector<AchievementStatus> list;
    list.reserve(_definitions.size());
    for (const AchievementDefinition& definition : _definitions) {
        AchievementStatus status{definition.id, definition.titleKey, 0.0, false, {}};
        if (const Progress* progress = FindProgress(definition.id)) {
            status.percent = progress->percent;
            status.unlocked = progress->percent >= 100.0;
            status.unlockedAt = progress->unlockedAt;
        }
        list.push_back(std::move(status));
    }
    return list;
}

// The pointer refers into _progress and may dangle once that vector grows.
const LocalGameServices::Progress* LocalGameServices::FindProgress(std::string_view id) const {
    for (const Progress& progress : _progress) {
        if (progress.id == id) return &progress;
    }
    return nullptr;
}

void LocalGameServices::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) return;
    const std::optional<std::string> text = ReadFileText(_file, kStoredFileMaxBytes);
    if (!text) {
        Log::Error("Game services: could not read '" + _file.string() + "'; achievements start empty");
        return;
    }
    std::string error;
    const std::optional<Json> json = ParseJson(*text, &error);
    const Json* list = json ? FindMember(*json, "achievements") : nullptr;
    if (!json || list == nullptr || !list->is_array()) {
        const std::string reason =
            !json ? "not valid JSON: " + error : "not an object with an \"achievements\" array";
        Log::Error("Game services: '" + _file.string() + "' is " + reason + "; achievements start empty");
        MoveAside(_file, reason);
        return;
    }
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        Progress progress;
        std::string problem;
        // The checks stop at the first failure, so problem describes that member. It is still
        // empty when the entry is not an object, which is why a reason is filled in below.
        const bool wellFormed = entry.is_object() && ReadRequiredMember(entry, "id", progress.id, &problem) &&
                                ReadRequiredMember(entry, "percent", progress.percent, &problem) &&
                                ReadMember(entry, "unlockedAt", progress.unlockedAt, &problem);
        if (!wellFormed) {
            if (problem.empty()) problem = "not an object";
            problems.push_back("achievements[" + std::to_string(i) + "]: " + problem);
            continue;
        }
        progress.percent = std::clamp(progress.percent, 0.0, 100.0);
        // The first entry of a repeated id wins, which keeps the ids in _progress unique.
        if (FindProgress(progress.id) == nullptr) _progress.push_back(std::move(progress));
    }
    if (problems.empty()) return;
    std::string joined;
    for (const std::string& problem : problems) joined += (joined.empty() ? "" : "; ") + problem;
    Log::Error("Game services: '" + _file.string() + "' has malformed entries (" + joined +
               "); the well-formed ones are kept");
    // Moved aside before Save writes the kept entries to the same path, so the malformed original
    // is not overwritten.
    MoveAside(_file, "malformed entries");
    Save();
}

bool LocalGameServices::Save() const {
    Json list = Json::array();
    for (const Progress& progress : _progress) {
        Json entry = Json::object();
        entry["id"] = progress.id;
        entry["percent"] = progress.percent;
        if (!progress.unlockedAt.empty()) entry["unlockedAt"] = progress.unlockedAt;
        list.push_back(std::move(entry));
    }
    Json root = Json::object();
    root["achievements"] = std::move(list);
    std::string error;
    // After a failed write the progress stays in memory, and the next successful Save writes it,
    // as the whole list is written each time.
    if (!WriteFileAtomically(_file, DumpJson(root), &error)) {
        Log::Error("Game services: could not save achievements: " + error);
        return false;
    }
    return true;
}

void LocalGameServices::Debug(std::string_view text) const {
    if (_debugLogging) Log::Message("Game services: " + std::string(text));
}

}  // namespace platform
