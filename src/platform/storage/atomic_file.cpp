#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>

#include "platform/log/log.h"

namespace platform {
namespace {

std::string SystemError(std::string_view what, const std::filesystem::path& path, int code) {
    return std::string(what) + " '" + path.string() + "': " + std::strerror(code);
}

// Serialises writers of one target within the process, leaving writers of other files free.
class TargetLocks {
public:
    void Lock(const std::string& target) {
        std::unique_lock lock(_mutex);
        _released.wait(lock, [&] { return _busy.count(target) == 0; });
        _busy.insert(target);
    }
    void Unlock(const std::string& target) {
        {
            std::lock_guard lock(_mutex);
            _busy.erase(target);
        }
        _released.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _released;
    std::set<std::string> _busy;
};

TargetLocks& Locks() {
    static TargetLocks* locks = new TargetLocks();
    return *locks;
}

class TargetGuard {
public:
    explicit TargetGuard(std::string target) : _target(std::move(target)) { Locks().Lock(_target); }
    ~TargetGuard() { Locks().Unlock(_target); }
    TargetGuard(const TargetGuard&) = delete;
    TargetGuard& operator=(const TargetGuard&) = delete;

private:
    std::string _target;
};

bool WriteAll(int descriptor, std::string_view contents) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder, std::string* error) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        if (error != nullptr) *error = SystemError("cannot open folder", folder, errno);
        return false;
    }
    // Some file systems cannot sync a folder (EINVAL); the rename has happened, so that is no failure.
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL || errno == ENOTSUP;
    const int code = errno;
    ::close(descriptor);
    if (!synced && error != nullptr) *error = SystemError("cannot sync folder", folder, code);
    return synced;
}

std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// Moves from to to without ever replacing an existing to: a hard link fails with EEXIST when the
// name is taken. Falls back to a checked rename on file systems without hard links.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) != 0) return errno;
        return 0;
    }
    const int code = errno;
    if (code == EEXIST) return EEXIST;
    if (code != EPERM && code != ENOTSUP && code != EXDEV && code != EMLINK && code != EOPNOTSUPP)
        return code;
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string* error) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    const TargetGuard guard(file.lexically_normal().string());

    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        if (error != nullptr) *error = SystemError("cannot create", temporary, errno);
        return false;
    }
    const auto abandon = [&](std::string_view what) {
        const int code = errno;
        ::close(descriptor);
        ::unlink(temporary.c_str());
        if (error != nullptr) *error = SystemError(what, temporary, code);
        return false;
    };
    if (!WriteAll(descriptor, contents)) return abandon("cannot write");
    if (::fsync(descriptor) != 0) return abandon("cannot sync");
    if (::close(descriptor) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        if (error != nullptr) *error = SystemError("cannot close", temporary, code);
        return false;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        if (error != nullptr) *error = SystemError("cannot rename over", file, code);
        return false;
    }
    return SyncFolder(folder, error);
}

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return std::nullopt;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(descriptor);
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    return text;
}

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view reason) {
    const std::string stem = file.string() + "." + LocalTimeStamp();
    int code = 0;
    for (int attempt = 0; attempt < 10000; ++attempt) {
        const std::filesystem::path target =
            stem + (attempt == 0 ? std::string() : "-" + std::to_string(attempt)) + ".bad";
        code = RenameNoReplace(file, target);
        if (code == 0) {
            Log::Message("Moved '" + file.string() + "' aside to '" + target.string() +
                         "': " + std::string(reason));
            return target;
        }
        if (code != EEXIST) break;
    }
    Log::Error(SystemError("Could not move aside (" + std::string(reason) + ")", file, code));
    return {};
}

}  // namespace platform
