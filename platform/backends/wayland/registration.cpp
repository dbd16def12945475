#include "backends/wayland/registration.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "environment/environment.h"
#include "kernel/names.h"

namespace plat::wayland {
namespace {

constexpr const char* kLockSuffix = ".lock";
constexpr const char* kListSuffix = ".windows";
constexpr const char* kSaverLock = "/saver.lock";
// The holder writes its process id just after it took the lock: a reader waits this many
// milliseconds at most for it.
constexpr int kPidWaitSteps = 1000;

// The user's own folder of the registrations, made when missing; empty when the runtime
// folder is unset, or when the folder is not a directory of this user's that only they
// may enter.
std::string Folder(bool make) {
    const char* runtime = environment::Value(environment::Variable::RuntimeDir);
    if (runtime == nullptr || runtime[0] != '/') {
        return {};
    }
    std::string folder = std::string(runtime) + "/savers";
    if (make && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return {};
    }
    struct stat s {};
    if (lstat(folder.c_str(), &s) != 0 || !S_ISDIR(s.st_mode) || s.st_uid != getuid() ||
        (s.st_mode & 077) != 0) {
        return {};
    }
    return folder;
}

std::string PathOf(const std::string& folder, pid_t pid, const char* suffix) {
    return folder + "/" + std::to_string(pid) + suffix;
}

// A name on one line of the list: the separators and the escape itself as %XX.
std::string Escape(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '%' || c == '\t' || c == '\n') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Whether the lock file is held by a live process: nobody holds it when a shared lock can
// be had. An unreadable file counts as not held.
bool Held(const std::string& lockPath) {
    const int fd = open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

std::vector<WindowName> ReadList(const std::string& path) {
    std::vector<WindowName> windows;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            windows.emplace_back(Unescape(line.substr(0, tab)), Unescape(line.substr(tab + 1)));
        }
    }
    return windows;
}

bool Matches(const WindowName& window, const char* className, const char* title) {
    return (className == nullptr || kernel::NamesEqual(window.first, className)) &&
           (title == nullptr || kernel::NamesEqual(window.second, title));
}

}  // namespace

Registration::Registration() : folder_(Folder(true)) {
    if (folder_.empty()) {
        return;
    }
    const std::string path = PathOf(folder_, getpid(), kLockSuffix);
    lock_ = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock_ >= 0 && flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        close(lock_);
        lock_ = -1;
    }
}

Registration::~Registration() {
    if (saverLock_ >= 0) {
        close(saverLock_);
    }
    if (lock_ < 0) {
        return;
    }
    unlink(PathOf(folder_, getpid(), kListSuffix).c_str());
    unlink(PathOf(folder_, getpid(), kLockSuffix).c_str());
    close(lock_);
}

void Registration::Publish(const std::vector<WindowName>& windows) {
    if (lock_ < 0 || (publishedOnce_ && windows == published_)) {
        return;
    }
    const std::string path = PathOf(folder_, getpid(), kListSuffix);
    const std::string temporary = path + ".new";
    const int fd =
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    std::string text;
    for (const WindowName& w : windows) {
        text += Escape(w.first) + "\t" + Escape(w.second) + "\n";
    }
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    // The list is replaced whole, so a reader never sees half of it.
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return;
    }
    published_ = windows;
    publishedOnce_ = true;
}

pid_t Registration::FindOrClaimSaver(bool claim) {
    if (saverLock_ >= 0 || lock_ < 0) {
        return 0;  // this program holds it, or cannot publish at all
    }
    const std::string path = folder_ + kSaverLock;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return 0;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        if (!claim) {
            close(fd);
            return 0;
        }
        const std::string pid = std::to_string(getpid()) + "\n";
        if (ftruncate(fd, 0) == 0 &&
            pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size())) {
            saverLock_ = fd;
        } else {
            close(fd);
        }
        return 0;
    }
    // Until the holder has written its own, the file may still name the one before it,
    // which has ended: only a live program counts.
    pid_t holder = 0;
    for (int step = 0; holder <= 0 && step < kPidWaitSteps; ++step) {
        char text[32] = {};
        const ssize_t n = pread(fd, text, sizeof text - 1, 0);
        holder = n > 0 && text[n - 1] == '\n' ? static_cast<pid_t>(std::atol(text)) : 0;
        if (holder <= 0 || !Held(PathOf(folder_, holder, kLockSuffix))) {
            holder = 0;
            usleep(1000);
        }
    }
    close(fd);
    return holder > 0 && holder != getpid() ? holder : 0;
}

pid_t Registration::Find(const char* className, const char* title) {
    if (className != nullptr && kernel::NamesEqual(className, kSaverClass)) {
        const bool fullScreen = title == nullptr || kernel::NamesEqual(title, kFullScreenTitle);
        return fullScreen ? FindOrClaimSaver(title != nullptr) : 0;
    }
    const std::string folder = Folder(false);
    if (folder.empty()) {
        return 0;
    }
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return 0;
    }
    pid_t found = 0;
    const std::string lockSuffix = kLockSuffix;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() <= lockSuffix.size() ||
            name.compare(name.size() - lockSuffix.size(), lockSuffix.size(), lockSuffix) != 0) {
            continue;
        }
        char* end = nullptr;
        const long pid = std::strtol(name.c_str(), &end, 10);
        if (pid <= 0 || end != name.c_str() + name.size() - lockSuffix.size() || pid == getpid()) {
            continue;
        }
        const std::string lockPath = folder + "/" + name;
        const std::string listPath = PathOf(folder, static_cast<pid_t>(pid), kListSuffix);
        if (!Held(lockPath)) {
            // Left by a program that ended without removing it (a crash).
            unlink(listPath.c_str());
            unlink(lockPath.c_str());
            continue;
        }
        for (const WindowName& w : ReadList(listPath)) {
            if (found == 0 && Matches(w, className, title)) {
                found = static_cast<pid_t>(pid);
            }
        }
    }
    closedir(dir);
    return found;
}

bool Registration::IsLive(pid_t pid) {
    const std::string folder = Folder(false);
    return pid > 0 && !folder.empty() && Held(PathOf(folder, pid, kLockSuffix));
}

}  // namespace plat::wayland
