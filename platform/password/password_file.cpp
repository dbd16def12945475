#include "password/password_file.h"

#include <crypt.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "kernel/wipe.h"
#include "profile/profile_file.h"

namespace plat::password {
namespace {

constexpr const char* kYescryptPrefix = "$y$";
constexpr std::size_t kMaxHashBytes = 256;
// The 256-bit hash at the end of the line, in crypt's base-64.
constexpr std::size_t kHashChars = 43;

// libxcrypt's work area, which holds a copy of the password while it hashes: wiped before
// it is freed.
class CryptWork {
  public:
    CryptWork() : data_(std::make_unique<crypt_data>()) {}
    CryptWork(const CryptWork&) = delete;
    CryptWork& operator=(const CryptWork&) = delete;
    ~CryptWork() { kernel::WipeMemory(data_.get(), sizeof *data_); }

    // The hash of phrase with the setting's method, salt and cost; nullopt on failure.
    std::optional<std::string> Hash(const char* phrase, const char* setting) {
        const char* out = crypt_rn(phrase, setting, data_.get(), static_cast<int>(sizeof *data_));
        if (out == nullptr || out[0] == '*') {
            return std::nullopt;
        }
        return std::string(out);
    }

  private:
    std::unique_ptr<crypt_data> data_;
};

bool IsHashCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '/' || c == '$';
}

// "$y$params$salt$hash", each part present, a hash of its full length, and a setting that
// libxcrypt takes as sound.
bool IsSoundHash(const std::string& hash) {
    if (hash.size() > kMaxHashBytes || hash.rfind(kYescryptPrefix, 0) != 0 ||
        !std::all_of(hash.begin(), hash.end(), IsHashCharacter) ||
        std::count(hash.begin(), hash.end(), '$') != 4 || hash.find("$$") != std::string::npos ||
        hash.size() - hash.rfind('$') - 1 != kHashChars) {
        return false;
    }
    return crypt_checksalt(hash.c_str()) == CRYPT_SALT_OK;
}

// Compares every byte whatever the first difference, so that the time taken says nothing.
bool SameBytes(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

std::optional<profile::ProfileLocation> FileLocation() {
    return profile::ResolveProfilePath(kPasswordFileName);
}

}  // namespace

StoredPassword ReadStoredPassword() {
    const std::optional<profile::ProfileLocation> location = FileLocation();
    if (!location) {
        return {StoredState::kDamaged, {}};
    }
    profile::FileBytes bytes =
        profile::ReadProfileFile(location->path, profile::FileAccess::kPrivate);
    if (bytes.state == profile::FileState::kMissing) {
        return {};
    }
    std::string& text = bytes.text;
    if (bytes.state != profile::FileState::kRead || text.empty() || text.back() != '\n') {
        return {StoredState::kDamaged, {}};
    }
    text.pop_back();
    if (!IsSoundHash(text)) {
        return {StoredState::kDamaged, {}};
    }
    return {StoredState::kSet, std::move(text)};
}

bool Matches(const StoredPassword& stored, const char* typed) {
    switch (stored.state) {
        case StoredState::kNone:
            return typed != nullptr && typed[0] == '\0';
        case StoredState::kSet: {
            if (typed == nullptr) {
                return false;
            }
            CryptWork work;
            const std::optional<std::string> hash = work.Hash(typed, stored.hash.c_str());
            return hash && SameBytes(*hash, stored.hash);
        }
        case StoredState::kDamaged:
            return false;
    }
    return false;
}

bool StorePassword(const char* typed) {
    const std::optional<profile::ProfileLocation> location = FileLocation();
    if (typed == nullptr || !location) {
        return false;
    }
    char setting[CRYPT_GENSALT_OUTPUT_SIZE] = {};
    // No random bytes given: libxcrypt takes them from the system's source. Cost 0 is
    // yescrypt's default.
    if (crypt_gensalt_rn(kYescryptPrefix, 0, nullptr, 0, setting, sizeof setting) == nullptr) {
        return false;
    }
    CryptWork work;
    const std::optional<std::string> hash = work.Hash(typed, setting);
    if (!hash || !IsSoundHash(*hash)) {
        return false;
    }
    return static_cast<bool>(profile::ReplacePrivateFile(*location, *hash + "\n"));
}

}  // namespace plat::password
