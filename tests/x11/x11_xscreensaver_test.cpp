// The savers as programs of the real screen-saver daemon (Debian package xscreensaver) on
// a private Xvfb: run in the daemon's window through the README's line, gravwell and panel
// starting from the desktop picture that the daemon stores, or from the layer's built-in one
// when the daemon is told not to grab the desktop, terminal typing its script, with the
// settings of a saved line, and ended by the daemon's SIGTERM, as the daemon expects of its
// programs. The daemon starts no program as root, so it runs, with the saver, as the
// unprivileged user nobody.
// GoogleTest comes before X's headers, whose None macro would hit it.
#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "panel_keys.h"
#include "platform/picture.h"
#include "saver_programs.h"
#include "x_session.h"

namespace {

using support::PrivateServer;
using support::Program;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kPatience = 30000;  // ms; only a bound for a hang, never a measure

// Bands of colour that differ in every row and column, so that a moved pixel shows; never
// black, so that black is the daemon's window or what a saver drew itself.
std::uint32_t RootPattern(int x, int y) {
    return static_cast<std::uint32_t>(((x * 5) & 0xFF) << 16 | ((y * 3) & 0xFF) << 8 |
                                      ((x + y) & 0x7F) | 0x80);
}

// What the screen shows once a saver has drawn from the stored desktop. Each of these stays
// true from then on however far the saver has got, so that a check cannot miss it.
struct FromTheStoredDesktop {
    int moved = 0;    // pixels that differ from the pattern where they are
    int black = 0;    // pixels that no move of the pattern can give
    int foreign = 0;  // pixels of a colour that is neither the pattern's nor black
};

FromTheStoredDesktop Classify(const plat::Picture& screen) {
    static const std::vector<bool> inPattern = [] {
        std::vector<bool> colours(1u << 24);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                colours[RootPattern(x, y)] = true;
            }
        }
        return colours;
    }();
    FromTheStoredDesktop out;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const std::uint32_t pixel =
                screen.pixels[static_cast<std::size_t>(y * screen.width + x)];
            out.moved += pixel != RootPattern(x, y) ? 1 : 0;
            out.black += pixel == 0 ? 1 : 0;
            out.foreign += pixel != 0 && !inPattern[pixel & 0xFFFFFF] ? 1 : 0;
        }
    }
    return out;
}

plat::Picture Screen(PrivateServer& server) {
    plat::Picture out;
    XImage* image =
        XGetImage(server.display(), server.root(), 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return out;
    }
    out.width = kWidth;
    out.height = kHeight;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            out.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
        }
    }
    XDestroyImage(image);
    return out;
}

// Waits until terminal's dark blue background fills most of the screen and white text stands
// on it: typed characters stay on the screen, so once true this holds until it is checked.
void ExpectTypedWhiteOnDarkBlue(PrivateServer& server, const std::string& failure) {
    int blue = 0;
    int white = 0;
    EXPECT_TRUE(server.WaitUntil(
        [&] {
            const plat::Picture screen = Screen(server);
            blue = static_cast<int>(
                std::count(screen.pixels.begin(), screen.pixels.end(), plat::Pixel{0x000080}));
            white = static_cast<int>(
                std::count(screen.pixels.begin(), screen.pixels.end(), plat::Pixel{0xFFFFFF}));
            return blue > kWidth * kHeight / 2 && white > 0;
        },
        kPatience))
        << failure << " (" << blue << " dark blue and " << white << " white pixels)";
}

// The process folders in /proc of the processes whose program is path.
std::vector<std::filesystem::path> ProcessesRunning(const std::string& path) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::error_code error;
        const std::filesystem::path exe =
            std::filesystem::read_symlink(entry.path() / "exe", error);
        if (!error && exe == path) {
            found.push_back(entry.path());
        }
    }
    return found;
}

int ProcessesOf(const std::string& path) {
    return static_cast<int>(ProcessesRunning(path).size());
}

// Whether the one process of path catches SIGTERM: the saver has then started its run, and a
// SIGTERM of the daemon ends it through its own clean-up. Before that a SIGTERM would end it
// by the signal, whatever it would have done.
bool CatchesSigterm(const std::string& path) {
    const std::vector<std::filesystem::path> processes = ProcessesRunning(path);
    if (processes.size() != 1) {
        return false;
    }
    std::ifstream status(processes[0] / "status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0) {
            const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
            return (caught >> (SIGTERM - 1) & 1) != 0;
        }
    }
    return false;
}

