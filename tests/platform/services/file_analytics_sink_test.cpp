/*
 * Sends events to the file-backed analytics sink and reads back what reached the disk. The first
 * test fixes the line format with a regular expression, and the second fills a small file until it
 * rotates. Both read while the sink is still alive, so a sent line must be in the file without the
 * sink being closed.
 */
#include "platform/services/file_analytics_sink.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/storage/atomic_file.h"
#include "platform/storage/temporary_directory.h"

namespace platform {
namespace {

TEST(AnalyticsSinkFile, EachEventIsOneJsonLineWithParametersInOrder) {
    const TemporaryDirectory folder("rr-analytics");
    FileAnalyticsSink sink(folder / "analytics.jsonl");
    sink.Send("StartLevel", {{"LevelName", "Meadow"}, {"CarName", std::string("Jeep")}});
    // Covers quotes and a newline that need escaping, a number beyond 32 bits and non-ASCII text
    // that stays unescaped. Zeta before Alpha shows that parameters are not sorted.
    sink.Send("Odd \"name\"\n", {{"Zeta", 1}, {"Alpha", std::int64_t{-9'000'000'000}}, {"Text", "Луна"}});
    sink.Send("FinishGotoGarage", {});
    const std::string text = ReadFileText(sink.File()).value_or("");
    const std::string time = R"(\{"time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z",)";
    const std::regex expected(time + R"("name":"StartLevel","parameters":\{"LevelName":"Meadow","CarName":"Jeep"\}\}\n)" +
                              time + R"("name":"Odd \\"name\\"\\n","parameters":\{"Zeta":1,"Alpha":-9000000000,"Text":"Луна"\}\}\n)" +
                              time + R"("name":"FinishGotoGarage","parameters":\{\}\}\n)");
    // regex_match has to cover the whole text, so an extra line or a missing final newline fails
    // too.
    EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

TEST(AnalyticsSinkFile, AFullFileIsRotatedToAnOlderGeneration) {
    const TemporaryDirectory folder("rr-analytics");
    const std::filesystem::path file = folder / "analytics.jsonl";
    const std::filesystem::path older = folder / "analytics.jsonl.1";
    FileAnalyticsSink sink(file, 600);  // three lines of 176 bytes fit
    const std::string padding(100, 'x');
    for (int i = 0; i < 3; ++i) sink.Send("Event" + std::to_string(i), {{"Pad", padding}});
    EXPECT_FALSE(std::filesystem::exists(older));
    // Three lines take 528 bytes and a fourth would make 704, over the limit of 600. The full file
    // therefore moves aside first and Event3 starts a new one.
    sink.Send("Event3", {{"Pad", padding}});
    ASSERT_TRUE(std::filesystem::exists(older));
    const std::string old = ReadFileText(older).value_or("");
    const std::string current = ReadFileText(file).value_or("");
    EXPECT_NE(old.find("Event2"), std::string::npos);
    EXPECT_EQ(old.find("Event3"), std::string::npos);
    EXPECT_NE(current.find("Event3"), std::string::npos);
    EXPECT_LE(std::filesystem::file_size(older), 600u);

    // With three lines to a file, Event3 to Event5 move to the older file when Event6 arrives.
    // Event9 then pushes Event6 to Event8 over them, leaving Event9 to Event11 in the current
    // file.
    for (int i = 4; i < 12; ++i) sink.Send("Event" + std::to_string(i), {{"Pad", padding}});
    EXPECT_LE(std::filesystem::file_size(file), 600u);
    EXPECT_LE(std::filesystem::file_size(older), 600u);
    EXPECT_NE(ReadFileText(file).value_or("").find("Event11"), std::string::npos);
    EXPECT_EQ(ReadFileText(older).value_or("").find("Event3"), std::string::npos) << "the older generation is replaced";
}

}  // namespace
}  // namespace platform
