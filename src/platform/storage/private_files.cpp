#include "platform/storage/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {

bool CreatePrivateFolder(const std::filesystem::path& folder, std::string* error) {
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path at = folder; !at.empty(); at = at.parent_path()) {
        struct stat info {};
        if (::stat(at.c_str(), &info) == 0) break;
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            if (error != nullptr) *error = "cannot create folder '" + it->string() + "': " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

bool AppendToPrivateFile(const std::filesystem::path& file, std::string_view text, std::string* error) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        if (error != nullptr) *error = "cannot open '" + file.string() + "': " + std::strerror(errno);
        return false;
    }
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, left);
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
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) return nullptr;
    std::FILE* stream = ::fdopen(descriptor, "ab");
    if (stream == nullptr) ::close(descriptor);
    return stream;
}

}  // namespace platform