bool Command(const PrivateServer& server, const std::string& arguments) {
    const std::string command =
        "DISPLAY=" + server.Name() + " xscreensaver-command " + arguments + " > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

class X11UnderXScreenSaver : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server_.Running()) << "Xvfb could not be started (Debian package xvfb)";
        server_.PaintRoot(RootPattern);
        directory_ = std::filesystem::path("/tmp") /
                     ("x11_xscreensaver_" + std::to_string(getpid()) + "_" +
                      std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                      std::to_string(counter_++));
        std::filesystem::create_directories(directory_);
        // The daemon and the saver run as nobody: the folder is theirs to write in.
        chmod(directory_.c_str(), 0777);
    }
    void TearDown() override {
        daemon_.reset();
        std::filesystem::remove_all(directory_);
    }

    // The daemon with one program, whose line of ~/.xscreensaver is programsLine; settings
    // are more lines of that file. It says what it does, and how each program ended, in its
    // log (-verbose).
    void StartDaemon(const std::string& programsLine, const std::string& settings) {
        std::ofstream config(directory_ / ".xscreensaver");
        config << "mode: one\nselected: 0\nlock: False\nsplash: False\nfade: False\n"
                  "unfade: False\n"
               << settings << "programs: " << programsLine << " \\n\n";
        config.close();
        chmod((directory_ / ".xscreensaver").c_str(), 0644);
        daemon_ = std::make_unique<Program>(
            "/usr/bin/setpriv",
            std::vector<std::string>{"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--",
                                     "/usr/bin/env", "HOME=" + directory_.string(),
                                     "SAVER_WINDIR=" + directory_.string(), "/bin/sh", "-c",
                                     "exec xscreensaver -no-splash -verbose 2>>\"$0\"",
                                     DaemonLog().string()},
            std::vector<std::string>{"DISPLAY=" + server_.Name()});
    }
    std::filesystem::path DaemonLog() const { return directory_ / "daemon.log"; }
    // The first line of the daemon's log that holds part, or "".
    std::string DaemonLine(const std::string& part) const {
        std::ifstream in(DaemonLog());
        for (std::string line; std::getline(in, line);) {
            if (line.find(part) != std::string::npos) {
                return line;
            }
        }
        return "";
    }
    // A copy of the program in the test's folder: nobody may not reach the build folder (a
    // checkout under root's home, say).
    std::string CopyForNobody(const std::string& program) const {
        const std::filesystem::path copy = directory_ / std::filesystem::path(program).filename();
        std::filesystem::copy_file(program, copy);
        chmod(copy.c_str(), 0755);
        return copy.string();
    }
    // Starts the daemon with the saver's line (by default the README's) and more settings,
    // and has it blank the screen at once.
    void Activate(const std::string& saver, const std::string& programsLine = "",
                  const std::string& settings = "") {
        ASSERT_EQ(std::system("command -v xscreensaver > /dev/null"), 0)
            << "xscreensaver is needed (Debian package xscreensaver)";
        StartDaemon(programsLine.empty() ? saver + " --root" : programsLine, settings);
        ASSERT_TRUE(server_.WaitUntil([&] { return Command(server_, "-activate"); }, kPatience))
            << "the daemon never took -activate";
    }
    // Has the daemon end the saver as it does at each cycle, with SIGTERM, and reads its
    // verdict on the saver's end, which names a program that the signal ended as it
    // expects; then the daemon unblanks, and no saver process is left.
    void EndAndExpectTheSignal(const std::string& saver) {
        ASSERT_TRUE(Command(server_, "-cycle"));
        const std::string ended = "(" + saver + ") exited ";
        std::string verdict;
        EXPECT_TRUE(server_.WaitUntil(
            [&] {
                verdict = DaemonLine(ended);
                return !verdict.empty();
            },
            kPatience))
            << "the daemon never saw the saver end";
        EXPECT_NE(verdict.find(ended + "normally with SIGTERM"), std::string::npos) << verdict;
        ASSERT_TRUE(Command(server_, "-deactivate"));
        EXPECT_TRUE(server_.WaitUntil([&] { return ProcessesOf(saver) == 0; }, kPatience))
            << "a saver process was left behind";
    }
    // The picture that the saver starts from in a headless run of the screen's size with the
    // test's control.ini: the layer's built-in desktop.
    plat::Picture HeadlessStartPicture(const std::string& saver) const {
        const std::string snapshot = (directory_ / "headless.png").string();
        Program run(saver, {"/s"},
                    {"SAVER_VIDEO=headless",
                     "SAVER_SCREEN=" + std::to_string(kWidth) + "x" + std::to_string(kHeight),
                     "SAVER_DESKTOP=", "SAVER_RUN_MS=100", "SAVER_SNAPSHOT=" + snapshot,
                     "SAVER_WINDIR=" + directory_.string()});
        if (run.Wait(kPatience) != 0) {
            return {};
        }
        std::string reason;
        return plat::ReadPng(snapshot, reason).value_or(plat::Picture());
    }

    PrivateServer server_{kWidth, kHeight};
    std::filesystem::path directory_;
    std::unique_ptr<Program> daemon_;
    static inline int counter_ = 0;
};

