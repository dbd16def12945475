// The screen saver's password as the file "scrsave.pwd" of the Windows directory keeps it:
// one line, a salted yescrypt hash of the password (never the password itself), in a file
// that only its owner can read and write. A missing file means that no password is set.
#pragma once

#include <cstddef>
#include <string>

namespace plat::password {

inline constexpr const char* kPasswordFileName = "scrsave.pwd";
// The most characters a password edit takes; in a double-byte code page each may be two
// bytes, and a typed password is read into a buffer of kTypedBytes.
inline constexpr int kMaxPasswordChars = 127;
inline constexpr std::size_t kTypedBytes = 2 * kMaxPasswordChars + 1;

enum class StoredState {
    kNone,     // no file: no password is set
    kSet,      // a well-formed hash
    kDamaged,  // a file that cannot be read or trusted: no entry can match it
};

struct StoredPassword {
    StoredState state = StoredState::kNone;
    std::string hash;  // kSet only
};

// The file is damaged when it cannot be read, is not one line holding a yescrypt hash that
// libxcrypt takes as sound, or is not its user's own regular file (a link, another owner,
// or others may write it); nothing of a file that is not the user's own is read.
StoredPassword ReadStoredPassword();

// Whether typed is the password: with none set only the empty entry is; a damaged file
// takes nothing.
bool Matches(const StoredPassword& stored, const char* typed);

// Stores a new hash of typed with a fresh salt, replacing the file atomically and leaving
// it 0600; a link in its place is replaced, never what it names. False when the hash
// cannot be made or the file cannot be written.
bool StorePassword(const char* typed);

}  // namespace plat::password
