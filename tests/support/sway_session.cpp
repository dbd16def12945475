/*
 * Brings up a headless sway in a temporary folder and runs clients against it. The constructor
 * works in stages: folders, wallpaper and config, compositor, sockets, first picture, input
 * devices. The first stage that fails leaves its reason in failure_ and ends the constructor.
 * Clients go through Start, which builds the environment afresh each time, so the socket names
 * found during start-up reach the programs started after it.
 */
#include "sway_session.h"

#include <glob.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace support {
namespace {

constexpr int kStartTimeoutMs = 30000;
constexpr const char* kUnprivilegedUser = "nobody";

// The one path that matches pattern and has no dot after its folder (no lock), or empty.
std::string FindOne(const std::string& pattern) {
    // Zeroed, so that globfree below is valid whatever glob did.
    glob_t found{};
    std::vector<std::string> paths;
    if (glob(pattern.c_str(), 0, nullptr, &found) == 0) {
        for (std::size_t i = 0; i < found.gl_pathc; ++i) {
            const std::string name = std::filesystem::path(found.gl_pathv[i]).filename();
            // With wayland-1 and wayland-1.lock in the folder, only wayland-1 passes; the second
            // test lets the IPC socket through, whose name does contain dots.
            if (name.find('.') == std::string::npos || name.ends_with(".sock")) {
                paths.push_back(found.gl_pathv[i]);
            }
        }
    }
    globfree(&found);
    // Several matches count as none, since nothing here could choose between them.
    return paths.size() == 1 ? paths.front() : std::string();
}

bool MakeFolder(const std::string& path, mode_t mode, const passwd* owner) {
    // The umask can take bits away from the mode given to mkdir, so chmod sets it exactly. A
    // folder that already exists is a failure.
    if (mkdir(path.c_str(), mode) != 0 || chmod(path.c_str(), mode) != 0) {
        return false;
    }
    // Without an owner the folder stays with the user who runs the test.
    return owner == nullptr || chown(path.c_str(), owner->pw_uid, owner->pw_gid) == 0;
}

bool SamePicture(const plat::Picture& a, const plat::Picture& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

}  // namespace

SwaySession::SwaySession(const plat::Picture& wallpaper, const std::string& inputDevices) {
    // Decides for the whole session whether programs are started through setpriv.
    asNobody_ = geteuid() == 0;
    const passwd* user = asNobody_ ? getpwnam(kUnprivilegedUser) : nullptr;
    if (asNobody_ && user == nullptr) {
        failure_ = "the test runs as root and there is no user nobody to run sway as";
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "sway-session-XXXXXX").string();
    // mkdtemp makes the folder with mode 0700, which would keep nobody from reaching the folders
    // inside it.
    if (mkdtemp(pattern.data()) == nullptr || chmod(pattern.c_str(), 0755) != 0) {
        failure_ = "cannot make the session's folder";
        return;
    }
    // Set only once the folder exists; the destructor takes an empty root_ to mean that there is
    // nothing to remove.
    root_ = pattern;
    folder_ = root_ + "/user";
    runtime_ = root_ + "/runtime";
    if (!MakeFolder(folder_, 0755, user) || !MakeFolder(runtime_, 0700, user)) {
        failure_ = "cannot make the user's folders";
        return;
    }
    const std::string picture = root_ + "/wallpaper.png";
    const std::string config = root_ + "/config";
    const std::string log = folder_ + "/sway.log";
    if (!plat::WritePng(picture, wallpaper)) {
        failure_ = "cannot write the wallpaper";
        return;
    }
    // The temporary stream is closed at the end of this statement, so the config is complete
    // before sway starts. A wallpaper of 640 by 480 gives "mode 640x480", and the picture fills
    // the output pixel for pixel.
    std::ofstream(config) << "output HEADLESS-1 mode " << wallpaper.width << "x"
                          << wallpaper.height << " position 0 0 bg " << picture << " stretch\n";
    // The test's user owns both files, and a strict umask could make them unreadable for nobody.
    chmod(picture.c_str(), 0644);
    chmod(config.c_str(), 0644);

    // Not a client of another compositor: WAYLAND_DISPLAY is empty until sway has made its own.
    sway_ = Start("/bin/sh", {"-c", "exec sway -c " + config + " >" + log + " 2>&1"},
                  {"WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"});
    bool ended = false;
    const bool sockets = WaitUntil(
        [&] {
            // Wait(0) answers -1 while sway still runs. An exit code stops the polling at once
            // instead of using up the 30 seconds, and ended then tells this case from success.
            ended = sway_->Wait(0) != -1;
            if (ended) {
                return true;
            }
            waylandDisplay_ = FindOne(runtime_ + "/wayland-*");
            swaySocket_ = FindOne(runtime_ + "/sway-ipc.*.sock");
            return !waylandDisplay_.empty() && !swaySocket_.empty();
        },
        kStartTimeoutMs);
    if (!sockets || ended) {
        std::ifstream in(log);
        // The log holds both output streams of sway, so its own error message ends up in the
        // test's failure.
        failure_ = "sway never made its sockets; it said:\n" +
                   std::string(std::istreambuf_iterator<char>(in), {});
        return;
    }
    // FindOne gave a whole path; clients get the bare name, such as wayland-1, and look for it in
    // XDG_RUNTIME_DIR.
    waylandDisplay_ = std::filesystem::path(waylandDisplay_).filename().string();
    // The sockets can exist before the wallpaper is drawn, so the screen is read until it matches.
    // Screen runs a client, which is why the display name must be settled first.
    if (!WaitUntil(
            [&] {
                std::optional<plat::Picture> screen = Screen();
                return screen && SamePicture(*screen, wallpaper);
            },
            kStartTimeoutMs)) {
        failure_ = "the screen never showed the wallpaper";
        return;
    }
    inputs_ = Start(inputDevices, {});
    if (!inputs_->WaitForLine("ready", kStartTimeoutMs)) {
        failure_ = "the seat never got its pointer and keyboard";
    }
}

SwaySession::~SwaySession() {
    // The input program is a client of sway and goes first. Both must have ended before their
    // folder is removed.
    inputs_.reset();
    sway_.reset();
    if (!root_.empty()) {
        // With an error code remove_all reports failure without a filesystem exception, which must
        // not leave a destructor.
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
}

// nobody may not reach a program of the build folder (a checkout under root's home, say): a
// program outside the system's folders runs from a copy in the session's own folder, made
// once, under its own name.
std::string SwaySession::Reachable(const std::string& path) const {
    if (path.rfind("/usr/", 0) == 0) {
        return path;
    }
    // As nobody, /home/me/build/demo runs as demo in the session's user folder, while
    // /usr/bin/grim is used in place.
    const std::string copy = folder_ + "/" + std::filesystem::path(path).filename().string();
    std::error_code error;
    if (!std::filesystem::exists(copy, error)) {
        std::filesystem::copy_file(path, copy, error);
        chmod(copy.c_str(), 0755);
    }
    return copy;
}

std::vector<std::string> SwaySession::AsUser(const std::string& path,
                                             const std::vector<std::string>& args) const {
    std::vector<std::string> out;
    if (asNobody_) {
        // Start runs setpriv in this case, so the real program becomes one of its arguments, after
        // the "--" that ends the options. Otherwise the list holds the program's arguments alone.
        out = {"--reuid=" + std::string(kUnprivilegedUser), "--regid=nogroup", "--clear-groups",
               "--", Reachable(path)};
    }
    out.insert(out.end(), args.begin(), args.end());
    return out;
}

std::vector<std::string> SwaySession::Environment() const {
    return {"HOME=" + folder_,
            "XDG_RUNTIME_DIR=" + runtime_,
            "XDG_CONFIG_HOME=" + folder_ + "/config",
            "WAYLAND_DISPLAY=" + waylandDisplay_,
            // Before sway made its socket, none (a name without "=" is taken out).
            swaySocket_.empty() ? "SWAYSOCK" : "SWAYSOCK=" + swaySocket_,
            "DISPLAY="};
}

std::unique_ptr<Program> SwaySession::Start(const std::string& path,
                                            const std::vector<std::string>& args,
                                            const std::vector<std::string>& environment) const {
    std::vector<std::string> env = Environment();
    // Program applies the assignments in order, so the caller's entries come last and win over the
    // session's.
    env.insert(env.end(), environment.begin(), environment.end());
    return std::make_unique<Program>(asNobody_ ? "/usr/bin/setpriv" : path, AsUser(path, args),
                                     env);
}

int SwaySession::Run(const std::string& path, const std::vector<std::string>& args,
                     int timeoutMs) const {
    // The Program is a temporary: when Wait gives up with -1, its destructor kills the client at
    // the end of this statement.
    return Start(path, args)->Wait(timeoutMs);
}

std::optional<plat::Picture> SwaySession::Screen() const {
    const std::string shot = folder_ + "/screen.png";
    // A grim that fails or runs out of time gives no picture, which the constructor's wait treats
    // as not ready yet.
    if (Run("/usr/bin/grim", {shot}) != 0) {
        return std::nullopt;
    }
    std::string reason;
    std::optional<plat::Picture> picture = plat::ReadPng(shot, reason);
    std::remove(shot.c_str());
    return picture;
}

bool SwaySession::Type(const std::vector<std::string>& arguments) const {
    return Run("/usr/bin/wtype", arguments) == 0;
}

bool SwaySession::MoveCursor(int dx, int dy) const {
    return Run("/usr/bin/swaymsg",
               {"seat", "-", "cursor", "move", std::to_string(dx), std::to_string(dy)}) == 0;
}

}  // namespace support