// Every saver that does not start from the screen's picture runs as the daemon's program
// until the daemon ends it by SIGTERM.
TEST_P(X11UnderXScreenSaver, TheSaverRunsInTheDaemonsWindowUntilTheDaemonEndsIt) {
    const std::string saver = CopyForNobody(GetParam());
    ASSERT_NO_FATAL_FAILURE(Activate(saver));
    EXPECT_TRUE(server_.WaitUntil([&] { return CatchesSigterm(saver); }, kPatience))
        << "the daemon never ran the saver, or it never started its run";
    EndAndExpectTheSignal(saver);
}

// The savers that start from the screen's picture start from the one the daemon stored.
using X11FromTheStoredDesktop = X11UnderXScreenSaver;

TEST_P(X11FromTheStoredDesktop, TheSaverMovesTheStoredDesktopInTheDaemonsWindowUntilTheDaemonEndsIt) {
    const std::string saver = CopyForNobody(GetParam());
    // Without circulation gravwell never puts its start picture back: what it has moved
    // stays moved.
    std::ofstream(directory_ / "control.ini") << "[]\r\nCirclation=0\r\n";
    chmod((directory_ / "control.ini").c_str(), 0666);
    ASSERT_NO_FATAL_FAILURE(Activate(saver));
    // The daemon's window is black; the saver shows the stored desktop in it, then moves its
    // pixels: every pixel is then one of the pattern's colours, or black where panel outlined a
    // tile, and more pixels stand elsewhere than are black. That holds from the saver's first
    // move to its end, however fast it drains.
    FromTheStoredDesktop seen;
    const int all = kWidth * kHeight;
    EXPECT_TRUE(server_.WaitUntil(
        [&] {
            seen = Classify(Screen(server_));
            return seen.foreign == 0 && seen.black < all / 4 && seen.moved > seen.black &&
                   ProcessesOf(saver) == 1;
        },
        kPatience))
        << "the saver never moved the stored desktop (of " << all << " pixels " << seen.moved
        << " moved, " << seen.black << " black, " << seen.foreign
        << " of a colour not in the stored desktop)";
    plat::WritePng(std::string(SNAPSHOTS) + "/xscreensaver_" +
                       std::filesystem::path(saver).filename().string() + ".png",
                   Screen(server_));
    EndAndExpectTheSignal(saver);
}

// A user who turned the daemon's "Grab desktop images" off asked not to see the screen's
// contents in a saver. The daemon stores its picture of the desktop all the same; the saver
// starts from the layer's built-in desktop, the one that a headless run shows, instead.
TEST_P(X11FromTheStoredDesktop, WithoutGrabbedDesktopImagesTheSaverShowsNothingOfTheDesktop) {
    const std::string saver = CopyForNobody(GetParam());
    // Both savers' timers an hour away: the start picture stays on the screen.
    std::ofstream(directory_ / "control.ini") << "[]\r\nInterval=3600000\r\nCirclation=0\r\n"
                                              << panel_test::kFlipPeriodKey << "=3600000\r\n";
    chmod((directory_ / "control.ini").c_str(), 0666);
    const plat::Picture builtIn = HeadlessStartPicture(saver);
    ASSERT_EQ(builtIn.width, kWidth) << "the headless run drew no picture";
    ASSERT_NO_FATAL_FAILURE(Activate(saver, "", "grabDesktopImages: False\n"));
    FromTheStoredDesktop seen;
    bool showsBuiltIn = false;
    EXPECT_TRUE(server_.WaitUntil(
        [&] {
            const plat::Picture screen = Screen(server_);
            seen = Classify(screen);
            showsBuiltIn = screen.pixels == builtIn.pixels;
            return showsBuiltIn && ProcessesOf(saver) == 1;
        },
        kPatience))
        << "the saver never showed the built-in desktop (of " << kWidth * kHeight << " pixels "
        << kWidth * kHeight - seen.moved << " are the desktop's where they stand, " << seen.black
        << " black)";
    EXPECT_EQ(seen.moved, kWidth * kHeight) << "pixels of the desktop are on the screen";
    plat::WritePng(std::string(SNAPSHOTS) + "/xscreensaver_no_grab_" +
                       std::filesystem::path(saver).filename().string() + ".png",
                   Screen(server_));
    EndAndExpectTheSignal(saver);
}

