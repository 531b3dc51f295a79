/*
 * Replaces, reads and moves aside whole files through POSIX calls, reporting failures as results
 * instead of exceptions of its own. A write takes the lock for its target, fills a temporary
 * neighbour, syncs it, renames it over the target and syncs the folder, in that order. Reads and
 * readability checks both go through one checked descriptor, so they refuse the same kinds and
 * sizes of file. The only state shared between calls is the process-wide set of targets being
 * written.
 */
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

// The caller passes the error code in, because errno may already have been changed by cleanup
// calls by the time the message is built.
std::string SystemError(std::string_view what, const std::filesystem::path& path, int code) {
    return std::string(what) + " '" + path.string() + "': " + std::strerror(code);
}

// Serialises writers of one target within the process, leaving writers of other files free.
class TargetLocks {
public:
    // Waits until no other writer holds this name, then claims it. The lock is not recursive: a
    // thread that locks a name it already holds waits forever.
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
        // Waiters for different targets share one condition variable, so all are woken and each
        // checks its own name again. Waking just one could pick a thread whose target is still
        // busy and leave the right one asleep.
        _released.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _released;
    // Holds just the names being written now; a name leaves the set on unlock, so the set does not
    // grow with the number of files ever written.
    std::set<std::string> _busy;
};

TargetLocks& Locks() {
    // Allocated once and deliberately not deleted, so a write made while static objects are being
    // destroyed at exit still finds a live lock table.
    static TargetLocks* locks = new TargetLocks();
    return *locks;
}

// Holds one target's lock for a scope, so each early return of a write releases it. Copying is
// barred because a second destructor would release a lock that another writer may have taken
// since.
class TargetGuard {
public:
    explicit TargetGuard(std::string target) : _target(std::move(target)) { Locks().Lock(_target); }
    ~TargetGuard() { Locks().Unlock(_target); }
    TargetGuard(const TargetGuard&) = delete;
    TargetGuard& operator=(const TargetGuard&) = delete;

private:
    std::string _target;
};

// Loops because write may take fewer bytes than asked: if 4 of 10 bytes are taken, data moves on
// by 4 and left becomes 6. Empty contents succeed without a call.
bool WriteAll(int descriptor, std::string_view contents) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, left);
        if (written < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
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
    // Saved before close, which may overwrite errno.
    const int code = errno;
    ::close(descriptor);
    if (!synced && error != nullptr) *error = SystemError("cannot sync folder", folder, code);
    return synced;
}

std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The text is 15 characters, such as 20240501-123005, so it fits the buffer with its
    // terminator.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// Moves from to to without ever replacing an existing to: a hard link fails with EEXIST when the
// name is taken. Falls back to a checked rename on file systems without hard links.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        // Between link and unlink both names lead to the same file, so an interruption here leaves
        // an extra name and loses no bytes.
        if (::unlink(from.c_str()) != 0) return errno;
        return 0;
    }
    const int code = errno;
    if (code == EEXIST) return EEXIST;
    // These codes mean that a hard link cannot be made here, which says nothing about whether a
    // rename would work. Other errors, such as a missing source, are returned at once.
    if (code != EPERM && code != ENOTSUP && code != EXDEV && code != EMLINK && code != EOPNOTSUPP)
        return code;
    struct stat info {};
    // lstat does not follow links, so even a dangling symbolic link counts as a taken name.
    if (::lstat(to.c_str(), &info) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string* error) {
    // A bare name such as settings.json has no parent path, and its folder is then the current
    // one.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    // Taken before the temporary is opened, because writers of one target share the same temporary
    // name and would truncate each other's data. The path is normalised so that saves/./a.json and
    // saves/a.json use one lock. It is held until the folder sync has finished.
    const TargetGuard guard(file.lexically_normal().string());

    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        if (error != nullptr) *error = SystemError("cannot create", temporary, errno);
        return false;
    }
    const auto abandon = [&](std::string_view what) {
        // Read first, since close and unlink below may change errno and the message would then
        // give the wrong cause.
        const int code = errno;
        ::close(descriptor);
        ::unlink(temporary.c_str());
        if (error != nullptr) *error = SystemError(what, temporary, code);
        return false;
    };
    // A temporary left by a crash keeps the mode it was made with: owner only, whatever it was.
    if (::fchmod(descriptor, 0600) != 0) return abandon("cannot restrict");
    if (!WriteAll(descriptor, contents)) return abandon("cannot write");
    // The data must reach the disk before the rename does; otherwise a power loss could leave the
    // new name pointing at missing or partial contents.
    if (::fsync(descriptor) != 0) return abandon("cannot sync");
    // A failed close is handled apart from abandon, which would close the same descriptor number a
    // second time.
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

