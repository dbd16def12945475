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

enum class FileState { kMissing, kRead, kUnreadable };
struct FileBytes {
    FileState state = FileState::kMissing;
    std::string text;
    // Of the file read (kRead only): its permission bits and its owner.
    unsigned mode = 0;
    unsigned owner = 0;
};

// Reads a regular file. A missing file or a dangling link is kMissing; a
// folder, a device, an unreadable or oversized file is kUnreadable.
FileBytes ReadProfileFile(const std::filesystem::path& path);

// Who may read a file that UpdateProfileFile writes.
enum class FileAccess {
    kShared,     // a new file is made 0666 less the umask; a replaced one keeps its permissions
    kOwnerOnly,  // the file is made and kept 0600, whatever it had before, from its first byte
};

// The read-modify-write of one profile call. Holds an exclusive lock on
// "<name>.lock" beside the file, reads the file (a missing one as empty
// text), and hands the text to edit, which returns the new text or nullopt
// for no change. A changed text goes to a temporary file in the same folder,
// is flushed to disk and renamed over the old file, with the permissions that
// access says; a missing Windows directory is created. Returns false when
// anything fails (a read-only file and a text beyond kMaxProfileBytes too),
// and the file then stays as it was.
bool UpdateProfileFile(const ProfileLocation& location,
                       const std::function<std::optional<std::string>(const std::string&)>& edit,
                       FileAccess access = FileAccess::kShared);

}  // namespace plat::profile
