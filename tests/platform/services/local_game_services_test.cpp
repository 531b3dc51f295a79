#include "platform/services/local_game_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/log_capture.h"
#include "platform/serial/json.h"
#include "platform/services/stored_answer_ui.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temporary_directory.h"

namespace platform {
namespace {

// A dialog the test answers by hand.
class ManualUi final : public GameServicesUi {
public:
    // Answers are kept after use, so pending[n] belongs to the n-th question asked and the size
    // counts all questions so far.
    void AskSignIn(Answer answer) override { pending.push_back(std::move(answer)); }
    void ShowAchievements(const std::vector<AchievementStatus>& achievements) override { shown = achievements; }
    void ShowUnlocked(const AchievementStatus& achievement) override { unlocks.push_back(achievement); }
    std::vector<Answer> pending;
    std::vector<AchievementStatus> shown;
    std::vector<AchievementStatus> unlocks;
};

class GameServicesAccount : public ::testing::Test {
protected:
    // Without a dialog of its own a test gets the one that answers from the settings. Activate
    // offers three achievements in a fixed order, which is the order Achievements() returns them
    // in.
    std::unique_ptr<LocalGameServices> Make(std::unique_ptr<GameServicesUi> ui = nullptr) {
        if (!ui) ui = std::make_unique<StoredAnswerUi>(settings);
        auto client = std::make_unique<LocalGameServices>(file, std::move(ui));
        client->Activate({{"first", "FirstTitle", "FirstDescription", 0},
                          {"second", "SecondTitle", "", 0},
                          {"third", "ThirdTitle", "ThirdDescription", 4}});
        return client;
    }
    // Works with the stored-answer dialog, where one Update is enough; a ManualUi would leave the
    // sign-in waiting. A failed ASSERT leaves this helper but not the calling test.
    void SignIn(LocalGameServices& client) {
        client.SignIn([](bool) {});
        client.Update();
        ASSERT_TRUE(client.IsSignedIn());
    }
    // Lists files that were moved aside. extension() gives just the last suffix, so whatever
    // stands between the original name and .bad does not matter.
    std::vector<std::filesystem::path> BadFiles() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            if (entry.path().extension() == ".bad") found.push_back(entry.path());
        }
        return found;
    }

    // The order of these members matters: file and settings are both built from folder, and
    // members are initialised in the order they are declared.
    TemporaryDirectory folder{"rr-services"};
    std::filesystem::path file = folder / "game_services.json";
    SettingsStore settings{folder / "settings.json"};
};

TEST_F(GameServicesAccount, TheStoredAnswerDecidesTheSignInOnTheNextFrame) {
    struct Case {
        const char* stored;  // nullptr: absent
        bool success;
    };
    // The absent case must come first, because the settings live through the whole loop and
    // nothing removes the key once it is set. "Success" with a capital shows that the match is
    // case-sensitive: it counts as unknown, logs an error and fails.
    for (const Case c : {Case{nullptr, true}, Case{"success", true}, Case{"failure", false}, Case{"Success", false}}) {
        const std::string name = c.stored != nullptr ? c.stored : "(absent)";
        if (c.stored != nullptr) settings.SetString(StoredAnswerUi::kAnswerKey, c.stored);
        const LogCapture log;
        auto client = Make();
        std::vector<bool> answers;
        // The earlier successful cases leave a remembered sign-in in the file, yet "failure" still
        // fails: an explicit sign-in asks for an answer and does not lean on the memory.
        client->SignIn([&](bool success) { answers.push_back(success); });
        client->SignIn([&](bool success) { answers.push_back(success); });  // joins the one in flight
        EXPECT_TRUE(answers.empty()) << name;
        client->Update();
        // One Update answers both callers with the same outcome.
        EXPECT_EQ(answers, (std::vector<bool>{c.success, c.success})) << name;
        EXPECT_EQ(client->IsSignedIn(), c.success) << name;
        EXPECT_EQ(log.Contains("Unknown game-services answer", LogLevel::Error), name == "Success") << name;
    }
}

TEST_F(GameServicesAccount, SignInIsAnsweredThroughTheDialog) {
    auto ui = std::make_unique<ManualUi>();
    ManualUi& dialog = *ui;
    auto client = Make(std::move(ui));
    std::vector<bool> answers;
    client->SignIn([&](bool success) { answers.push_back(success); });
    ASSERT_EQ(dialog.pending.size(), 1u);
    client->Update();
    EXPECT_TRUE(answers.empty()) << "waits for the player";
    // An answer given by hand reaches the callback at once, with no Update in between.
    dialog.pending[0](false);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(client->IsSignedIn());

    client->SignIn([&](bool success) { answers.push_back(success); });
    dialog.pending[1](true);
    EXPECT_TRUE(client->IsSignedIn());
    client->SignIn([&](bool success) { answers.push_back(success); });  // already in: success next frame
    // Still two questions: a player who is already signed in is not asked again.
    EXPECT_EQ(dialog.pending.size(), 2u);
    client->Update();
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));

    client->SignOut();
    EXPECT_FALSE(client->IsSignedIn());
    // A dialog replaced while a sign-in waits: the sign-in fails on the next frame, and the next
    // sign-in asks the new dialog.
    client->SignIn([&](bool success) { answers.push_back(success); });
    auto replacement = std::make_unique<ManualUi>();
    ManualUi& next = *replacement;
    // The client owned the old dialog, so from here on the test talks to the replacement. The
    // unanswered request stays open until the Update below fails it.
    client->SetUi(std::move(replacement));
    EXPECT_EQ(answers.size(), 3u);
    client->Update();
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true, false}));
    EXPECT_FALSE(client->IsSignedIn());
    client->SignIn([&](bool success) { answers.push_back(success); });
    ASSERT_EQ(next.pending.size(), 1u);
    next.pending[0](true);
    EXPECT_TRUE(client->IsSignedIn());
}

