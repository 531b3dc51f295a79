/*
 * Starts the running program again as a child and returns its output, exit code and wall time. The
 * child writes standard output into a pipe, and its standard error is discarded. The parent reads
 * the pipe to its end before waiting for the exit. A failure up to the spawn gives no result at
 * all.
 */
#include "app/bench/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

extern char** environ;

namespace rr::bench {

std::optional<ChildRun> RunSelf(const std::vector<std::string>& arguments,
                                const std::vector<std::string>& environment) {
    std::error_code error;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error || self.empty()) return std::nullopt;
    std::vector<std::string> words{self};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv and envp only point into words and settings, so neither vector may change before the
    // spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> settings(environment);
    // The caller's settings go ahead of the inherited entries: getenv takes the first match, so
    // the caller's value wins.
    for (char** entry = environ; *entry != nullptr; ++entry) settings.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& setting : settings) envp.push_back(setting.data());
    envp.push_back(nullptr);

    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return std::nullopt;
    }
    ChildRun run;
    std::array<char, 4096> block{};
    // Waiting for the exit before reading could hang, since a child with more output than the pipe
    // holds blocks until it is read.
    for (ssize_t got; (got = ::read(pipeEnds[0], block.data(), block.size())) > 0;) {
        run.output.append(block.data(), static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.wallMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // A child ended by a signal gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace rr::bench
