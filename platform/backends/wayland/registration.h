// The program's shown top-level windows, published for the user's other programs of the
// layer: Wayland lists no other client's windows, so FindWindowA finds another saver here.
// Each program keeps a lock file and a list of its windows in a folder of XDG_RUNTIME_DIR
// (the user's own, mode 0700). The lock is held for the life of the process, so a list
// whose lock nobody holds is one that a crashed program left, and is removed when met.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plat::wayland {

// A window's class and title.
using WindowName = std::pair<std::string, std::string>;

class Registration {
  public:
    // Publishes nothing when XDG_RUNTIME_DIR is unset or its folder is unsafe.
    Registration();
    ~Registration();
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

    // Replaces what is published (the same list again writes nothing).
    void Publish(const std::vector<WindowName>& windows);

    // The process of another live program that publishes a window whose class and title
    // match (null matches any; compared without case), or 0.
    static pid_t Find(const char* className, const char* title);
    // Whether that process still holds its lock.
    static bool IsLive(pid_t pid);

  private:
    std::string folder_;
    int lock_ = -1;
    std::vector<WindowName> published_;
    bool publishedOnce_ = false;
};

}  // namespace plat::wayland
