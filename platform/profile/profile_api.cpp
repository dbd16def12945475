// GetPrivateProfileIntA, GetPrivateProfileStringA and WritePrivateProfileStringA
// over the profile files of the layer, or over the copy that an open batch holds.
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "w32/kernel.h"
#include "w32/profile.h"
#include "profile/profile_batch.h"
#include "profile/profile_file.h"
#include "profile/profile_int.h"
#include "profile/profile_names.h"
#include "profile/profile_text.h"
#include "profile/write_failure.h"

namespace {

using plat::profile::FileState;
using plat::profile::ProfileText;

// The part of a name or value that a C string can carry.
std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// Copies text, cut to size - 1 bytes, and a terminating zero.
DWORD CopyString(std::string_view text, LPSTR buffer, DWORD size) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    const std::size_t length = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<DWORD>(length);
}

// Copies names, each with its zero, and a final zero. When they do not fit,
// the last one is cut and followed by two zeros, and the result is size - 2.
DWORD CopyList(const std::vector<std::string_view>& names, LPSTR buffer, DWORD size) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    std::string list;
    for (std::string_view name : names) {
        list.append(UpToNul(name)).push_back('\0');
    }
    if (list.size() + 1 <= size) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        return static_cast<DWORD>(list.size());
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

// Calls use with the profile that fileName names: the copy that an open batch holds, else
// the file as it is now, else (no readable file) null.
template <typename Use>
auto WithProfile(LPCSTR fileName, Use use) {
    const auto location = plat::profile::ResolveProfilePath(fileName);
    if (!location) {
        return use(static_cast<const ProfileText*>(nullptr));
    }
    if (const plat::profile::BatchedFile* batched = plat::profile::BatchHolding(location->path)) {
        return use(&batched->text);
    }
    plat::profile::FileBytes bytes = plat::profile::ReadProfileFile(location->path);
    if (bytes.state != FileState::kRead) {
        return use(static_cast<const ProfileText*>(nullptr));
    }
    const ProfileText profile(std::move(bytes.text), GetACP());
    return use(&profile);
}

// Applies one write call's change to profile; whether it changed the text.
bool ApplyWrite(ProfileText& profile, std::string_view section, LPCSTR key, LPCSTR value) {
    if (key == nullptr) {
        return profile.DeleteSection(section);
    }
    if (value == nullptr) {
        return profile.DeleteKey(section, key);
    }
    return profile.SetValue(section, key, value);
}

}  // namespace

UINT WINAPI GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault,
                                  LPCSTR lpFileName) {
    if (lpAppName == nullptr || lpKeyName == nullptr) {
        return static_cast<UINT>(nDefault);
    }
    return WithProfile(lpFileName, [&](const ProfileText* profile) {
        const std::optional<std::string_view> value =
            profile != nullptr ? profile->Value(lpAppName, lpKeyName) : std::nullopt;
        return value ? plat::profile::ProfileTextToInt(UpToNul(*value))
                     : static_cast<UINT>(nDefault);
    });
}

DWORD WINAPI GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                      LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
    return WithProfile(lpFileName, [&](const ProfileText* profile) -> DWORD {
        if (lpAppName == nullptr) {
            return CopyList(profile ? profile->SectionNames() : std::vector<std::string_view>{},
                            lpReturnedString, nSize);
        }
        if (lpKeyName == nullptr) {
            return CopyList(
                profile ? profile->KeyNames(lpAppName) : std::vector<std::string_view>{},
                lpReturnedString, nSize);
        }
        if (profile) {
            if (const std::optional<std::string_view> value =
                    profile->Value(lpAppName, lpKeyName)) {
                return CopyString(UpToNul(*value), lpReturnedString, nSize);
            }
        }
        // The default loses its trailing blanks.
        std::string_view fallback = lpDefault != nullptr ? lpDefault : "";
        while (!fallback.empty() && plat::profile::IsBlank(fallback.back())) {
            fallback.remove_suffix(1);
        }
        return CopyString(fallback, lpReturnedString, nSize);
    });
}

BOOL WINAPI WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                       LPCSTR lpFileName) {
    if (lpAppName == nullptr) {
        // With all three null Windows flushes its cache; every write here
        // already went to disk.
        return (lpKeyName == nullptr && lpString == nullptr) ? TRUE : FALSE;
    }
    const std::string_view section = lpAppName;
    const std::string_view key = lpKeyName != nullptr ? lpKeyName : "";
    const std::string_view value = lpString != nullptr ? lpString : "";
    if (!ProfileText::CanStore(section, key, value)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto location = plat::profile::ResolveProfilePath(lpFileName);
    if (!location) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (plat::profile::BatchedFile* batched = plat::profile::BatchHolding(location->path)) {
        batched->changed =
            ApplyWrite(batched->text, section, lpKeyName, lpString) || batched->changed;
        return TRUE;
    }
    const unsigned codePage = GetACP();
    const plat::profile::WriteResult written = plat::profile::UpdateProfileFile(
        *location, [&](const std::string& old) -> std::optional<std::string> {
            ProfileText profile(old, codePage);
            return ApplyWrite(profile, section, lpKeyName, lpString) ? std::optional(profile.Text())
                                                                     : std::nullopt;
        });
    if (!written) {
        plat::profile::ReportWriteFailure(location->path, written);
        return FALSE;
    }
    return TRUE;
}
