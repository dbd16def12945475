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

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closes now and reports whether the close succeeded.
    bool Close() {
        const int fd = std::exchange(fd_, -1);
        return fd >= 0 && ::close(fd) == 0;
    }

  private:
    int fd_;
};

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

// The file that a write replaces: the path itself, or the regular file that
// a link at the path names (so that the link stays). Nullopt for a dangling
// link and for anything that is not a regular file.
std::optional<std::filesystem::path> ReplaceTarget(const std::filesystem::path& path,
                                                   bool& exists) {
    struct stat st {};
    exists = false;
    if (::lstat(path.c_str(), &st) != 0) {
        return errno == ENOENT ? std::optional(path) : std::nullopt;
    }
    if (S_ISLNK(st.st_mode)) {
        std::error_code error;
        std::filesystem::path target = std::filesystem::canonical(path, error);
        if (error || ::stat(target.c_str(), &st) != 0) {
            return std::nullopt;
        }
        exists = S_ISREG(st.st_mode);
        return exists ? std::optional(target) : std::nullopt;
    }
    exists = S_ISREG(st.st_mode);
    return exists ? std::optional(path) : std::nullopt;
}

constexpr mode_t kSharedMode = 0666;
constexpr mode_t kOwnerOnlyMode = 0600;

// setMode: the permissions the new file gets, else those of a new file less the umask.
bool ReplaceAtomically(const std::filesystem::path& target, const std::string& text,
                       std::optional<mode_t> setMode) {
    const std::filesystem::path dir = target.parent_path();
    const std::filesystem::path temp = dir / ("." + target.filename().string() + ".tmp");
    // The lock makes us the only writer; a leftover from a crash goes first.
    ::unlink(temp.c_str());
    FileDescriptor fd(OpenRetrying(temp.c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                   setMode.value_or(kSharedMode)));
    if (!fd.Valid()) {
        return false;
    }
    const bool written = (!setMode || ::fchmod(fd.Get(), *setMode) == 0) &&
                         WriteAll(fd.Get(), text) && ::fsync(fd.Get()) == 0 && fd.Close() &&
                         ::rename(temp.c_str(), target.c_str()) == 0;
    if (!written) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(dir);
    return true;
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

FileBytes ReadProfileFile(const std::filesystem::path& path) {
    // Non-blocking, so that a pipe or device in the file's place cannot hang us.
    FileDescriptor fd(OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.Valid()) {
        return {errno == ENOENT ? FileState::kMissing : FileState::kUnreadable, {}};
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::size_t>(st.st_size) > kMaxProfileBytes) {
        return {FileState::kUnreadable, {}};
    }
    FileBytes bytes{FileState::kRead,
                    {},
                    static_cast<unsigned>(st.st_mode & 07777),
                    static_cast<unsigned>(st.st_uid)};
    bytes.text.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 || bytes.text.size() + static_cast<std::size_t>(n) > kMaxProfileBytes) {
            return {FileState::kUnreadable, {}};
        }
        if (n == 0) {
            return bytes;
        }
        bytes.text.append(chunk, static_cast<std::size_t>(n));
    }
}

bool UpdateProfileFile(const ProfileLocation& location,
                       const std::function<std::optional<std::string>(const std::string&)>& edit,
                       FileAccess access) {
    const bool ownerOnly = access == FileAccess::kOwnerOnly;
    const std::filesystem::path& path = location.path;
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) {
        dir = ".";
    }
    if (location.inWindowsDirectory) {
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        if (error) {
            return false;
        }
    }
    // A lock of its own: a lock on the file itself would go with the
    // replaced file.
    const std::filesystem::path lockPath = dir / (path.filename().string() + ".lock");
    FileDescriptor lock(OpenRetrying(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                                     ownerOnly ? kOwnerOnlyMode : kSharedMode));
    if (!lock.Valid() || !LockExclusive(lock.Get())) {
        return false;
    }
    bool exists = false;
    const std::optional<std::filesystem::path> target = ReplaceTarget(path, exists);
    if (!target) {
        return false;
    }
    std::optional<mode_t> setMode;
    if (ownerOnly) {
        setMode = kOwnerOnlyMode;
    }
    std::string old;
    if (exists) {
        struct stat st {};
        FileBytes bytes = ReadProfileFile(*target);
        if (bytes.state != FileState::kRead || ::stat(target->c_str(), &st) != 0) {
            return false;
        }
        // A read-only file stays as it is, as on Windows; the rename would
        // otherwise replace it, and root passes every access test.
        if ((st.st_mode & 0222) == 0 || ::access(target->c_str(), W_OK) != 0) {
            return false;
        }
        if (!ownerOnly) {
            setMode = st.st_mode & 07777;
        }
        old = std::move(bytes.text);
    }
    const std::optional<std::string> text = edit(old);
    if (!text) {
        return true;
    }
    if (text->size() > kMaxProfileBytes) {
        return false;
    }
    return ReplaceAtomically(*target, *text, setMode);
}

}  // namespace plat::profile