TEST_F(GameServicesAccount, TheAccountRemembersASignInUntilSignOutAndSignsInSilently) {
    {
        auto client = Make();
        std::vector<bool> answers;
        client->SignInSilently([&](bool success) { answers.push_back(success); });
        client->Update();
        EXPECT_EQ(answers, std::vector<bool>{false}) << "nothing remembered yet";
        SignIn(*client);
    }
    const Json stored = ParseJson(ReadFileText(file).value_or("")).value_or(nullptr);
    EXPECT_EQ(stored.value("signedIn", false), true);
    // The first run ends without signing out, so the second proves that a silent sign-in keeps the
    // memory. The second run then signs out, which sets up the check after the loop.
    for (int run = 0; run < 2; ++run) {
        auto ui = std::make_unique<ManualUi>();
        ManualUi& dialog = *ui;
        auto client = Make(std::move(ui));
        EXPECT_TRUE(client->RemembersSignIn());
        std::vector<bool> answers;
        client->SignInSilently([&](bool success) { answers.push_back(success); });
        EXPECT_TRUE(answers.empty()) << "the answer comes on a later frame";
        client->Update();
        EXPECT_EQ(answers, std::vector<bool>{true}) << run;
        EXPECT_TRUE(client->IsSignedIn());
        // Silent sign-in goes by the memory alone; neither success nor failure may open a dialog.
        EXPECT_TRUE(dialog.pending.empty()) << "no dialog";
        if (run == 1) client->SignOut();
    }
    auto ui = std::make_unique<ManualUi>();
    ManualUi& dialog = *ui;
    auto client = Make(std::move(ui));
    EXPECT_FALSE(client->RemembersSignIn()) << "sign-out forgets";
    std::vector<bool> answers;
    client->SignInSilently([&](bool success) { answers.push_back(success); });
    client->Update();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(dialog.pending.empty());

    // A memory of the wrong type is a malformed file: moved aside, nothing remembered.
    std::ofstream(file, std::ios::trunc) << R"({"signedIn":"yes","achievements":[]})";
    const LogCapture log;
    // The file is read while the client is being made, so the bad type is noticed before anyone
    // signs in.
    EXPECT_FALSE(Make()->RemembersSignIn());
    EXPECT_EQ(BadFiles().size(), 1u);
}

TEST_F(GameServicesAccount, ReportsNeedASignedInPlayerAndAnOfferedId) {
    const LogCapture log;
    auto client = Make();
    client->ReportProgress("first", 100.0);
    EXPECT_TRUE(log.Contains("dropped, nobody is signed in", LogLevel::Error));
    // A dropped report must not even create the file.
    EXPECT_FALSE(std::filesystem::exists(file));
    SignIn(*client);
    client->ReportProgress("unknown", 100.0);
    EXPECT_TRUE(log.Contains("report of achievement 'unknown' dropped, no such achievement", LogLevel::Error));
    // The file exists by now because signing in wrote it; the unknown id added nothing to its
    // list.
    EXPECT_TRUE(ParseJson(ReadFileText(file).value_or("")).value_or(nullptr)["achievements"].empty());

    // "second" is reported before "first" on purpose: the file keeps the order of the reports,
    // while Achievements() keeps the order of Activate. The later 20 must leave the 40 in place,
    // and 150 is stored as 100.
    client->ReportProgress("second", 40.0);
    client->ReportProgress("first", 150.0);  // held at 100
    client->ReportProgress("second", 20.0);  // progress never goes down
    const std::vector<AchievementStatus> list = client->Achievements();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].percent, 100.0);
    EXPECT_TRUE(list[0].unlocked);
    EXPECT_FALSE(list[0].unlockedAt.empty());
    EXPECT_EQ(list[1].percent, 40.0);
    EXPECT_FALSE(list[1].unlocked);
    EXPECT_EQ(list[2].titleKey, "ThirdTitle");
    // An achievement that was never reported is still listed, at zero, though the file holds just
    // the two reported ones.
    EXPECT_EQ(list[2].percent, 0.0);

    const Json stored = ParseJson(ReadFileText(file).value_or("")).value_or(nullptr);
    ASSERT_TRUE(stored.is_object());
    ASSERT_EQ(stored["achievements"].size(), 2u);
    EXPECT_EQ(stored["achievements"][0]["id"], "second");
    EXPECT_EQ(stored["achievements"][0]["percent"], 40.0);
    EXPECT_EQ(stored["achievements"][1]["id"], "first");

    // A new run reads them back; the screen lists them.
    auto ui = std::make_unique<ManualUi>();
    ManualUi& screen = *ui;
    auto again = Make(std::move(ui));
    again->ShowAchievements();  // signed out: refused
    EXPECT_TRUE(screen.shown.empty());
    again->SignIn([](bool) {});
    // The dialog answers directly, so the achievements screen can be opened without an Update
    // first.
    screen.pending[0](true);
    again->ShowAchievements();
    ASSERT_EQ(screen.shown.size(), 3u);
    EXPECT_TRUE(screen.shown[0].unlocked);
    EXPECT_EQ(screen.shown[1].percent, 40.0);
}

