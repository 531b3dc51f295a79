/*
 * Damages three files in a temporary copy of the shipped content, starts an engine on that copy
 * and checks that validation names every one of them instead of stopping at the first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/resources/resources.h"
#include "platform/storage/temporary_directory.h"
#include "app/content_validator.h"
#include "app/game_scenes.h"
#include "support/headless_engine.h"

namespace {

namespace fs = std::filesystem;

// Looks for a part of a line, so the wording and number of problems may change as long as the file
// is named.
bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Replaces the whole file; the stream closes on return, so the text is written before the engine
// starts.
void Overwrite(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::trunc);
    out << text;
}

TEST(ContentValidation, ABrokenCopyOfTheContentIsReportedFileByFile) {
    // Declared before the engine, so the folder outlives it.
    platform::TemporaryDirectory copy("rr-content");
    fs::copy(platform::Resources::DefaultAssetsRoot(), copy.Path(), fs::copy_options::recursive);
    Overwrite(copy / "Settings/Cars/UpgradeSettings.json", "{ not json");
    fs::remove(copy / "Objects/Cars/Buggy.json");
    fs::remove(copy / "Levels/Level_Desert.json");

    rr::testing::HeadlessOptions options;
    options.media = false;
    // Must be set before the engine is built from these options.
    options.assetsRoot = copy.Path();
    rr::testing::HeadlessEngine headless(options);
    rr::RegisterGameContent(headless.Engine());
    const std::vector<std::string> problems = rr::ValidateContent(headless.Engine(), rr::ContentChecks());

    EXPECT_TRUE(AnyContains(problems, "UpgradeSettings")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(AnyContains(problems, "Buggy")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(AnyContains(problems, "Level_Desert")) << ::testing::PrintToString(problems);
    // The result is 1 although three files are damaged: it signals failure and is not a count.
    EXPECT_EQ(rr::ReportContentProblems(problems), 1);
}

}  // namespace
