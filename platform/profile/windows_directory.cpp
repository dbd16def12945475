#include "profile/windows_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace plat::profile {
namespace {

const char* NonEmptyVariable(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && *value != '\0') ? value : nullptr;
}

std::filesystem::path HomeDirectory() {
    if (const char* home = NonEmptyVariable("HOME")) {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && *found->pw_dir != '\0') {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

std::filesystem::path WindowsDirectory() {
    if (const char* dir = NonEmptyVariable("SAVER_WINDIR")) {
        return dir;
    }
    // A relative XDG_CONFIG_HOME is to be ignored.
    if (const char* config = NonEmptyVariable("XDG_CONFIG_HOME");
        config != nullptr && *config == '/') {
        return std::filesystem::path(config) / "savers";
    }
    const std::filesystem::path home = HomeDirectory();
    if (home.empty()) {
        return {};
    }
    return home / ".config" / "savers";
}

}  // namespace plat::profile
