#pragma once

// Puts a stand-in "xdg-open" first on PATH for the test's lifetime: it writes each address it is given
// as a line of a file, so a test sees which store page the game opened. PATH comes back afterwards.

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/storage/atomic_file.h"
#include "platform/storage/temporary_directory.h"

namespace ads_test {

class FakeUrlOpener {
public:
    FakeUrlOpener() {
        const std::filesystem::path script = _folder.Path() / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << Log().string() << "'\n";
        ::chmod(script.c_str(), 0755);
        if (const char* path = std::getenv("PATH")) _path = path;
        const std::string path = _folder.Path().string() + (_path ? ":" + *_path : std::string());
        ::setenv("PATH", path.c_str(), 1);
    }
    ~FakeUrlOpener() {
        if (_path) {
            ::setenv("PATH", _path->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
    }
    FakeUrlOpener(const FakeUrlOpener&) = delete;
    FakeUrlOpener& operator=(const FakeUrlOpener&) = delete;

    /// The addresses opened so far, one per line; waits up to 5 s of wall time for the first one (the
    /// opener runs as a process of its own).
    std::string Opened() const {
        for (int i = 0; i < 500 && !std::filesystem::exists(Log()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the line is complete
        return platform::ReadFileText(Log()).value_or("");
    }

private:
    std::filesystem::path Log() const { return _folder.Path() / "opened.txt"; }

    platform::TemporaryDirectory _folder{"rr-opener"};
    std::optional<std::string> _path;
};

}  // namespace ads_test
