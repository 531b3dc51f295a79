/*
 * Builds the null-terminated argument array for a program and starts it through a PATH search,
 * handing on this process's environment and the caller's file actions.
 */
#include "support/child_process.h"

#include <unistd.h>

namespace rr::testing {

pid_t Spawn(const std::vector<std::string>& args, FileActions& actions) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions.Get(), nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

}  // namespace rr::testing
