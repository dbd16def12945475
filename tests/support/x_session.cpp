#include "x_session.h"

#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace support {
namespace {

using Clock = std::chrono::steady_clock;

int RemainingMs(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// In a child before its exec: it is killed when the test that started it ends, however the
// test ends. A child left behind would keep the test's output open, and ctest would wait for
// it long after the test was over.
void EndWithTheTest(pid_t test) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != test) {
        _exit(127);  // the test ended before the signal was asked for
    }
}

// Another client's window may go between the moment a test lists it and the moment it asks
// about it (a manager's frame, a program that ends). Xlib's default handler would then end the
// test process at once; the calls' own results say that they failed.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

PrivateServer::PrivateServer(int width, int height,
                             const std::vector<std::string>& extraArguments) {
    int ready[2];
    if (pipe(ready) != 0) {
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(ready[1]);
    const pid_t test = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        EndWithTheTest(test);
        close(ready[0]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<const char*> argv = {"Xvfb", "-displayfd",   fd.c_str(),  "-screen",
                                         "0",    screen.c_str(), "-nolisten", "tcp"};
        for (const std::string& a : extraArguments) {
            argv.push_back(a.c_str());
        }
        argv.push_back(nullptr);
        execvp("Xvfb", const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    close(ready[1]);
    if (pid_ < 0) {
        close(ready[0]);
        return;
    }
    // The server writes its display number once it takes connections.
    std::string number;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    pollfd p{ready[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && poll(&p, 1, RemainingMs(deadline)) > 0) {
        char buffer[16];
        ssize_t n = read(ready[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        number.append(buffer, static_cast<std::size_t>(n));
    }
    close(ready[0]);
    if (number.empty() || number.find('\n') == std::string::npos) {
        return;
    }
    name_ = ":" + number.substr(0, number.find('\n'));
    display_ = XOpenDisplay(name_.c_str());
    if (display_ != nullptr) {
        fcntl(ConnectionNumber(display_), F_SETFD, FD_CLOEXEC);
        XSetErrorHandler(IgnoreError);
    }
}

PrivateServer::~PrivateServer() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

void PrivateServer::Kill() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

void PrivateServer::PaintRoot(const Pattern& pattern) {
    XWindowAttributes root{};
    XGetWindowAttributes(display_, this->root(), &root);
    Visual* visual = DefaultVisual(display_, DefaultScreen(display_));
    const int depth = DefaultDepth(display_, DefaultScreen(display_));
    XImage* image =
        XCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                     static_cast<unsigned>(root.width), static_cast<unsigned>(root.height), 32, 0);
    image->data = static_cast<char*>(
        std::malloc(static_cast<std::size_t>(image->bytes_per_line) * root.height));
    for (int y = 0; y < root.height; ++y) {
        for (int x = 0; x < root.width; ++x) {
            XPutPixel(image, x, y, pattern(x, y));
        }
    }
    Pixmap picture =
        XCreatePixmap(display_, this->root(), static_cast<unsigned>(root.width),
                      static_cast<unsigned>(root.height), static_cast<unsigned>(depth));
    GC gc = XCreateGC(display_, picture, 0, nullptr);
    XPutImage(display_, picture, gc, image, 0, 0, 0, 0, static_cast<unsigned>(root.width),
              static_cast<unsigned>(root.height));
    XFreeGC(display_, gc);
    XDestroyImage(image);
    XSetWindowBackgroundPixmap(display_, this->root(), picture);
    XFreePixmap(display_, picture);
    XClearWindow(display_, this->root());
    XSync(display_, False);
}

std::uint32_t PrivateServer::ScreenPixel(int x, int y) {
    XImage* image = XGetImage(display_, root(), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return 0xFFFFFFFF;
    }
    const auto value = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
    XDestroyImage(image);
    return value;
}

std::vector<::Window> PrivateServer::TopLevelWindows() {
    return ChildrenOf(root());
}

std::vector<::Window> PrivateServer::ChildrenOf(::Window parent) {
    ::Window rootReturn = 0;
    ::Window parentReturn = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    std::vector<::Window> out;
    if (XQueryTree(display_, parent, &rootReturn, &parentReturn, &children, &count) != 0) {
        out.assign(children, children + count);
        if (children != nullptr) {
            XFree(children);
        }
    }
    return out;
}

std::optional<::Window> PrivateServer::WaitForTopLevelWindow(int timeoutMs) {
    std::optional<::Window> found;
    WaitUntil(
        [&] {
            for (::Window w : TopLevelWindows()) {
                XWindowAttributes a{};
                if (XGetWindowAttributes(display_, w, &a) != 0 && a.map_state == IsViewable &&
                    a.override_redirect) {
                    found = w;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

void PrivateServer::SendKey(::Window window, unsigned keysym) {
    XKeyEvent key{};
    key.display = display_;
    key.window = window;
    key.root = root();
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(display_, keysym);
    for (int type : {KeyPress, KeyRelease}) {
        key.type = type;
        XEvent event{};
        event.xkey = key;
        XSendEvent(display_, window, False, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   &event);
    }
    XSync(display_, False);
}

void PrivateServer::WarpPointer(int x, int y) {
    XWarpPointer(display_, None, root(), 0, 0, 0, 0, x, y);
    XSync(display_, False);
}

bool PrivateServer::WaitUntil(const std::function<bool()>& check, int timeoutMs) {
    return support::WaitUntil(check, timeoutMs);
}

bool WaitUntil(const std::function<bool()>& check, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!check()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

Program::Program(const std::string& path, const std::vector<std::string>& args,
                 const std::vector<std::string>& environment) {
    int out[2];
    if (pipe(out) != 0) {
        return;
    }
    const pid_t test = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        EndWithTheTest(test);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // A program of the test reaches no compositor of the user's session: it is the
        // test's own display, or a compositor that the environment given names.
        unsetenv("WAYLAND_DISPLAY");
        for (const std::string& assignment : environment) {
            putenv(const_cast<char*>(assignment.c_str()));
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(path.c_str()));
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    out_ = out[0];
}

Program::~Program() {
    if (pid_ > 0 && !reaped_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) {
        close(out_);
    }
}

std::optional<std::string> Program::ReadLine(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (pending_.find('\n') == std::string::npos) {
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, RemainingMs(deadline)) <= 0) {
            return std::nullopt;
        }
        char buffer[256];
        ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0) {
            return std::nullopt;
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
    std::string line = pending_.substr(0, pending_.find('\n'));
    pending_.erase(0, line.size() + 1);
    lines_.push_back(line);
    return line;
}

bool Program::WaitForLine(const std::string& want, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::optional<std::string> line = ReadLine(RemainingMs(deadline))) {
        if (*line == want) {
            return true;
        }
    }
    return false;
}

int Program::Wait(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            return -1;  // the destructor kills it
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    reaped_ = true;
    while (ReadLine(0)) {
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::unique_ptr<Program> StartWindowManager(PrivateServer& server, int timeoutMs) {
    auto manager = std::make_unique<Program>(
        "/bin/sh", std::vector<std::string>{"-c", "exec openbox 2>/dev/null"},
        std::vector<std::string>{"DISPLAY=" + server.Name()});
    Display* d = server.display();
    const ::Window probe = XCreateSimpleWindow(d, server.root(), 0, 0, 10, 10, 0, 0, 0);
    const bool managed = server.WaitUntil(
        [&] {
            ::Window root = 0;
            ::Window parent = 0;
            ::Window* children = nullptr;
            unsigned count = 0;
            if (XQueryTree(d, probe, &root, &parent, &children, &count) != 0 &&
                children != nullptr) {
                XFree(children);
            }
            XWindowAttributes a{};
            XGetWindowAttributes(d, probe, &a);
            if (parent != server.root() && a.map_state == IsViewable) {
                return true;
            }
            XMapWindow(d, probe);
            XSync(d, False);
            return false;
        },
        timeoutMs);
    XDestroyWindow(d, probe);
    XSync(d, False);
    if (!managed) {
        return nullptr;
    }
    return manager;
}

}  // namespace support
