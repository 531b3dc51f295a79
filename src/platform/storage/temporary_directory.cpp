/*
 * Makes a uniquely named folder under the system's temporary path and removes it with all its
 * contents on destruction. Creation throws on failure, while the removal ignores errors so that
 * the destructor does not throw them.
 */
#include "platform/storage/temporary_directory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

TemporaryDirectory::TemporaryDirectory(std::string_view prefix) {
    const std::string pattern =
        (std::filesystem::temp_directory_path() / std::string(prefix)).string() + "-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a writable, terminated copy; the
    // prefix demo may end up as demo-a1B2c3.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        throw std::filesystem::filesystem_error("cannot create temporary folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    }
    _path = buffer.data();
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code error;
    // Restore write permission first so folders a test made read-only can be emptied.
    for (auto it = std::filesystem::recursive_directory_iterator(_path, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Links are skipped because permissions follows them and would change a folder outside
        // this tree. A folder is opened up before the iterator steps into it.
        if (it->is_directory(error) && !it->is_symlink(error)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        }
    }
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 error);
    std::filesystem::remove_all(_path, error);
}

}  // namespace platform
