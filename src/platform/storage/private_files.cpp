/*
 * Creates folders and opens files for appending with rights for the owner alone, and narrows the
 * rights of ones that already exist. Both append functions open through the same helper, so they
 * treat new and existing files alike; one writes the text itself and the other hands back a C
 * stream.
 */
#include "platform/storage/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {

namespace {
// Takes the group's and others' rights away from something of the user's own.
void CloseToOthers(const struct stat& info, int descriptor, const std::filesystem::path& path) {
    // Things owned by another user are left alone, as are those already closed to others.
    if (info.st_uid != ::geteuid() || (info.st_mode & 077) == 0) return;
    // Keeps only the owner's bits: 0644 becomes 0600 and 0755 becomes 0700.
    const mode_t owners = info.st_mode & 0700;
    if (descriptor >= 0) {
        ::fchmod(descriptor, owners);
    } else {
        ::chmod(path.c_str(), owners);
    }
}

int OpenForAppend(const std::filesystem::path& file) {
    // The mode here applies only when the file is created, so an existing file needs the check
    // below.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    struct stat info {};
    if (descriptor >= 0 && ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode))
        CloseToOthers(info, descriptor, file);
    return descriptor;
}
}  // namespace

bool CreatePrivateFolder(const std::filesystem::path& folder, std::string* error) {
    std::vector<std::filesystem::path> missing;
    // Walks up to the nearest existing ancestor. For /data/a/b with only /data present, missing
    // becomes b, a, and the reverse loop makes a before b.
    for (std::filesystem::path at = folder; !at.empty(); at = at.parent_path()) {
        struct stat info {};
        if (::stat(at.c_str(), &info) == 0) break;
        missing.push_back(at);
        // The root is its own parent, so without this the walk would not end.
        if (at == at.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // EEXIST is accepted because another process may have made the folder since the walk.
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            if (error != nullptr) *error = "cannot create folder '" + it->string() + "': " + std::strerror(errno);
            return false;
        }
    }
    struct stat info {};
    // An empty list means the folder was there before this call.
    if (missing.empty() && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        CloseToOthers(info, -1, folder);
    return true;
}

bool AppendToPrivateFile(const std::filesystem::path& file, std::string_view text, std::string* error) {
    const int descriptor = OpenForAppend(file);
    if (descriptor < 0) {
        if (error != nullptr) *error = "cannot open '" + file.string() + "': " + std::strerror(errno);
        return false;
    }
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, left);
        // Tested before the general failure, so an interrupted write is retried.
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            if (error != nullptr) *error = "cannot write '" + file.string() + "': " + std::strerror(errno);
            ::close(descriptor);
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return ::close(descriptor) == 0;
}

std::FILE* OpenPrivateFileForAppend(const std::filesystem::path& file) {
    const int descriptor = OpenForAppend(file);
    if (descriptor < 0) return nullptr;
    std::FILE* stream = ::fdopen(descriptor, "ab");
    // On success the stream owns the descriptor and fclose closes it; on failure it must be closed
    // here or it would leak.
    if (stream == nullptr) ::close(descriptor);
    return stream;
}

}  // namespace platform
