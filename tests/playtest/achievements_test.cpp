#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game_binary.h"
#include "platform/serial/json.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/temporary_directory.h"

namespace rr {
namespace {

// The unlocked achievement ids in the account's file of the data folder.
std::string UnlockedIn(const std::filesystem::path& data) {
    const platform::Json file =
        platform::ParseJson(platform::ReadFileText(data / "game_services.json").value_or(""))
            .value_or(nullptr);
    std::string unlocked;
    if (!file.is_object() || !file.contains("achievements")) return unlocked;
    for (const platform::Json& entry : file["achievements"]) {
        if (entry.value("percent", 0.0) >= 100.0) unlocked += entry.value("id", "") + " ";
    }
    return unlocked;
}

void WriteScript(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// A player with two cars signs in from the settings window and quits; the next start signs in by
// itself. Both times the two-car achievement must reach the account, played by the game binary.
TEST(PlaytestAchievements, TwoCarsOwnedReachTheAccountAfterASignInAndAfterTheNextStart) {
    const platform::TemporaryDirectory folder("rr-playtest-achievements");
    const std::filesystem::path data = folder.Path() / "data";
    std::filesystem::create_directories(data);
    const std::string inventory = R"({"CarConfigs":[{"Id":"Jeep","State":1},{"Id":"Buggy","State":1}]})";
    platform::Json settings;
    settings["Inventory"] = {{"type", "string"}, {"value", inventory}};
    ASSERT_TRUE(platform::WriteFileAtomically(data / "settings.json", settings.dump()));

    const std::filesystem::path signIn = folder.Path() / "sign_in.script";
    WriteScript(signIn,
                "wait 4\nexpect-scene LevelMenu\ntap SettingsButton\nwait 0.6\ntap SignInButton\nwait 1\n");
    const testing::GameRun first = testing::RunGame(data, "--script '" + signIn.string() + "'");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    EXPECT_NE(UnlockedIn(data).find("achievement_good_start"), std::string::npos)
        << "after signing in: " << first.errors;

    // The account forgets what it was sent but keeps the sign-in: the next start must report again.
    ASSERT_TRUE(platform::WriteFileAtomically(data / "game_services.json", R"({"signedIn":true,"achievements":[]})"));
    const std::filesystem::path start = folder.Path() / "start.script";
    WriteScript(start, "wait 4\nexpect-scene LevelMenu\n");
    const testing::GameRun next = testing::RunGame(data, "--script '" + start.string() + "'");
    ASSERT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_NE(UnlockedIn(data).find("achievement_good_start"), std::string::npos)
        << "after the next start: " << next.errors;
}

}  // namespace
}  // namespace rr
