// A writer process is killed with SIGKILL at random moments while it saves settings in a loop; after
// every kill the file must parse and hold a whole version the writer had asked for.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/log.h"
#include "platform/serial/json.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temporary_directory.h"

namespace platform {
namespace {

constexpr std::string_view kCounterKey = "Counter";
constexpr std::string_view kPayloadKey = "Inventory";

// A 24 KB string that belongs to one counter value, so a file mixing two versions is caught.
std::string Payload(int counter) {
    std::string text = "{\"counter\": " + std::to_string(counter) + ", \"fill\": \"";
    text.append(24000, static_cast<char>('a' + counter % 26));
    return text + "\"}";
}

// One pipe record from the writer: 'R' once it has loaded the store, 'A' before it sets a counter,
// 'F' after that counter was flushed.
struct Report {
    char kind = 0;
    std::int32_t counter = 0;
};

void SendReport(int pipe, char kind, int counter) {
    const Report report{kind, counter};
    [[maybe_unused]] const ssize_t written = ::write(pipe, &report, sizeof report);
}

// The child's whole life: continue the stored counter and save forever, until killed.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int pipe) {
    ::alarm(30);  // never outlive a parent that died
    Log::SetStderrEnabled(false);
    SettingsStore store(file);
    int counter = store.GetInt(kCounterKey, 0);
    SendReport(pipe, 'R', counter);
    for (;;) {
        ++counter;
        SendReport(pipe, 'A', counter);
        store.SetInt(kCounterKey, counter);
        store.SetString(kPayloadKey, Payload(counter));
        if (store.Flush()) SendReport(pipe, 'F', counter);
    }
}

struct WriterRun {
    int lastAttempted = 0;  // highest counter the writer announced before setting it; 0 for none
    int lastFlushed = 0;    // highest counter the writer reported flushed; 0 for none
};

// Starts a writer and kills it lifetime after it has loaded the store (or after it was started,
// when killDuringLoad), so the kill moments spread over the saves whatever the machine's speed.
WriterRun RunAndKill(const std::filesystem::path& file, std::chrono::microseconds lifetime,
                     bool killDuringLoad) {
    int pipes[2];
    if (::pipe(pipes) != 0) ADD_FAILURE() << "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipes[0]);
        RunWriter(file, pipes[1]);
    }
    ::close(pipes[1]);
    WriterRun run;
    Report report;
    if (!killDuringLoad) {
        const bool ready = ::read(pipes[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
        EXPECT_TRUE(ready && report.kind == 'R') << "the writer did not start";
    }
    std::this_thread::sleep_for(lifetime);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended on its own: " << status;

    while (::read(pipes[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report)) {
        if (report.kind == 'A')
            run.lastAttempted = std::max(run.lastAttempted, static_cast<int>(report.counter));
        if (report.kind == 'F') run.lastFlushed = std::max(run.lastFlushed, static_cast<int>(report.counter));
    }
    ::close(pipes[0]);
    return run;
}

TEST(SettingsDurability, KilledWriterAlwaysLeavesAWholeFileItWrote) {
    const TemporaryDirectory folder("rr-durability");
    const std::filesystem::path file = folder / "settings.json";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lifetimeMicros(0, 10000);
    std::bernoulli_distribution killDuringLoad(1.0 / 8.0);

    constexpr int kKills = 60;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    int stored = 0;  // the counter in the file after the previous kill
    int kills = 0;
    int killsThatInterruptedAWrite = 0;
    for (; kills < kKills && std::chrono::steady_clock::now() < deadline; ++kills) {
        const WriterRun run =
            RunAndKill(file, std::chrono::microseconds(lifetimeMicros(random)), killDuringLoad(random));
        SCOPED_TRACE("kill " + std::to_string(kills));

        const std::optional<std::string> text = ReadFileText(file);
        if (!text) {
            ASSERT_EQ(stored, 0) << "the file vanished";
            ASSERT_EQ(run.lastFlushed, 0) << "a flush was reported but no file exists";
            continue;
        }
        std::string error;
        const std::optional<Json> json = ParseJson(*text, &error);
        ASSERT_TRUE(json.has_value()) << "torn file: " << error;

        const SettingsStore store(file);
        const int counter = store.GetInt(kCounterKey, -1);
        ASSERT_GE(counter, std::max(stored, run.lastFlushed));
        ASSERT_LE(counter, std::max(stored, run.lastAttempted));
        ASSERT_EQ(store.GetString(kPayloadKey), Payload(counter))
            << "counter and payload from different saves";
        killsThatInterruptedAWrite += run.lastAttempted > run.lastFlushed ? 1 : 0;
        stored = counter;
    }
    RecordProperty("kills", kills);
    RecordProperty("final_counter", stored);
    RecordProperty("kills_during_a_write", killsThatInterruptedAWrite);
    EXPECT_GE(kills, 50) << "too slow: only " << kills << " kills in the time budget";
    EXPECT_GT(stored, kills) << "the writers made too little progress to test anything";
    EXPECT_GT(killsThatInterruptedAWrite, 0);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_NE(entry.path().extension(), ".bad") << "a file was found corrupt: " << entry.path();
    }
}

}  // namespace
}  // namespace platform
