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
// 'F' after that counter was flushed (with the save's duration).
struct Report {
    char kind = 0;
    std::int32_t counter = 0;
    std::int32_t micros = 0;  // duration of the save, microseconds ('F' only)
};

void SendReport(int pipe, char kind, int counter, std::int32_t micros = 0) {
    const Report report{kind, counter, micros};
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
        const auto start = std::chrono::steady_clock::now();
        SendReport(pipe, 'A', counter);
        store.SetInt(kCounterKey, counter);
        store.SetString(kPayloadKey, Payload(counter));
        if (store.Flush()) {
            const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - start);
            SendReport(pipe, 'F', counter, static_cast<std::int32_t>(micros.count()));
        }
    }
}

struct WriterRun {
    int lastAttempted = 0;        // highest counter the writer announced before setting it; 0 for none
    int lastFlushed = 0;          // highest counter the writer reported flushed; 0 for none
    std::int64_t saveMicros = 0;  // total duration of the reported saves, microseconds
    int saves = 0;                // number of reported saves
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
        if (report.kind == 'F') {
            run.lastFlushed = std::max(run.lastFlushed, static_cast<int>(report.counter));
            run.saveMicros += report.micros;
            ++run.saves;
        }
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
    std::bernoulli_distribution killDuringLoad(1.0 / 8.0);
    // Kill within the first three saves of each writer, whatever a save costs on this machine.
    double averageSaveMicros = 3000.0;

    constexpr int kKills = 60;
    // A bound on a stuck writer only: a loaded machine takes longer, never fewer kills.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int stored = 0;  // the counter in the file after the previous kill
    int kills = 0;
    int killsThatInterruptedAWrite = 0;
    int killsAfterANewSave = 0;
    for (; kills < kKills && std::chrono::steady_clock::now() < deadline; ++kills) {
        std::uniform_int_distribution<int> lifetimeMicros(0, static_cast<int>(3.0 * averageSaveMicros));
        const WriterRun run =
            RunAndKill(file, std::chrono::microseconds(lifetimeMicros(random)), killDuringLoad(random));
        if (run.saves > 0) {
            averageSaveMicros =
                0.7 * averageSaveMicros + 0.3 * static_cast<double>(run.saveMicros) / run.saves;
        }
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
        killsAfterANewSave += counter > stored ? 1 : 0;
        stored = counter;
    }
    RecordProperty("kills", kills);
    RecordProperty("final_counter", stored);
    RecordProperty("kills_during_a_write", killsThatInterruptedAWrite);
    RecordProperty("kills_after_a_new_save", killsAfterANewSave);
    RecordProperty("average_save_micros", static_cast<int>(averageSaveMicros));
    EXPECT_GE(kills, 50) << "too slow: only " << kills << " kills in the time budget";
    EXPECT_GE(killsAfterANewSave, kills / 4) << "too few writers saved before they were killed";
    EXPECT_GE(killsThatInterruptedAWrite, kills / 4) << "too few kills landed during a save";
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_NE(entry.path().extension(), ".bad") << "a file was found corrupt: " << entry.path();
    }
}

}  // namespace
}  // namespace platform
