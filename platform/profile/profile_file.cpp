#include "profile/profile_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "kernel/windows_directory.h"

namespace plat::profile {
namespace {

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool LockExclusive(int fd) {
    int result;
    do {
        result = ::flock(fd, LOCK_EX);
    } while (result < 0 && errno == EINTR);
    return result == 0;
}

void SyncDirectory(const std::filesystem::path& dir) {
    FileDescriptor fd(OpenRetrying(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid()) {
        ::fsync(fd.Get());
    }
}

WriteResult Refused(WriteError error) {
    return WriteResult{error, 0};
}

WriteResult SystemRefused(int error) {
    return WriteResult{WriteError::kSystemRefused, error};
}

// The file that a shared write replaces: the path itself, or the regular file
// that a link at the path names (so that the link stays). exists says whether
// it is there already.
WriteResult ReplaceTarget(const std::filesystem::path& path, std::filesystem::path& target,
                          bool& exists) {
    struct stat st {};
    exists = false;
    target = path;
    if (::lstat(path.c_str(), &st) != 0) {
        return errno == ENOENT ? WriteResult{} : SystemRefused(errno);
    }
    if (S_ISLNK(st.st_mode)) {
        std::error_code error;
        target = std::filesystem::canonical(path, error);
        if (error || ::stat(target.c_str(), &st) != 0) {
            return Refused(WriteError::kNotAFile);
        }
    }
    if (!S_ISREG(st.st_mode)) {
        return Refused(WriteError::kNotAFile);
    }
    exists = true;
    return {};
}

// A read-only file stays as it is, as on Windows; the rename would otherwise
// replace it, and root passes every access test.
WriteResult CheckWritable(const std::filesystem::path& path, const struct stat& st) {
    if ((st.st_mode & 0222) == 0) {
        return Refused(WriteError::kReadOnly);
    }
    if (::access(path.c_str(), W_OK) != 0) {
        return errno == EACCES || errno == EROFS ? Refused(WriteError::kReadOnly)
                                                 : SystemRefused(errno);
    }
    return {};
}

constexpr mode_t kSharedMode = 0666;
constexpr mode_t kPrivateMode = 0600;

// setMode: the permissions the new file gets, else those of a new file less the umask.
WriteResult ReplaceAtomically(const std::filesystem::path& target, const std::string& text,
                              std::optional<mode_t> setMode) {
    if (text.size() > kMaxProfileBytes) {
        return Refused(WriteError::kTooLarge);
    }
    const std::filesystem::path dir = target.parent_path();
    const std::filesystem::path temp = dir / ("." + target.filename().string() + ".tmp");
    // The lock makes us the only writer; a leftover from a crash goes first.
    ::unlink(temp.c_str());
    FileDescriptor fd(OpenRetrying(temp.c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                   setMode.value_or(kSharedMode)));
    if (!fd.Valid()) {
        return SystemRefused(errno);
    }
    const bool written = (!setMode || ::fchmod(fd.Get(), *setMode) == 0) &&
                         WriteAll(fd.Get(), text) && ::fsync(fd.Get()) == 0 && fd.Close() &&
                         ::rename(temp.c_str(), target.c_str()) == 0;
    if (!written) {
        const int error = errno;
        ::unlink(temp.c_str());
        return SystemRefused(error);
    }
    SyncDirectory(dir);
    return {};
}

// The folder of a file that is about to be written, made when it is the
// Windows directory and missing.
WriteResult PrepareFolder(const ProfileLocation& location, std::filesystem::path& dir) {
    dir = location.path.parent_path();
    if (dir.empty()) {
        dir = ".";
    }
    if (location.inWindowsDirectory) {
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        if (error) {
            return SystemRefused(error.value());
        }
    }
    return {};
}

// A lock of its own: a lock on the file itself would go with the replaced
// file. Invalid when it cannot be taken (errno says why).
FileDescriptor TakeLock(const std::filesystem::path& dir, const std::filesystem::path& path,
                        mode_t mode) {
    const std::filesystem::path lockPath = dir / (path.filename().string() + ".lock");
    FileDescriptor lock(
        OpenRetrying(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, mode));
    if (lock.Valid() && !LockExclusive(lock.Get())) {
        return FileDescriptor(-1);
    }
    return lock;
}

}  // namespace

std::optional<ProfileLocation> ResolveProfilePath(const char* fileName) {
    if (fileName == nullptr || *fileName == '\0') {
        return std::nullopt;
    }
    std::string name(fileName);
    if (name.find_first_of("/\\") == std::string::npos) {
        return ProfileLocation{std::filesystem::path(plat::kernel::WindowsDirectory()) / name,
                               true};
    }
    for (char& c : name) {
        if (c == '\\') {
            c = '/';
        }
    }
    return ProfileLocation{name, false};
}

FileBytes ReadProfileFile(const std::filesystem::path& path, FileAccess access) {
    const bool isPrivate = access == FileAccess::kPrivate;
    // Non-blocking, so that a pipe or device in the file's place cannot hang us.
    FileDescriptor fd(OpenRetrying(
        path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (isPrivate ? O_NOFOLLOW : 0)));
    if (!fd.Valid()) {
        return {errno == ENOENT ? FileState::kMissing : FileState::kUnreadable, {}, errno};
    }
    // What was opened, not a second look at the name, decides.
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::size_t>(st.st_size) > kMaxProfileBytes ||
        (isPrivate && (st.st_uid != ::geteuid() || (st.st_mode & 022) != 0))) {
        return {FileState::kUnreadable, {}};
    }
    FileBytes bytes{FileState::kRead, {}};
    bytes.text.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return {FileState::kUnreadable, {}, errno};
        }
        if (bytes.text.size() + static_cast<std::size_t>(n) > kMaxProfileBytes) {
            return {FileState::kUnreadable, {}};
        }
        if (n == 0) {
            return bytes;
        }
        bytes.text.append(chunk, static_cast<std::size_t>(n));
    }
}