// terminal by the same line: its background fills the daemon's window and its script is
// typed on it, in white on dark blue.
using X11TerminalUnderXScreenSaver = X11UnderXScreenSaver;

TEST_F(X11TerminalUnderXScreenSaver, TheSaverTypesItsScriptInTheDaemonsWindowUntilTheDaemonEndsIt) {
    const std::string saver = CopyForNobody(TERMINAL);
    const std::filesystem::path script = directory_ / "script.txt";
    std::ofstream(script) << "!typed under the daemon\r\nls -l\r\n";
    std::ofstream(directory_ / "control.ini")
        << "[]\r\nFile Name=" << script.string()
        << "\r\nForeground=16777215\r\nBackground=8388608\r\nScroll Speed=100\r\n"
           "Type Speed=20\r\n";
    chmod((directory_ / "control.ini").c_str(), 0666);
    ASSERT_NO_FATAL_FAILURE(Activate(saver));
    ExpectTypedWhiteOnDarkBlue(server_, "the saver never typed white on dark blue");
    plat::WritePng(std::string(SNAPSHOTS) + "/xscreensaver_terminal.png", Screen(server_));
    EndAndExpectTheSignal(saver);
}

// A setting changed in the daemon's settings tool is saved as an option on the saver's line
// of ~/.xscreensaver; the daemon runs that line as it stands, and the option reaches the
// saver in place of control.ini's value, which it leaves as it was.
TEST_F(X11TerminalUnderXScreenSaver, ASettingOnTheSavedLineReachesTheSaverAndStaysOutOfTheFile) {
    const std::string saver = CopyForNobody(TERMINAL);
    const std::filesystem::path script = directory_ / "script.txt";
    std::ofstream(script) << "!typed under the daemon\r\nls -l\r\n";
    // In the file: white on red, slowly.
    std::ofstream(directory_ / "control.ini")
        << "[]\r\nFile Name=" << script.string()
        << "\r\nForeground=16777215\r\nBackground=255\r\nScroll Speed=100\r\n";
    chmod((directory_ / "control.ini").c_str(), 0666);
    ASSERT_NO_FATAL_FAILURE(
        Activate(saver, saver + " --root --background 8388608 --type-speed 20"));
    ExpectTypedWhiteOnDarkBlue(server_, "the saver never typed on the background of its line");
    ASSERT_TRUE(Command(server_, "-deactivate"));
    EXPECT_TRUE(server_.WaitUntil([&] { return ProcessesOf(saver) == 0; }, kPatience))
        << "the saver never ended";
    std::ifstream in(directory_ / "control.ini");
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(file.find("\r\nBackground=255\r\n"), std::string::npos) << file;
    EXPECT_EQ(file.find("Type Speed"), std::string::npos) << file;
    // The write-back ran: it added the keys that were neither in the file nor on the line.
    EXPECT_NE(file.find("\r\nPrompt Wait=500\r\n"), std::string::npos) << file;
}

const auto kSaverName = [](const ::testing::TestParamInfo<std::string>& info) {
    return std::filesystem::path(info.param).filename().string();
};

INSTANTIATE_TEST_SUITE_P(Savers, X11FromTheStoredDesktop,
                         ::testing::ValuesIn(support::SaverPrograms(DESKTOP_SAVER_PROGRAMS)),
                         kSaverName);
INSTANTIATE_TEST_SUITE_P(Savers, X11UnderXScreenSaver,
                         ::testing::ValuesIn(support::SaverPrograms(OTHER_SAVER_PROGRAMS)),
                         kSaverName);

}  // namespace
