#include "core/windows_directory.h"

#include <cstdlib>
#include <cstring>

#include "w32/kernel.h"

namespace plat::core {
namespace {

bool IsSet(const char* value) {
    return value != nullptr && *value != '\0';
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

}  // namespace

std::string WindowsDirectory() {
    if (const char* dir = std::getenv("SAVER_WINDIR"); IsSet(dir)) {
        return WithoutTrailingSlash(dir);
    }
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); IsSet(config)) {
        return WithoutTrailingSlash(std::string(config) + "/savers");
    }
    const char* home = std::getenv("HOME");
    return WithoutTrailingSlash(std::string(IsSet(home) ? home : ".") + "/.config/savers");
}

}  // namespace plat::core

UINT WINAPI GetWindowsDirectoryA(LPSTR buffer, UINT size) {
    std::string dir = plat::core::WindowsDirectory();
    auto needed = static_cast<UINT>(dir.size());
    if (buffer == nullptr || size <= needed) {
        return needed + 1;  // the size needed, with the terminating zero
    }
    std::memcpy(buffer, dir.c_str(), dir.size() + 1);
    return needed;
}
