#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace rr::testing {

// posix_spawn file actions, released on every path.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&_actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&_actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* Get() { return &_actions; }

private:
    posix_spawn_file_actions_t _actions;
};

/// Starts a program found on PATH with these arguments (no shell); -1 on failure.
pid_t Spawn(const std::vector<std::string>& args, FileActions& actions);

}  // namespace rr::testing
