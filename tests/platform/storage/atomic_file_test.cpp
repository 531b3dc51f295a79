/*
 * Tests the file helpers that replace a file as a whole, read one back and move a broken one out
 * of the way. Each test works in its own temporary directory and compares file contents and, where
 * leftovers matter, the list of names in the folder. Failures are expected as return values
 * (false, nullopt or an empty path), with the reason in an error string or in the log.
 */
#include "platform/storage/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/log_capture.h"
#include "platform/storage/temporary_directory.h"

namespace platform {
namespace {

// Writes directly, without the helper under test, to set up starting states. The stream is a
// temporary, so the file is closed when the statement ends.
void WritePlain(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, WriteCreatesThenReplacesAndLeavesNoTemporary) {
    const TemporaryDirectory folder("rr-atomic");
    const std::filesystem::path file = folder / "data.json";
    // The explicit length of 5 keeps the bytes after the embedded zero; without it the string
    // would end after "a".
    const std::string binary("a\0b\xff\n", 5);
    ASSERT_TRUE(WriteFileAtomically(file, "first"));
    ASSERT_TRUE(WriteFileAtomically(file, binary));
    EXPECT_EQ(ReadFileText(file), binary);
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"data.json"});
    ASSERT_TRUE(WriteFileAtomically(file, ""));
    EXPECT_EQ(ReadFileText(file), "");
}

TEST(AtomicFile, WriteIntoAMissingFolderFailsWithTheReasonAndTouchesNothing) {
    const TemporaryDirectory folder("rr-atomic");
    WritePlain(folder / "not-a-folder", "plain file");
    // Two different causes: a parent that does not exist, and a parent that is a plain file. The
    // system words them differently, hence the two accepted messages below.
    for (const std::filesystem::path& file :
         {folder / "missing" / "data.json", folder / "not-a-folder" / "data.json"}) {
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(file, "x", &error)) << file;
        EXPECT_NE(error.find(file.parent_path().string()), std::string::npos) << error;
        EXPECT_TRUE(error.find("No such file") != std::string::npos ||
                    error.find("Not a directory") != std::string::npos)
            << error;
    }
    EXPECT_EQ(ReadFileText(folder / "not-a-folder"), "plain file");
}

TEST(AtomicFile, StaleTemporaryFromACrashIsReplaced) {
    const TemporaryDirectory folder("rr-atomic");
    const std::filesystem::path file = folder / "data.json";
    // This is the temporary name the writer itself uses. A leftover there must neither block the
    // next save nor remain beside the result.
    WritePlain(folder / "data.json.tmp", "half written by a process that died");
    ASSERT_TRUE(WriteFileAtomically(file, "whole"));
    EXPECT_EQ(ReadFileText(file), "whole");
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"data.json"});
}

TEST(AtomicFile, ConcurrentWritersOfOneFileLeaveOneWholeVersion) {
    const TemporaryDirectory folder("rr-atomic");
    const std::filesystem::path file = folder / "data.json";
    std::vector<std::thread> writers;
    std::atomic<int> failures = 0;
    for (int t = 0; t < 6; ++t) {
        writers.emplace_back([&, t] {
            // Each thread writes one letter throughout, so a file mixed from two writers would
            // hold two different letters. With 6 threads of 20 writes each, 120 saves compete for
            // the same name.
            const std::string contents(50000, static_cast<char>('a' + t));
            for (int i = 0; i < 20; ++i) failures += WriteFileAtomically(file, contents) ? 0 : 1;
        });
    }
    // The threads refer to file and failures on this stack, so they must end before either goes
    // away and before the result is read.
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(failures, 0);
    const std::string contents = ReadFileText(file).value_or("");
    // Stops the test on a wrong size, so contents[0] below is not taken from an empty string.
    ASSERT_EQ(contents.size(), 50000u);
    EXPECT_EQ(contents, std::string(50000, contents[0]));
}

TEST(AtomicFile, ReadGivesNoneForMissingFilesAndFolders) {
    const TemporaryDirectory folder("rr-atomic");
    EXPECT_EQ(ReadFileText(folder / "absent"), std::nullopt);
    // A folder exists but is no readable file, so it gives the same answer as a missing one.
    EXPECT_EQ(ReadFileText(folder.Path()), std::nullopt);
    const std::string large(300000, 'z');
    WritePlain(folder / "large", large);
    EXPECT_EQ(ReadFileText(folder / "large"), large);
}

TEST(AtomicFile, MoveAsideKeepsEveryBadVersionUnderItsOwnName) {
    const TemporaryDirectory folder("rr-atomic");
    const std::filesystem::path file = folder / "settings.json";
    const LogCapture capture;
    std::vector<std::filesystem::path> moved;
    // The three moves usually fall within one second and would share a timestamp, so a counter has
    // to keep the names apart.
    for (int i = 0; i < 3; ++i) {
        WritePlain(file, "broken " + std::to_string(i));
        moved.push_back(MoveAside(file, "not valid JSON"));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    const std::regex first(R"(settings\.json\.\d{8}-\d{6}\.bad)");
    // The counter is optional here because the clock may tick between two moves, and then the
    // later name needs none.
    const std::regex later(R"(settings\.json\.\d{8}-\d{6}(-\d+)?\.bad)");
    EXPECT_TRUE(std::regex_match(moved[0].filename().string(), first)) << moved[0];
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::regex_match(moved[i].filename().string(), later)) << moved[i];
        EXPECT_EQ(ReadFileText(moved[i]), "broken " + std::to_string(i)) << moved[i];
    }
    EXPECT_NE(moved[0], moved[1]);
    EXPECT_NE(moved[1], moved[2]);
    EXPECT_EQ(capture.Count("not valid JSON"), 3u);
    EXPECT_TRUE(capture.Contains(moved[2].string()));
}

TEST(AtomicFile, MoveAsideOfAMissingFileReportsFailure) {
    const TemporaryDirectory folder("rr-atomic");
    const LogCapture capture;
    // The empty path is how a caller learns that nothing was moved.
    EXPECT_EQ(MoveAside(folder / "absent.json", "test"), std::filesystem::path());
    EXPECT_TRUE(capture.Contains("absent.json", LogLevel::Error));
}

}  // namespace
}  // namespace platform
