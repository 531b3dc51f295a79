#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// A fresh, empty folder under the system's temporary folder that is removed with everything in it
// when this object goes away. For tests and headless runs that need a private data folder.
// Not copyable: one owner removes the folder.
class TemporaryDirectory {
public:
    // Creates "<system temp>/<prefix>-XXXXXX" (mode 0700); throws std::filesystem::filesystem_error
    // when it cannot be made.
    explicit TemporaryDirectory(std::string_view prefix = "ridgerunner");

    // Removes the folder and its contents; failures are ignored.
    ~TemporaryDirectory();

    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // The folder's absolute path.
    const std::filesystem::path& Path() const { return _path; }

    // Path() / name, a convenience for building file paths inside the folder.
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace platform
