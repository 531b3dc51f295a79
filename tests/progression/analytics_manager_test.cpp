/*
 * Logs events through AnalyticsManager and reads back the file that the running engine's analytics
 * service writes, one JSON object per line. Each line is matched whole against a shared time
 * pattern joined to the event's own name and parameters. A second test pins the text of the game
 * results, which is also what an event carries as its Result parameter.
 */
#include "progression/analytics_manager.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/serial/json.h"
#include "platform/services/engine_services.h"
#include "platform/storage/atomic_file.h"
#include "session/gameplay_state.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

// Returns only lines closed by a newline: "a\nb" gives just "a". A file that cannot be read gives
// an empty list, which then fails the size check.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    const std::string text = platform::ReadFileText(file).value_or("");
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

TEST(AnalyticsEvents, EachFormSendsItsParametersInTheOrderAdded) {
    testing::HeadlessOptions options;
    options.media = false;
    testing::HeadlessEngine headless(options);
    AnalyticsManager::LogEvent("FinishRestart");
    AnalyticsManager::LogEvent("OpenCar", "CarName", "Buggy");
    AnalyticsManager::LogEvent("StartLevel", "LevelName", std::string("Meadow"), "CarName", std::string_view("Jeep"));
    const std::string levelId = "Desert";
    AnalyticsManager::LogEvent("ComleteLevel" + levelId, "Result", ToString(GameResult::OutOfFuel), "Distance", 412);
    // Zeta goes in before Alpha, so sorting the keys would fail the match. The number lies below
    // the 32-bit range, so narrowing it would show too.
    AnalyticsManager::LogEvent("Numbers", "Zeta", -9'000'000'000LL, "Alpha", 0);

    const std::vector<std::string> lines =
        Lines(platform::EngineServices::Current().AnalyticsFile().File());
    // Ends with the comma after the time, so each expected pattern starts at the name. The digits
    // are matched by shape because the clock differs on every run.
    const std::string time = R"(\{"time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z",)";
    const std::vector<std::string> expected = {
        R"("name":"FinishRestart","parameters":\{\}\})",
        R"("name":"OpenCar","parameters":\{"CarName":"Buggy"\}\})",
        R"("name":"StartLevel","parameters":\{"LevelName":"Meadow","CarName":"Jeep"\}\})",
        R"("name":"ComleteLevelDesert","parameters":\{"Result":"OutOfFuel","Distance":412\}\})",
        R"("name":"Numbers","parameters":\{"Zeta":-9000000000,"Alpha":0\}\})",
    };
    // Must stop the test on a mismatch, since the loop below indexes expected by the number of
    // lines read.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(std::regex_match(lines[i], std::regex(time + expected[i]))) << lines[i];
    }
}

TEST(AnalyticsEvents, ResultNamesAreTheEnumeratorNames) {
    EXPECT_EQ(ToString(GameResult::OutOfFuel), "OutOfFuel");
    EXPECT_EQ(ToString(GameResult::LevelComplete), "LevelComplete");
    EXPECT_EQ(ToString(GameResult::UpsideDown), "UpsideDown");
}

}  // namespace
}  // namespace rr
