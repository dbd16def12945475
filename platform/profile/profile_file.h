// Profile files on disk: finding them, reading them, and replacing them so
// that no write is ever half done or lost to a concurrent writer.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace plat::profile {

// Files larger than this are refused rather than read into memory.
inline constexpr std::size_t kMaxProfileBytes = 64u << 20;

struct ProfileLocation {
    std::filesystem::path path;
    bool inWindowsDirectory = false;  // that folder is created when missing
};

// A bare file name lies in the Windows directory; a name with a folder part
// ('/' or '\') is a host path, with '\' read as '/'. Nullopt for a null or
// empty name.
std::optional<ProfileLocation> ResolveProfilePath(const char* fileName);

// How a file is reached.
enum class FileAccess {
    // Through a link at its name, to the file the link names (a settings file kept
    // elsewhere and linked stays where it is).
    kShared,
    // The name itself, never through a link: only a regular file that the user owns and
    // that no one else may write is read; a link at the name is refused unopened.
    kPrivate,
};

enum class FileState { kMissing, kRead, kUnreadable };
struct FileBytes {
    FileState state = FileState::kMissing;
    std::string text;
    int systemError = 0;  // kUnreadable: the errno of the call that failed, if one did
};

// Reads a regular file. A missing file (or, shared, a dangling link) is
// kMissing; a folder, a device, an unreadable or oversized file, and a
// private file that is a link or not the user's own, is kUnreadable and
// nothing of it is read.
FileBytes ReadProfileFile(const std::filesystem::path& path,
                          FileAccess access = FileAccess::kShared);

// Why a write left the file as it was.
enum class WriteError {
    kNone,
    kReadOnly,       // the file's permissions allow no writing
    kNotAFile,       // a folder, a device or a dangling link stands at the name
    kTooLarge,       // the file, or the text written, exceeds kMaxProfileBytes
    kSystemRefused,  // a call of the system failed: systemError holds its errno
};
struct WriteResult {
    WriteError error = WriteError::kNone;
    int systemError = 0;
    explicit operator bool() const { return error == WriteError::kNone; }
};

// A file descriptor, closed when it goes.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            Close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }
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

// A profile file held for editing: its lock taken (an exclusive lock on
// "<name>.lock" beside it) and its text read (a missing file as empty text;
// through a link, the file it names), until the object goes. Opened() says
// why it could not be held; then nothing is written.
class HeldProfile {
  public:
    explicit HeldProfile(const ProfileLocation& location);

    const WriteResult& Opened() const { return opened_; }
    const std::string& Text() const { return text_; }
    // The text that Commit writes.
    void SetText(std::string text);
    // Writes the text once it was set: to a temporary file in the same folder,
    // flushed to disk and renamed over the old file, keeping its permissions
    // (a new file is made 0666 less the umask). On failure the file stays as
    // it was.
    WriteResult Commit();

  private:
    WriteResult opened_;
    FileDescriptor lock_{-1};
    std::filesystem::path target_;
    std::optional<unsigned> keepMode_;
    std::string text_;
    bool changed_ = false;
};

// The read-modify-write of one profile call: holds the file, hands its text
// to edit, which returns the new text or nullopt for no change, and commits
// a changed text. A missing Windows directory is created.
WriteResult UpdateProfileFile(
    const ProfileLocation& location,
    const std::function<std::optional<std::string>(const std::string&)>& edit);

// Replaces the file at the name with text, made 0600 from its first byte, under
// the same lock. Whatever stands at the name is replaced as a name, unread: a
// link goes and what it names stays untouched. Only a folder, or a regular file
// without write permission, stays and fails the call.
WriteResult ReplacePrivateFile(const ProfileLocation& location, const std::string& text);

}  // namespace plat::profile
