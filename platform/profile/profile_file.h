// Profile files on disk: finding them, reading them, and replacing them so
// that no write is ever half done or lost to a concurrent writer.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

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

// The read-modify-write of one profile call. Holds an exclusive lock on
// "<name>.lock" beside the file, reads the file (a missing one as empty
// text; through a link, the file it names), and hands the text to edit,
// which returns the new text or nullopt for no change. A changed text goes
// to a temporary file in the same folder, is flushed to disk and renamed
// over the old file, keeping its permissions (a new file is made 0666 less
// the umask); a missing Windows directory is created. On failure the file
// stays as it was.
WriteResult UpdateProfileFile(
    const ProfileLocation& location,
    const std::function<std::optional<std::string>(const std::string&)>& edit);

// Replaces the file at the name with text, made 0600 from its first byte, under
// the same lock. Whatever stands at the name is replaced as a name, unread: a
// link goes and what it names stays untouched. Only a folder, or a regular file
// without write permission, stays and fails the call.
WriteResult ReplacePrivateFile(const ProfileLocation& location, const std::string& text);

}  // namespace plat::profile
