// libFuzzer target for the stored settings file: any file must load (keeping its good entries, moving
// a bad file aside) without a crash, and what loads must save a file that loads back to the same
// saved text.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/settings_store.h"

namespace {

// The fuzzer's own folder, removed when the process ends.
struct ScratchFolder {
    std::filesystem::path path;
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& Folder() {
    static const ScratchFolder folder{[] {
        platform::Log::SetStderrEnabled(false);
        // Every input is saved twice with a sync to disk; memory-backed /dev/shm keeps that fast.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::filesystem::path made = base / ("rr-settings-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }()};
    return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = Folder();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
    const std::filesystem::path file = folder / "settings.json";
    std::ofstream(file, std::ios::binary) << std::string(reinterpret_cast<const char*>(data), size);

    std::string saved;
    {
        platform::SettingsStore store(file);
        store.SetInt("FuzzMarker", 1);  // forces a save of whatever loaded
        if (!store.Flush()) std::abort();
        saved = platform::ReadFileText(file, platform::kStoredFileMaxBytes).value_or("<unreadable>");
    }
    platform::SettingsStore reloaded(file);
    if (reloaded.IsDirty()) std::abort();  // a saved file is clean on load
    reloaded.SetInt("FuzzMarker", 2);
    reloaded.SetInt("FuzzMarker", 1);
    if (!reloaded.Flush() || platform::ReadFileText(file, platform::kStoredFileMaxBytes) != saved) std::abort();
    return 0;
}
