// The tests' side of the display: a private Xvfb, pictures on its root, programs of the
// layer run on it, and the X calls that stand for the user and for a host.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace support {

using Pattern = std::function<std::uint32_t(int x, int y)>;  // 0x00RRGGBB

// Polls until check holds or timeoutMs passes; true when it held.
bool WaitUntil(const std::function<bool()>& check, int timeoutMs);

// Xvfb on a display number it picks itself; stopped (and waited for) at the end.
class PrivateServer {
  public:
    // extraArguments go to Xvfb as they are (e.g. "-extension", "MIT-SHM" to switch one off).
    PrivateServer(int width, int height, const std::vector<std::string>& extraArguments = {});
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    bool Running() const { return display_ != nullptr; }
    const std::string& Name() const { return name_; }  // ":N"
    Display* display() const { return display_; }
    ::Window root() const { return DefaultRootWindow(display_); }
    // Ends the server at once, as a crash of the display would.
    void Kill();

    void PaintRoot(const Pattern& pattern);
    std::uint32_t ScreenPixel(int x, int y);
    // The top-level windows of other clients, bottom first.
    std::vector<::Window> TopLevelWindows();
    // The children of a window, bottom first; none for a window that is gone.
    std::vector<::Window> ChildrenOf(::Window parent);
    std::optional<::Window> WaitForTopLevelWindow(int timeoutMs);
    void SendKey(::Window window, unsigned keysym);
    void WarpPointer(int x, int y);
    // Polls until check holds or timeoutMs passes; true when it held.
    bool WaitUntil(const std::function<bool()>& check, int timeoutMs);

  private:
    pid_t pid_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

// What Program::Wait gives for a program that SIGTERM ended.
inline constexpr int kEndedBySigterm = 128 + SIGTERM;

// A program of the layer running on the private display, its stdout read line by line.
class Program {
  public:
    Program(const std::string& path, const std::vector<std::string>& args,
            const std::vector<std::string>& environment);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t pid() const { return pid_; }
    // The next line (without its end), or nullopt when none came within timeoutMs.
    std::optional<std::string> ReadLine(int timeoutMs);
    // Waits for a line equal to want, collecting the lines before it.
    bool WaitForLine(const std::string& want, int timeoutMs);
    // The exit code, 128 + the signal's number when a signal ended it (as a shell reports
    // it), or -1 when the program did not end within timeoutMs (it is killed).
    int Wait(int timeoutMs);
    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
    std::vector<std::string> lines_;
    bool reaped_ = false;
};

// Starts openbox (Debian package openbox) on the server and returns once it manages windows:
// a window mapped while the manager is still starting can stay unmapped for good, so a probe
// window is mapped until the manager has put it into a frame. Null when that never happened
// within timeoutMs.
std::unique_ptr<Program> StartWindowManager(PrivateServer& server, int timeoutMs);

}  // namespace support