HeldProfile::HeldProfile(const ProfileLocation& location) {
    std::filesystem::path dir;
    if (opened_ = PrepareFolder(location, dir); !opened_) {
        return;
    }
    lock_ = TakeLock(dir, location.path, kSharedMode);
    if (!lock_.Valid()) {
        opened_ = SystemRefused(errno);
        return;
    }
    bool exists = false;
    if (opened_ = ReplaceTarget(location.path, target_, exists); !opened_ || !exists) {
        return;
    }
    struct stat st {};
    if (::stat(target_.c_str(), &st) != 0) {
        opened_ = SystemRefused(errno);
        return;
    }
    if (opened_ = CheckWritable(target_, st); !opened_) {
        return;
    }
    if (static_cast<std::size_t>(st.st_size) > kMaxProfileBytes) {
        opened_ = Refused(WriteError::kTooLarge);
        return;
    }
    FileBytes bytes = ReadProfileFile(target_);
    if (bytes.state != FileState::kRead) {
        opened_ = bytes.systemError != 0 ? SystemRefused(bytes.systemError)
                                         : Refused(WriteError::kTooLarge);
        return;
    }
    keepMode_ = st.st_mode & 07777;
    text_ = std::move(bytes.text);
}

void HeldProfile::SetText(std::string text) {
    text_ = std::move(text);
    changed_ = true;
}

WriteResult HeldProfile::Commit() {
    if (!opened_) {
        return opened_;
    }
    if (!changed_) {
        return {};
    }
    changed_ = false;
    return ReplaceAtomically(target_, text_,
                             keepMode_ ? std::optional<mode_t>(*keepMode_) : std::nullopt);
}

WriteResult UpdateProfileFile(
    const ProfileLocation& location,
    const std::function<std::optional<std::string>(const std::string&)>& edit) {
    HeldProfile held(location);
    if (!held.Opened()) {
        return held.Opened();
    }
    std::optional<std::string> text = edit(held.Text());
    if (!text) {
        return {};
    }
    held.SetText(std::move(*text));
    return held.Commit();
}

WriteResult ReplacePrivateFile(const ProfileLocation& location, const std::string& text) {
    std::filesystem::path dir;
    if (WriteResult prepared = PrepareFolder(location, dir); !prepared) {
        return prepared;
    }
    FileDescriptor lock = TakeLock(dir, location.path, kPrivateMode);
    if (!lock.Valid()) {
        return SystemRefused(errno);
    }
    struct stat st {};
    if (::lstat(location.path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            return Refused(WriteError::kNotAFile);
        }
        if (S_ISREG(st.st_mode)) {
            if (WriteResult writable = CheckWritable(location.path, st); !writable) {
                return writable;
            }
        }
    } else if (errno != ENOENT) {
        return SystemRefused(errno);
    }
    return ReplaceAtomically(location.path, text, kPrivateMode);
}

}  // namespace plat::profile