namespace {

// What kind of thing a non-regular file is, for the log.
std::string_view KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// An open descriptor of a regular file within the cap, closed when this goes away; Fd() is -1 when
// the file was refused, with Missing() telling a plain absence from a refusal (in Reason()).
class CheckedFile {
public:
    CheckedFile(const std::filesystem::path& file, std::size_t maxBytes) {
        // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
        _fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (_fd < 0) {
            // ENOTDIR means that a part of the path above the name is not a folder, so the file
            // cannot exist and this counts as plain absence.
            _missing = errno == ENOENT || errno == ENOTDIR;
            _reason = std::strerror(errno);
            return;
        }
        struct stat info {};
        // The checks look at the open descriptor, not the path, so they describe the very file
        // that will be read even if the path is replaced meanwhile.
        if (::fstat(_fd, &info) != 0) {
            Refuse(std::strerror(errno));
        } else if (!S_ISREG(info.st_mode)) {
            Refuse(std::string(KindOf(info.st_mode)) + ", not a regular file");
        } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
            Refuse(std::to_string(info.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed");
        } else {
            _size = static_cast<std::size_t>(info.st_size);
        }
    }
    ~CheckedFile() {
        if (_fd >= 0) ::close(_fd);
    }
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

    int Fd() const { return _fd; }
    bool Missing() const { return _missing; }
    const std::string& Reason() const { return _reason; }
    std::size_t Size() const { return _size; }

private:
    // Closes the descriptor and sets it to -1, which is how callers see a refusal and what keeps
    // the destructor from closing it twice.
    void Refuse(std::string reason) {
        _reason = std::move(reason);
        ::close(_fd);
        _fd = -1;
    }

    int _fd = -1;
    bool _missing = false;
    std::string _reason;
    std::size_t _size = 0;
};

void LogRefusal(const std::filesystem::path& file, const CheckedFile& checked) {
    // Absence is left unlogged, so callers may probe for files that need not exist.
    if (!checked.Missing()) Log::Error("Refused to read '" + file.string() + "': " + checked.Reason());
}

}  // namespace

std::optional<std::string> ReadFileText(const std::filesystem::path& file, std::size_t maxBytes) {
    const CheckedFile checked(file, maxBytes);
    if (checked.Fd() < 0) {
        LogRefusal(file, checked);
        return std::nullopt;
    }
    std::string text;
    // The size is only a hint to avoid regrowing the string; the loop below reads until the end of
    // the file, whatever the size was at opening.
    text.reserve(checked.Size());
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(checked.Fd(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            Log::Error("Could not read '" + file.string() + "': " + std::strerror(errno));
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        // A file of exactly maxBytes is accepted. As the check follows each read, the text exceeds
        // the cap by at most one buffer, 65536 bytes, before it is refused.
        if (text.size() > maxBytes) {  // grew while being read
            Log::Error("Refused to read '" + file.string() + "': more than the " + std::to_string(maxBytes) +
                       " bytes allowed");
            return std::nullopt;
        }
    }
    return text;
}

bool IsReadableRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string* error) {
    const CheckedFile checked(file, maxBytes);
    if (checked.Fd() >= 0) return true;
    LogRefusal(file, checked);
    // The reason is also given for a missing file, which LogRefusal passes over in silence.
    if (error != nullptr) *error = checked.Reason();
    return false;
}

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view reason) {
    // The time is taken once, so all attempts share one stem and differ only in the number: first
    // stem.bad, then stem-1.bad, stem-2.bad and so on up to 9999.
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
        // Only a taken name is worth another try; any other error would meet the next name as
        // well. If all the names are taken, the loop ends with EEXIST and that is what gets
        // logged.
        if (code != EEXIST) break;
    }
    Log::Error(SystemError("Could not move aside (" + std::string(reason) + ")", file, code));
    return {};
}

}  // namespace platform
