// The program's shown top-level windows, published for the user's other programs of the
// layer: Wayland lists no other client's windows, so FindWindowA finds another saver here.
// Each program keeps a lock file and a list of its windows in a folder of XDG_RUNTIME_DIR
// (the user's own, mode 0700). The lock is held for the life of the process, so a list
// whose lock nobody holds is one that a crashed program left, and is removed when met.
// The full-screen saver window is found through a lock of its own alone, which the program
// that runs it holds with its process id in it: the check for a running saver and the claim
// are one step, so that of many savers started at once exactly one finds none.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plat::wayland {

// A window's class and title.
using WindowName = std::pair<std::string, std::string>;

// The class and title of the full-screen saver window that the saver lock stands for.
inline constexpr const char* kSaverClass = "WindowsScreenSaverClass";
inline constexpr const char* kFullScreenTitle = "Screen Saver";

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
    // match (null matches any; compared without case), or 0. The saver class is found
    // through the saver lock alone: a full-screen query (its title) takes the lock when
    // nobody holds it, in the same step, and finds none; this program may then run one.
    pid_t Find(const char* className, const char* title);
    // Whether that process still holds its lock.
    static bool IsLive(pid_t pid);

  private:
    // The process that holds the saver lock, 0 when nobody else does (with claim, this
    // program then holds it).
    pid_t FindOrClaimSaver(bool claim);

    std::string folder_;
    int lock_ = -1;
    int saverLock_ = -1;  // held while this program may run the full-screen saver
    std::vector<WindowName> published_;
    bool publishedOnce_ = false;
};

}  // namespace plat::wayland