// The account tells the player once, when an achievement reaches 100, and never for the same one again.
TEST_F(GameServicesAccount, AnUnlockIsAnnouncedOnceWithWhatEarnedIt) {
    auto ui = std::make_unique<ManualUi>();
    ManualUi& screen = *ui;
    auto client = Make(std::move(ui));
    client->SignIn([](bool) {});
    screen.pending[0](true);
    client->ReportProgress("third", 75.0);
    EXPECT_TRUE(screen.unlocks.empty()) << "progress is no unlock";
    client->ReportProgress("third", 100.0);
    // The repeat at 100 is the point here: the notice belongs to the step up to 100, not to each
    // report of 100.
    client->ReportProgress("third", 100.0);
    ASSERT_EQ(screen.unlocks.size(), 1u);
    EXPECT_EQ(screen.unlocks[0].id, "third");
    EXPECT_EQ(screen.unlocks[0].titleKey, "ThirdTitle");
    EXPECT_EQ(screen.unlocks[0].descriptionKey, "ThirdDescription");
    EXPECT_EQ(screen.unlocks[0].totalSteps, 4);
    EXPECT_TRUE(screen.unlocks[0].unlocked);

    // The next run reports it again, as the game does at every start: no second notice.
    auto nextUi = std::make_unique<ManualUi>();
    ManualUi& nextScreen = *nextUi;
    // The new client is built before the assignment destroys the old one, so the unlock must
    // already be on disk by then and cannot wait for a destructor. The reference to the old screen
    // is dead after this line.
    client = Make(std::move(nextUi));
    client->SignIn([](bool) {});
    nextScreen.pending[0](true);
    client->ReportProgress("third", 100.0);
    // A fresh unlock shows that notices still work in this run, so the silence about "third" comes
    // from the stored progress.
    client->ReportProgress("first", 100.0);
    ASSERT_EQ(nextScreen.unlocks.size(), 1u);
    EXPECT_EQ(nextScreen.unlocks[0].id, "first");
}

// Each case writes a damaged file, makes a client and checks three things: the original bytes
// survive in a .bad file, the error names the file, and the readable entries are still there.
TEST_F(GameServicesAccount, ABrokenFileIsMovedAsideAndItsGoodEntriesKept) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"not JSON", R"({"achievements":[{"id":"first","percent":100)", {}},
        {"wrong top level", R"([{"id":"first","percent":100}])", {}},
        {"no list", R"({"achievements":{"id":"first"}})", {}},
        {"one bad entry", R"({"achievements":[{"id":"first","percent":100.0},{"id":7},{"id":"second","percent":"x"}]})",
         {"first"}},
    };
    for (const Case& c : cases) {
        // Clears the previous case's leftovers, so that the count of one below belongs to this
        // case.
        for (const auto& bad : BadFiles()) std::filesystem::remove(bad);
        std::ofstream(file, std::ios::trunc) << c.text;
        const LogCapture log;
        auto client = Make();
        EXPECT_TRUE(log.Contains(file.string(), LogLevel::Error)) << c.name;
        const std::vector<std::filesystem::path> bad = BadFiles();
        ASSERT_EQ(bad.size(), 1u) << c.name;
        EXPECT_EQ(ReadFileText(bad[0]).value_or(""), c.text) << c.name;
        std::vector<std::string> unlocked;
        for (const AchievementStatus& status : client->Achievements()) {
            // "first" is stored at 100, so being unlocked is the sign that its entry was kept. In
            // the last case the entry with a numeric id and the one with a text percent are
            // dropped.
            if (status.unlocked) unlocked.push_back(status.id);
        }
        EXPECT_EQ(unlocked, c.kept) << c.name;
        // When nothing could be kept, no new file is written and the path stays empty after the
        // move.
        EXPECT_EQ(std::filesystem::exists(file), !c.kept.empty()) << c.name << ": kept entries are written back";
        std::filesystem::remove(file);
    }
}

}  // namespace
}  // namespace platform
