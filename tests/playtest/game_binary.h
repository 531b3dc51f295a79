#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace rr::testing {

// What one run of the game binary printed and how it ended.
struct GameRun {
    int exitCode = -1;   ///< -1 when it did not exit normally
    std::string output;  ///< standard output
    std::string errors;  ///< standard error (the log)

    /// The last line of the output (a --run-level report).
    std::string LastLine() const {
        const std::size_t end = output.find_last_not_of('\n');
        if (end == std::string::npos) return {};
        const std::size_t start = output.rfind('\n', end);
        return output.substr(start == std::string::npos ? 0 : start + 1,
                             end - (start == std::string::npos ? 0 : start + 1) + 1);
    }
};

/// Runs the game built beside the tests, headless, on its own data folder; `arguments` follow
/// "--headless --data-dir <dataDirectory>" as they are (quote paths with spaces yourself).
inline GameRun RunGame(const std::filesystem::path& dataDirectory, const std::string& arguments) {
    const std::filesystem::path game = std::filesystem::path(RR_TEST_BINARY_DIR) / "ridgerunner";
    const std::filesystem::path out =
        dataDirectory.parent_path() / (dataDirectory.filename().string() + ".out");
    const std::filesystem::path err =
        dataDirectory.parent_path() / (dataDirectory.filename().string() + ".err");
    const std::string command = "'" + game.string() + "' --headless --data-dir '" + dataDirectory.string() +
                                "' " + arguments + " > '" + out.string() + "' 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    GameRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = read(out);
    run.errors = read(err);
    return run;
}

}  // namespace rr::testing
