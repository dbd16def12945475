// The tests' side of a Wayland session: a headless sway of the test's own (the pixman
// renderer, one output of a chosen size, a wallpaper drawn by swaybg), the clients of the
// layer run in it, and the tools that stand for the user: grim reads the screen, wtype types,
// sway's seat commands move the pointer. sway refuses to run as root, so a test run as root
// runs the compositor and every client as the unprivileged user "nobody", in a folder of its
// own with its own XDG_RUNTIME_DIR.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "x_session.h"

namespace support {

class SwaySession {
  public:
    // Starts the compositor and waits until its screen shows the wallpaper, which has the
    // output's size; then gives its seat a pointer and a keyboard with inputDevices (the
    // program of tests/wayland/input_devices.cpp), since a headless sway has none.
    SwaySession(const plat::Picture& wallpaper, const std::string& inputDevices);
    ~SwaySession();
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;

    // Empty when the compositor runs and shows the wallpaper; else what went wrong.
    const std::string& Failure() const { return failure_; }
    // A folder of the session's user, for the clients' files.
    const std::string& Folder() const { return folder_; }
    // The folder of the session's sockets and of the layer's registrations.
    const std::string& RuntimeFolder() const { return runtime_; }

    // A client of the compositor, with the session's environment and then the given one.
    std::unique_ptr<Program> Start(const std::string& path, const std::vector<std::string>& args,
                                   const std::vector<std::string>& environment = {}) const;
    // Runs a client to its end: its exit code, or -1 when it did not end within timeoutMs.
    int Run(const std::string& path, const std::vector<std::string>& args,
            int timeoutMs = 20000) const;

    // What the output shows now, as grim reads it.
    std::optional<plat::Picture> Screen() const;
    // wtype with these arguments (for example {"-k", "Escape"}); true when it typed.
    bool Type(const std::vector<std::string>& arguments) const;
    // Moves the pointer by (dx, dy) with sway's seat command; true when sway did it.
    bool MoveCursor(int dx, int dy) const;

  private:
    std::vector<std::string> Environment() const;
    std::vector<std::string> AsUser(const std::string& path,
                                    const std::vector<std::string>& args) const;
    std::string Reachable(const std::string& path) const;

    std::string failure_;
    std::string root_;  // the test's temporary folder, removed at the end
    std::string folder_;
    std::string runtime_;
    std::string waylandDisplay_;
    std::string swaySocket_;
    std::unique_ptr<Program> sway_;
    std::unique_ptr<Program> inputs_;
    bool asNobody_ = false;
};

}  // namespace support
