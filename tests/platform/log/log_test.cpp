/*
 * Tests the process-wide log through its two outputs: sinks, observed mostly with LogCapture, and
 * a file that is read back after closing. Sinks get the bare text with its level, while file lines
 * also carry a time and a level tag. Since the log is shared by all the tests, each one removes
 * the sinks it added, closes its file and turns stderr back on if it had switched it off.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/log_capture.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/temporary_directory.h"

namespace platform {
namespace {

// Line ends are dropped, a last line without one is still kept, and empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

TEST(Log, SinksReceiveEachLevelWithTheBareText) {
    const LogCapture capture;
    Log::Message("engine started");
    Log::Error("could not open 'a.json'");
    // The context goes in front of the exception's own text, joined by a colon; without a context
    // the text stands alone.
    Log::Exception(std::runtime_error("boom"), "Loading 'b.json'");
    Log::Exception(std::runtime_error("bare"));

    const std::vector<LogCapture::Line> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].Level, LogLevel::Message);
    EXPECT_EQ(lines[0].Text, "engine started");
    EXPECT_EQ(lines[1].Level, LogLevel::Error);
    EXPECT_EQ(lines[1].Text, "could not open 'a.json'");
    EXPECT_EQ(lines[2].Level, LogLevel::Exception);
    EXPECT_EQ(lines[2].Text, "Loading 'b.json': boom");
    EXPECT_EQ(lines[3].Text, "bare");
}

TEST(Log, CaptureCountsMatchingLinesAndStopsWhenDestroyed) {
    // Held by pointer so that it can be destroyed in the middle of the test, while the inner
    // capture simply ends with its block.
    auto outer = std::make_unique<LogCapture>();
    {
        const LogCapture inner;
        Log::Error("disk full");
        Log::Message("disk full again");
        // Matching is by part of the text, so both lines count; the level narrows it to one.
        EXPECT_EQ(inner.Count("disk full"), 2u);
        EXPECT_EQ(inner.Count("disk full", LogLevel::Error), 1u);
        EXPECT_FALSE(inner.Contains("network"));
    }
    Log::Message("after inner");
    EXPECT_EQ(outer->Count("disk full"), 2u);
    EXPECT_TRUE(outer->Contains("after inner"));
    outer.reset();
    // A destroyed capture is off the sink list: a line logged now reaches only the live capture.
    const LogCapture later;
    int sinkCalls = 0;
    const int counter = Log::AddSink([&](LogLevel, const std::string&) { ++sinkCalls; });
    Log::Message("nobody else listens");
    Log::RemoveSink(counter);
    EXPECT_EQ(later.Count("nobody else listens"), 1u);
    EXPECT_EQ(sinkCalls, 1);
    EXPECT_EQ(later.Lines().size(), 1u);
}

TEST(Log, SinkThatLogsOrRemovesItselfIsSafe) {
    const LogCapture capture;
    int calls = 0;
    int selfId = 0;
    selfId = Log::AddSink([&](LogLevel, const std::string& text) {
        ++calls;
        // If this line came back to the sinks, the handler would call itself without end, because
        // it removes itself only afterwards.
        Log::Message("echo of " + text);  // reaches stderr and file only, not the sinks
        Log::RemoveSink(selfId);
    });
    Log::Message("first");
    Log::Message("second");
    // The sink removed itself during "first", so "second" no longer reaches it.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(capture.Count("echo of"), 0u);
    EXPECT_EQ(capture.Count("first"), 1u);
}

TEST(Log, ThrowingSinkNeitherEscapesNorSilencesTheOthers) {
    // Added before the capture, so the log has to get past its exception for the capture to see
    // the lines.
    const int throwing =
        Log::AddSink([](LogLevel, const std::string&) { throw std::runtime_error("sink bug"); });
    const LogCapture capture;
    EXPECT_NO_THROW(Log::Error("first"));
    EXPECT_NO_THROW(Log::Error("second"));
    Log::RemoveSink(throwing);
    EXPECT_EQ(capture.Count("first"), 1u);
    EXPECT_EQ(capture.Count("second"), 1u);
}

TEST(Log, FileGetsTimestampedLinesAndIsAppendedTo) {
    const TemporaryDirectory folder("rr-log");
    // The "logs" folder does not exist yet; OpenFile has to create it.
    const std::filesystem::path file = folder / "logs" / "game.log";
    Log::OpenFile(file);
    Log::Error("first run");
    Log::CloseFile();
    Log::Message("not in the file");
    // Opening the same file again must keep the line from the first run, so two lines are expected
    // at the end.
    Log::OpenFile(file);
    Log::Message("second run");
    Log::CloseFile();

    const std::vector<std::string> lines = SplitLines(ReadFileText(file).value_or(""));
    ASSERT_EQ(lines.size(), 2u);
    const std::regex layout(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[(error|message)\] .*)");
    EXPECT_TRUE(std::regex_match(lines[0], layout)) << lines[0];
    EXPECT_NE(lines[0].find("[error] first run"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("[message] second run"), std::string::npos) << lines[1];
}

TEST(Log, FileIsRotatedAtTheSizeBoundKeepingOneOldGeneration) {
    const TemporaryDirectory folder("rr-log");
    const std::filesystem::path file = folder / "game.log";
    // A line here takes about 49 bytes with its time and level, so some eight fit into a file. The
    // 60 lines come to nearly 3000 bytes and force several rotations, yet only one old file may
    // remain.
    constexpr std::uintmax_t maxBytes = 400;
    Log::SetStderrEnabled(false);
    Log::OpenFile(file, maxBytes);
    for (int i = 0; i < 60; ++i) Log::Message("line number " + std::to_string(i));
    Log::CloseFile();
    Log::SetStderrEnabled(true);

    const std::filesystem::path older = folder / "game.log.1";
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(file), maxBytes);
    EXPECT_LE(std::filesystem::file_size(older), maxBytes);
    EXPECT_FALSE(std::filesystem::exists(folder / "game.log.2"));
    const std::string newest = ReadFileText(file).value_or("");
    EXPECT_NE(newest.find("line number 59\n"), std::string::npos);
    // The two generations hold the most recent lines, contiguous: the old one ends where the new begins.
    const std::vector<std::string> oldLines = SplitLines(ReadFileText(older).value_or(""));
    const std::vector<std::string> newLines = SplitLines(newest);
    ASSERT_FALSE(oldLines.empty());
    ASSERT_FALSE(newLines.empty());
    // Reads the number after the last space, so a line ending in "line number 51" gives 51.
    const auto number = [](const std::string& line) { return std::stoi(line.substr(line.rfind(' ') + 1)); };
    // No line may be lost or written twice at the moment of rotation.
    EXPECT_EQ(number(oldLines.back()) + 1, number(newLines.front()));
}

TEST(Log, ConcurrentWritersNeverInterleaveLines) {
    const TemporaryDirectory folder("rr-log");
    const std::filesystem::path file = folder / "game.log";
    constexpr int threads = 8;
    constexpr int linesPerThread = 500;
    const LogCapture capture;
    Log::SetStderrEnabled(false);
    // The bound of 16 MiB is far above what 4000 short lines need, so no rotation can move some of
    // them to another file.
    Log::OpenFile(file, 1 << 24);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < linesPerThread; ++i) {
                Log::Message("worker " + std::to_string(t) + " line " + std::to_string(i) + " end");
            }
        });
    }
    // All writers must be done before the file closes, or their remaining lines would miss it.
    for (std::thread& worker : workers) worker.join();
    Log::CloseFile();
    Log::SetStderrEnabled(true);

    EXPECT_EQ(capture.Count(" end"), static_cast<std::size_t>(threads * linesPerThread));
    const std::vector<std::string> lines = SplitLines(ReadFileText(file).value_or(""));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(threads * linesPerThread));
    // A line broken by another writer would fail the match. The worker number is a single digit,
    // so more than ten threads would need a wider pattern.
    const std::regex whole(R"(.* \[message\] worker \d line \d+ end)");
    for (const std::string& line : lines) ASSERT_TRUE(std::regex_match(line, whole)) << line;
}

}  // namespace
}  // namespace platform
