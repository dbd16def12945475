// RegOpenKeyA, RegQueryValueExA, RegCloseKey over registry.reg in the Windows directory.
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "kernel/windows_directory.h"
#include "registry/area.h"
#include "registry/reg_file.h"
#include "w32/registry.h"

namespace plat::registry {
namespace {

// Handles of opened keys, below the predefined ones.
constexpr std::uint32_t kFirstKeyHandle = 0x100;

struct OpenKey {
    std::string path;  // lower case, without a trailing backslash
    Hive hive;         // the file as it was when the key was opened
};

struct Keys {
    std::map<std::uint32_t, OpenKey> open;
    std::uint32_t next = kFirstKeyHandle;
};

Keys& State() {
    static Keys keys;
    return keys;
}

}  // namespace

void ResetArea() {
    State() = Keys{};
}

namespace {

std::uint32_t HandleValue(HKEY key) {
    auto bits = reinterpret_cast<std::uintptr_t>(key);
    return bits > 0xFFFFFFFFu ? 0 : static_cast<std::uint32_t>(bits);
}

const char* PredefinedName(HKEY key) {
    switch (HandleValue(key)) {
        case 0x80000000u:
            return "hkey_classes_root";
        case 0x80000001u:
            return "hkey_current_user";
        case 0x80000002u:
            return "hkey_local_machine";
        case 0x80000003u:
            return "hkey_users";
        default:
            return nullptr;
    }
}

Hive ReadHive() {
    std::ifstream in(kernel::WindowsDirectory() + "/registry.reg", std::ios::binary);
    if (!in) {
        return Hive{};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseRegFile(text.str());
}

std::string JoinPath(const std::string& base, std::string_view sub) {
    std::string lowered = LowerAscii(sub);
    while (!lowered.empty() && lowered.front() == '\\') {
        lowered.erase(0, 1);
    }
    while (!lowered.empty() && lowered.back() == '\\') {
        lowered.pop_back();
    }
    return lowered.empty() ? base : base + "\\" + lowered;
}

}  // namespace
}  // namespace plat::registry

using namespace plat::registry;

LONG WINAPI RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    *result = nullptr;
    Keys& keys = State();
    std::string base;
    if (const char* predefined = PredefinedName(key)) {
        base = predefined;
    } else if (auto it = keys.open.find(HandleValue(key)); it != keys.open.end()) {
        base = it->second.path;
    } else {
        return ERROR_INVALID_HANDLE;
    }
    std::string path = JoinPath(base, subKey != nullptr ? subKey : "");
    if (path == base && PredefinedName(key) != nullptr) {
        *result = key;  // no subkey: the predefined key itself
        return ERROR_SUCCESS;
    }
    Hive hive = ReadHive();
    if (hive.keys.count(path) == 0) {
        return ERROR_FILE_NOT_FOUND;
    }
    std::uint32_t handle = keys.next++;
    keys.open.emplace(handle, OpenKey{path, std::move(hive)});
    *result = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(handle));
    return ERROR_SUCCESS;
}

LONG WINAPI RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type,
                             LPBYTE data, LPDWORD dataSize) {
    if (reserved != nullptr || (data != nullptr && dataSize == nullptr)) {
        return ERROR_INVALID_PARAMETER;
    }
    Keys& keys = State();
    auto it = keys.open.find(HandleValue(key));
    if (it == keys.open.end()) {
        return PredefinedName(key) != nullptr ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_HANDLE;
    }
    const auto& values = it->second.hive.keys[it->second.path];
    auto found = values.find(LowerAscii(valueName != nullptr ? valueName : ""));
    if (found == values.end()) {
        return ERROR_FILE_NOT_FOUND;
    }
    const Value& v = found->second;
    if (type != nullptr) {
        *type = v.type;
    }
    auto size = static_cast<DWORD>(v.data.size());
    if (data != nullptr) {
        if (*dataSize < size) {
            *dataSize = size;
            return ERROR_MORE_DATA;
        }
        std::memcpy(data, v.data.data(), v.data.size());
    }
    if (dataSize != nullptr) {
        *dataSize = size;
    }
    return ERROR_SUCCESS;
}

LONG WINAPI RegCloseKey(HKEY key) {
    if (PredefinedName(key) != nullptr) {
        return ERROR_SUCCESS;
    }
    return State().open.erase(HandleValue(key)) != 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
