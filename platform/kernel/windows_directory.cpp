/*
 * Works out one folder path from the environment, falling back step by step to the account entry
 * and at last the root, and hands it out as a string or through the Windows call. Nothing is
 * cached, so a changed variable shows in the next call, and the folder is neither created nor
 * checked for existence.
 */
#include "kernel/windows_directory.h"

#include <cstring>
#include <pwd.h>
#include <unistd.h>
#include <vector>

#include "environment/environment.h"
#include "w32/kernel.h"

namespace plat::kernel {
namespace {

// An empty variable counts as unset, so the search goes on to the next source.
bool IsSet(const char* value) {
    return value != nullptr && *value != '\0';
}

// Stops at one character so that the root survives: "/a//" becomes "/a", while "/" stays "/".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// $HOME, else the home folder of the user's account entry, else the root.
std::string HomeDirectory() {
    if (const char* home = environment::Value(environment::Variable::Home); IsSet(home)) {
        return home;
    }
    // getpwuid_r puts the strings of the entry in this buffer, so pw_dir is valid only while it
    // lives; the return below copies it into a string first.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A result of 0 with found still null means that the user has no entry, hence both tests.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && IsSet(found->pw_dir)) {
        return found->pw_dir;
    }
    return "/";
}

}  // namespace

std::string WindowsDirectory() {
    if (const char* dir = environment::Value(environment::Variable::WinDir); IsSet(dir)) {
        return WithoutTrailingSlash(dir);
    }
    // A relative XDG_CONFIG_HOME is to be ignored.
    if (const char* config = environment::Value(environment::Variable::ConfigHome);
        IsSet(config) && config[0] == '/') {
        return WithoutTrailingSlash(config) + "/savers";
    }
    std::string home = WithoutTrailingSlash(HomeDirectory());
    // A root home is dropped to avoid a double slash, giving "/.config/savers".
    return (home == "/" ? "" : home) + "/.config/savers";
}

}  // namespace plat::kernel

UINT WINAPI GetWindowsDirectoryA(LPSTR buffer, UINT size) {
    std::string dir = plat::kernel::WindowsDirectory();
    auto needed = static_cast<UINT>(dir.size());
    // The size counts the terminating zero: a path of 10 characters needs 11, so a size of 10
    // copies nothing and returns 11, while success returns 10. A result below size therefore means
    // that the path was copied.
    if (buffer == nullptr || size <= needed) {
        return needed + 1;  // the size needed, with the terminating zero
    }
    std::memcpy(buffer, dir.c_str(), dir.size() + 1);
    return needed;
}
