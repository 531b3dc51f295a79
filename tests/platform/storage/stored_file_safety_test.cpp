// Reading refuses what is not a plain file of a sensible size, without ever blocking; what the game
// writes is private to the player.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/log/log_capture.h"
#include "platform/loop/engine.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/private_files.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temporary_directory.h"

namespace platform {
namespace {

// Masks off the file type and keeps the permission, setuid, setgid and sticky bits, so comparing
// with 0600 also proves that no special bit is set. If stat fails, the zeroed struct gives mode 0,
// which matches none of the expected modes.
mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(StoredFileSafety, OnlyRegularFilesWithinTheCapAreReadAndNothingBlocks) {
    const TemporaryDirectory folder("rr-safe-read");
    // Opening a FIFO for reading normally waits until a writer appears, and none ever does here.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    // Sizes 1000 and 1001 sit on either side of the 1000-byte cap used below, which shows that the
    // cap itself is still allowed.
    ASSERT_TRUE(WriteFileAtomically(folder / "small", std::string(1000, 'x')));
    ASSERT_TRUE(WriteFileAtomically(folder / "large", std::string(1001, 'x')));
    std::filesystem::create_directory(folder / "folder");
    struct Case {
        std::filesystem::path path;
        bool read;
        const char* logged;  // empty: nothing
    };
    // A missing file yields no text but is not logged as a refusal, because absence is ordinary.
    // /dev/zero never reaches an end, so reading it until end of file would not finish.
    const Case cases[] = {
        {folder / "small", true, ""},
        {folder / "missing", false, ""},
        {folder / "fifo", false, "a FIFO, not a regular file"},
        {folder / "folder", false, "a folder, not a regular file"},
        {"/dev/zero", false, "a device, not a regular file"},
        {folder / "large", false, "1001 bytes, more than the 1000 allowed"},
    };
    for (const Case& c : cases) {
        const LogCapture log;
        const auto start = std::chrono::steady_clock::now();
        const std::optional<std::string> text = ReadFileText(c.path, 1000);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << c.path;  // a blocked read never returns
        EXPECT_EQ(text.has_value(), c.read) << c.path;
        // The check must agree with ReadFileText for the same path and cap, so callers can rely on
        // either.
        EXPECT_EQ(IsReadableRegularFile(c.path, 1000), c.read) << c.path;
        if (*c.logged != '\0') {
            EXPECT_TRUE(log.Contains("Refused to read '" + c.path.string() + "': " + c.logged, LogLevel::Error))
                << c.path;
        } else {
            EXPECT_FALSE(log.Contains("Refused")) << c.path;
        }
    }
}

TEST(StoredFileSafety, AFifoOrAnOversizedFileInPlaceOfTheSettingsIsMovedAsideAtOnce) {
    for (const bool fifo : {true, false}) {
        const TemporaryDirectory folder("rr-safe-settings");
        const std::filesystem::path file = folder / "settings.json";
        if (fifo) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else {
            // The wrapper adds 8 bytes around the filler, 6 before and 2 after, which puts the
            // file 8 bytes over the cap. The content is valid JSON, so size is the one reason to
            // refuse it.
            ASSERT_TRUE(WriteFileAtomically(file, "{\"k\":\"" + std::string(kStoredFileMaxBytes, 'x') + "\"}"));
        }
        const LogCapture log;
        SettingsStore store(file);
        EXPECT_FALSE(store.HasKey("k"));
        EXPECT_TRUE(log.Contains("Refused to read", LogLevel::Error)) << fifo;
        store.SetInt("AppStatSessionsCount", 3);
        // Saving has to leave a readable regular file where the FIFO or the large file stood, as
        // the second store then shows by reading 3 back.
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(SettingsStore(file).GetInt("AppStatSessionsCount"), 3) << fifo;
    }
}

TEST(StoredFileSafety, TheDataFolderAndEveryStoredFileAreTheOwnersAlone) {
    const TemporaryDirectory parent("rr-private");
    // Neither "new" nor "data" exists yet, so the modes below cover an intermediate folder as well
    // as the last one.
    const std::filesystem::path data = parent / "new" / "data";
    {
        EngineConfig config;
        config.dataDirectory = data;
        config.headless = true;
        // The engine lives in its own scope so that it has shut down before the modes are checked.
        Engine engine(config);
        engine.Settings().SetString("AdsAccessKey", "secret");
        ASSERT_TRUE(engine.Settings().Flush());
        Log::Message("a line for the log file");
    }
    EXPECT_EQ(ModeOf(parent / "new"), 0700u);
    EXPECT_EQ(ModeOf(data), 0700u);
    EXPECT_EQ(ModeOf(data / "settings.json"), 0600u);
    EXPECT_EQ(ModeOf(data / "ridgerunner.log"), 0600u);

    // The file does not exist yet, so this covers the mode given at creation; the next test covers
    // appending to an existing file.
    ASSERT_TRUE(AppendToPrivateFile(data / "events.jsonl", "{}\n"));
    EXPECT_EQ(ModeOf(data / "events.jsonl"), 0600u);
    // A temporary left by a crash with a looser mode does not pass it on.
    ASSERT_EQ(::close(::open((data / "achievements.json.tmp").c_str(), O_CREAT | O_WRONLY, 0666)), 0);
    ::chmod((data / "achievements.json.tmp").c_str(), 0666);
    ASSERT_TRUE(WriteFileAtomically(data / "achievements.json", "{}"));
    EXPECT_EQ(ModeOf(data / "achievements.json"), 0600u);
}

TEST(StoredFileSafety, AFolderAndLogLeftOpenByAnOlderVersionAreClosedToOthers) {
    const TemporaryDirectory parent("rr-private-old");
    const std::filesystem::path data = parent / "data";
    ASSERT_TRUE(std::filesystem::create_directory(data));
    ::chmod(data.c_str(), 0755);
    for (const char* name : {"ridgerunner.log", "events.jsonl"}) {
        // The process umask can remove bits from the mode given to open, so the chmod that follows
        // is what guarantees 0644 as the starting point.
        ASSERT_EQ(::close(::open((data / name).c_str(), O_CREAT | O_WRONLY, 0644)), 0);
        ::chmod((data / name).c_str(), 0644);
    }
    {
        EngineConfig config;
        config.dataDirectory = data;
        config.headless = true;
        // Starting and running the engine on an existing folder must tighten both the folder and
        // the log, not just set modes on what it creates.
        Engine engine(config);
        Log::Message("a line for the log file");
    }
    EXPECT_EQ(ModeOf(data), 0700u);
    EXPECT_EQ(ModeOf(data / "ridgerunner.log"), 0600u);
    // An append to an existing file must bring it from 0644 down to 0600.
    ASSERT_TRUE(AppendToPrivateFile(data / "events.jsonl", "{}\n"));
    EXPECT_EQ(ModeOf(data / "events.jsonl"), 0600u);
}

}  // namespace
}  // namespace platform
