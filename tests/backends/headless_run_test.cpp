// Runs of a program of the layer on the headless backend, driven by SAVER_* variables, and
// the choice of the backend where a display is named that does not answer.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out;
};

// Runs the probe with the given environment assignments and arguments, none of the variables
// that choose or drive a run set unless they say so; stderr joins out.
RunResult RunProbeWith(const std::string& environment, const std::string& arguments) {
    std::string command =
        "env -u SAVER_RUN_MS -u SAVER_PREVIEW -u SAVER_SNAPSHOT -u SAVER_TIME "
        "-u SAVER_SCREEN -u SAVER_DESKTOP -u SAVER_VIDEO -u DISPLAY -u WAYLAND_DISPLAY " +
        environment + " " + HEADLESS_PROBE + " " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.out += buffer;
    }
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A headless run.
RunResult RunProbe(const std::string& environment, const std::string& arguments) {
    return RunProbeWith("SAVER_VIDEO=headless " + environment, arguments);
}

std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("headless_" + std::to_string(::getpid()) + "_" + name);
}

struct Picture {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<png_byte> rgb;
    unsigned Pixel(int x, int y) const {
        const png_byte* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return (unsigned{p[0]} << 16) | (unsigned{p[1]} << 8) | p[2];
    }
};

bool ReadPng(const std::filesystem::path& path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

TEST(HeadlessRun, TheKeyComesAtRunMsBeforeTheTimersDueThen) {
    RunResult r = RunProbe("SAVER_RUN_MS=1000", "timer 250");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "timer 250\ntimer 500\ntimer 750\nkey 27 1000\ndestroyed 1000\n");
}

TEST(HeadlessRun, WithoutRunMsTheKeyComesAt10000) {
    RunResult r = RunProbe("", "timer 4000");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "timer 4000\ntimer 8000\nkey 27 10000\ndestroyed 10000\n");
}

TEST(HeadlessRun, PreviewHostIsHandleOneAndGoesAtRunMs) {
    RunResult r = RunProbe("SAVER_PREVIEW=152x112 SAVER_RUN_MS=300", "preview");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "host 152 112\ntimer 100\ntimer 200\ndestroyed 300\n");
}

// A value that does not parse or lies out of its range ends the run before it starts, with
// one line naming the variable, the value and what it takes.
TEST(HeadlessRun, ABadValueEndsTheRunBeforeItStarts) {
    struct Case {
        const char* variable;
        std::string value;  // as the shell is given it, inside single quotes
        std::string shown;  // as the line shows it
        const char* range;  // a part of what the variable takes, in words
    };
    const char* const kSize = "each a whole number from 1 to 8192";
    const char* const kMilliseconds = "milliseconds from 0 to 4294967295";
    const Case cases[] = {
        {"SAVER_SCREEN", "1920x", "1920x", kSize},
        {"SAVER_SCREEN", "x5", "x5", kSize},
        {"SAVER_SCREEN", "0x0", "0x0", kSize},
        {"SAVER_SCREEN", "8193x8", "8193x8", kSize},
        {"SAVER_SCREEN", "-5x5", "-5x5", kSize},
        {"SAVER_SCREEN", "5x5x", "5x5x", kSize},
        {"SAVER_SCREEN", "99999999999999999999x5", "99999999999999999999x5", kSize},
        {"SAVER_SCREEN", " 16x9", " 16x9", kSize},
        {"SAVER_SCREEN", "16X9", "16X9", kSize},
        {"SAVER_SCREEN", "16\nx9", "16?x9", kSize},
        {"SAVER_PREVIEW", "1x", "1x", kSize},
        {"SAVER_PREVIEW", "152x0", "152x0", kSize},
        {"SAVER_RUN_MS", "abc", "abc", kMilliseconds},
        {"SAVER_RUN_MS", "99999999999999999999", "99999999999999999999", kMilliseconds},
        {"SAVER_RUN_MS", "4294967296", "4294967296", kMilliseconds},
        {"SAVER_RUN_MS", "-1", "-1", kMilliseconds},
        {"SAVER_RUN_MS", "+5", "+5", kMilliseconds},
        {"SAVER_RUN_MS", "1.5", "1.5", kMilliseconds},
        {"SAVER_RUN_MS", "5 ", "5 ", kMilliseconds},
        {"SAVER_TIME", "x", "x", "seconds since 1970 from 0 to 4294967295"},
        {"SAVER_TIME", "-1", "-1", "seconds since 1970 from 0 to 4294967295"},
        {"SAVER_CODEPAGE", "abc", "abc", "from 1 to 65535"},
        {"SAVER_CODEPAGE", "0", "0", "from 1 to 65535"},
        {"SAVER_CODEPAGE", "65536", "65536", "from 1 to 65535"},
        {"SAVER_PLATFORM", "98", "98", "9x for the Windows 9x family or nt"},
        {"SAVER_PLATFORM", "9X", "9X", "9x for the Windows 9x family or nt"},
    };
    for (const Case& c : cases) {
        const std::string assignment = std::string(c.variable) + "='" + c.value + "'";
        RunResult r = RunProbe("SAVER_TIME=0 " + assignment, "calendar");
        EXPECT_EQ(r.exitCode, 2) << assignment;
        const std::string start =
            std::string("savers: ") + c.variable + "=" + c.shown + ": it takes ";
        EXPECT_EQ(r.out.rfind(start, 0), 0u) << assignment << ": " << r.out;
        EXPECT_NE(r.out.find(c.range, start.size()), std::string::npos)
            << assignment << ": " << r.out;
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << assignment << ": not one line: " << r.out;
    }
    // Two bad values: the line names the first of the table.
    RunResult r = RunProbe("SAVER_RUN_MS=soon SAVER_SCREEN=0x0", "calendar");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out.rfind("savers: SAVER_SCREEN=0x0: ", 0), 0u) << r.out;
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
}

TEST(HeadlessRun, TheLimitsOfEachRangeAndEmptyValuesAreTaken) {
    const std::filesystem::path snapshot = TempPath("limits.png");
    struct Case {
        std::string environment;
        unsigned width;
        unsigned height;
    };
    const Case cases[] = {
        {"SAVER_SCREEN=8192x1 SAVER_RUN_MS=0 SAVER_CODEPAGE=65535", 8192, 1},
        {"SAVER_SCREEN=1x8192 SAVER_RUN_MS=4294967295 SAVER_CODEPAGE=1 SAVER_PLATFORM=9x", 1, 8192},
        {"SAVER_SCREEN= SAVER_RUN_MS= SAVER_CODEPAGE= SAVER_PLATFORM= SAVER_PREVIEW=", 1024, 768},
        {"SAVER_SCREEN=16x9 SAVER_PLATFORM=nt SAVER_PREVIEW=8192x8192", 16, 9},
    };
    for (const Case& c : cases) {
        RunResult r =
            RunProbe(c.environment + " SAVER_TIME=4294967295 SAVER_SNAPSHOT=" + snapshot.string(),
                     "calendar");
        EXPECT_EQ(r.exitCode, 0) << c.environment;
        EXPECT_EQ(r.out, "calendar 4294967295 1\n") << c.environment;
        Picture picture;
        ASSERT_TRUE(ReadPng(snapshot, picture)) << c.environment;
        EXPECT_EQ(picture.width, c.width) << c.environment;
        EXPECT_EQ(picture.height, c.height) << c.environment;
    }
    std::filesystem::remove(snapshot);
}

TEST(HeadlessRun, WithoutPreviewThereIsNoHost) {
    RunResult r = RunProbe("SAVER_RUN_MS=300", "preview");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "no host\n");
}

TEST(HeadlessRun, ARunWithNothingLeftToHappenEnds) {
    RunResult r = RunProbe("SAVER_RUN_MS=50", "deaf");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.out.find("nothing is left to happen"), std::string::npos) << r.out;
}

TEST(HeadlessRun, ARunThatIgnoresTheKeyIsStoppedAMinuteLater) {
    RunResult r = RunProbe("SAVER_RUN_MS=50", "stubborn");
    EXPECT_EQ(r.exitCode, 124);
    EXPECT_NE(r.out.find("did not end after the key press"), std::string::npos) << r.out;
}

TEST(HeadlessRun, CalendarTimeStartsAtSaverTimeAndFollowsTheClock) {
    RunResult r = RunProbe("SAVER_TIME=1000", "calendar");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "calendar 1000 1002\n");
}

TEST(HeadlessRun, WinMainGetsTheTailAndItsResultIsTheExitCode) {
    RunResult r = RunProbe("", "/p  \"two words\"");
    EXPECT_EQ(r.exitCode, 255);
    EXPECT_EQ(r.out, std::string("tail [/p \"two words\"] line [") + HEADLESS_PROBE +
                         " /p \"two words\"]\n");
}

TEST(HeadlessRun, SnapshotShowsTheWindowsOverTheDesktopAtTheKey) {
    std::filesystem::path desktop = TempPath("desktop.png");
    std::filesystem::path snapshot = TempPath("snapshot.png");
    ASSERT_TRUE(plat::WritePng(desktop.string(), plat::Picture(64, 48, 0xFFFFFF)));
    RunResult r = RunProbe("SAVER_SCREEN=64x48 SAVER_RUN_MS=500 SAVER_DESKTOP=" + desktop.string() +
                               " SAVER_SNAPSHOT=" + snapshot.string(),
                           "paint");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    Picture picture;
    ASSERT_TRUE(ReadPng(snapshot, picture));
    EXPECT_EQ(picture.width, 64u);
    EXPECT_EQ(picture.height, 48u);
    EXPECT_EQ(picture.Pixel(2, 2), 0xFFFFFFu);  // the desktop
    EXPECT_EQ(picture.Pixel(8, 8), 0x000000u);  // the window, erased black
    EXPECT_EQ(picture.Pixel(23, 23), 0x000000u);
    EXPECT_EQ(picture.Pixel(24, 24), 0xFFFFFFu);
    std::filesystem::remove(desktop);
    std::filesystem::remove(snapshot);
}

TEST(HeadlessRun, ADesktopFileThatCannotBeReadIsSaidOnce) {
    const std::filesystem::path missing = TempPath("no_such_desktop.png");
    RunResult r = RunProbe("SAVER_TIME=0 SAVER_DESKTOP=" + missing.string(), "calendar");
    EXPECT_EQ(r.exitCode, 0);
    const std::string line = "SAVER_DESKTOP " + missing.string() + ": " + std::strerror(ENOENT) +
                             "; showing the built-in picture\n";
    EXPECT_EQ(r.out.find(line), r.out.rfind(line)) << r.out;
    EXPECT_EQ(r.out.size(), line.size() + std::string("calendar 0 2\n").size()) << r.out;
}

TEST(HeadlessRun, SnapshotIsWrittenAtTheEndWhenNoKeyCame) {
    std::filesystem::path snapshot = TempPath("end.png");
    RunResult r =
        RunProbe("SAVER_TIME=0 SAVER_SCREEN=32x16 SAVER_SNAPSHOT=" + snapshot.string(), "calendar");
    EXPECT_EQ(r.exitCode, 0);
    Picture picture;
    ASSERT_TRUE(ReadPng(snapshot, picture));
    EXPECT_EQ(picture.width, 32u);
    EXPECT_EQ(picture.height, 16u);
    std::filesystem::remove(snapshot);
}

// What may stand at the snapshot's path, or beside it, in place of a picture: only a
// regular file is replaced, and nothing a link names is written.
TEST(HeadlessRun, TheSnapshotReplacesNothingButARegularFile) {
    const std::filesystem::path dir = TempPath("snapshot_places");
    std::filesystem::create_directories(dir);
    const std::filesystem::path snapshot = dir / "snap.png";
    const std::filesystem::path victim = dir / "victim";
    const std::string victimBytes = "keep these bytes\n";
    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path& snapshot, const std::filesystem::path& victim);
        bool written;
    };
    const Case cases[] = {
        {"a pipe", [](const auto& s, const auto&) { ASSERT_EQ(mkfifo(s.c_str(), 0600), 0); },
         false},
        {"a link to a file",
         [](const auto& s, const auto& v) { std::filesystem::create_symlink(v, s); }, false},
        {"a folder", [](const auto& s, const auto&) { std::filesystem::create_directory(s); },
         false},
        {"a link where a partial file was once written",
         [](const auto& s, const auto& v) {
             std::filesystem::create_symlink(v, s.string() + ".part");
         },
         true},
        {"an old snapshot", [](const auto& s, const auto&) { std::ofstream(s) << "old"; }, true},
    };
    for (const Case& c : cases) {
        std::ofstream(victim, std::ios::binary) << victimBytes;
        c.make(snapshot, victim);
        std::filesystem::file_status before = std::filesystem::symlink_status(snapshot);
        RunResult r = RunProbe(
            "SAVER_TIME=0 SAVER_SCREEN=32x16 SAVER_SNAPSHOT=" + snapshot.string(), "calendar");
        EXPECT_EQ(r.exitCode, 0) << c.what;
        std::ifstream kept(victim, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), victimBytes) << c.what;
        const std::string refusal = "savers: the snapshot " + snapshot.string() +
                                    " was not written: it is not a regular file\n";
        const std::size_t said = r.out.find(refusal);
        Picture picture;
        if (c.written) {
            EXPECT_EQ(r.out, "calendar 0 2\n") << c.what;
            ASSERT_TRUE(ReadPng(snapshot, picture)) << c.what;
            EXPECT_EQ(picture.width, 32u) << c.what;
        } else {
            ASSERT_NE(said, std::string::npos) << c.what << ": " << r.out;
            EXPECT_EQ(r.out.size(), refusal.size() + std::string("calendar 0 2\n").size())
                << c.what << ": " << r.out;
            EXPECT_EQ(std::filesystem::symlink_status(snapshot).type(), before.type()) << c.what;
        }
        std::filesystem::remove_all(snapshot);
        std::filesystem::remove(snapshot.string() + ".part");
        // No temporary file is left behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << c.what;
    }
    std::filesystem::remove_all(dir);
}

// A device at the snapshot's path stays the device it was. Where a node cannot be made
// (without root), the system's null device stands in: this user could not replace it
// anyway, but the run must still refuse it in one line.
TEST(HeadlessRun, ADeviceAtTheSnapshotPathStaysAsItIs) {
    const std::filesystem::path dir = TempPath("snapshot_device");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::path device = dir / "full";
    // The character device of /dev/full, which every write fills.
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
        device = "/dev/null";
    }
    struct stat before {};
    ASSERT_EQ(stat(device.c_str(), &before), 0) << device;
    RunResult r =
        RunProbe("SAVER_TIME=0 SAVER_SCREEN=32x16 SAVER_SNAPSHOT=" + device.string(), "calendar");
    EXPECT_EQ(r.exitCode, 0);
    const std::string refusal =
        "savers: the snapshot " + device.string() + " was not written: it is not a regular file\n";
    EXPECT_NE(r.out.find(refusal), std::string::npos) << r.out;
    EXPECT_EQ(r.out.size(), refusal.size() + std::string("calendar 0 2\n").size()) << r.out;
    struct stat after {};
    ASSERT_EQ(lstat(device.c_str(), &after), 0) << device << " is gone";
    EXPECT_TRUE(S_ISCHR(after.st_mode)) << device << " is no longer a device";
    EXPECT_EQ(after.st_ino, before.st_ino) << device << " was replaced";
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    // Nothing was made beside it.
    if (device.parent_path() == dir) {
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    }
    std::filesystem::remove_all(dir);
}

// --- the choice of the backend ---

const char kCannotOpenTheDisplay[] =
    "savers: cannot open the X display; not starting (SAVER_VIDEO=headless runs without a "
    "display)\n";
// What the probe's timer and the key of SAVER_RUN_MS=1000 give on the headless screen.
const char kHeadlessTimerRun[] = "timer 250\ntimer 500\ntimer 750\nkey 27 1000\ndestroyed 1000\n";

// Display names that no server answers: a display number that has no socket here, and a
// name that names no display at all.
std::vector<std::string> DeadDisplays() {
    int number = 4093;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) {
        ++number;
    }
    return {":" + std::to_string(number), "no-display-here"};
}

TEST(BackendChoice, ANamedDisplayThatDoesNotAnswerEndsTheRunAndNeverGoesHeadless) {
    for (const std::string& display : DeadDisplays()) {
        for (const char* video : {"", "SAVER_VIDEO=x11"}) {
            RunResult r = RunProbeWith(std::string(video) + " SAVER_RUN_MS=1000 DISPLAY=" + display,
                                       "timer 250");
            EXPECT_EQ(r.exitCode, 255) << display << " " << video;
            EXPECT_EQ(r.out, kCannotOpenTheDisplay) << display << " " << video;
        }
    }
}

const char kCannotConnectToTheCompositor[] =
    "savers: cannot connect to the Wayland compositor that WAYLAND_DISPLAY names; not starting "
    "(SAVER_VIDEO=headless runs without a display)\n";

// A compositor named that does not answer, or asked for where none is named, ends the run as
// a display that does not answer does; it is taken before an X display.
TEST(BackendChoice, ACompositorThatDoesNotAnswerEndsTheRun) {
    const std::string dead = "WAYLAND_DISPLAY=no-compositor-here-" + std::to_string(getpid());
    const std::string runtime = "XDG_RUNTIME_DIR=" + std::filesystem::temp_directory_path().string();
    for (const std::string& environment :
         {dead, runtime + " " + dead, runtime + " " + dead + " SAVER_VIDEO=wayland",
          runtime + " " + dead + " DISPLAY=" + DeadDisplays().front(),
          std::string("SAVER_VIDEO=wayland")}) {
        RunResult r = RunProbeWith(environment + " SAVER_RUN_MS=1000", "timer 250");
        EXPECT_EQ(r.exitCode, 255) << environment;
        EXPECT_EQ(r.out, kCannotConnectToTheCompositor) << environment;
    }
}

TEST(BackendChoice, HeadlessAskedForRunsHeadlessUnderTheSameDisplay) {
    for (const std::string& display : DeadDisplays()) {
        RunResult r = RunProbe("SAVER_RUN_MS=1000 DISPLAY=" + display, "timer 250");
        EXPECT_EQ(r.exitCode, 0) << display;
        EXPECT_EQ(r.out, kHeadlessTimerRun) << display;
    }
}

TEST(BackendChoice, WithoutADisplayTheRunIsHeadless) {
    for (const char* display : {"", "DISPLAY="}) {
        RunResult r = RunProbeWith(std::string(display) + " SAVER_RUN_MS=1000", "timer 250");
        EXPECT_EQ(r.exitCode, 0) << '"' << display << '"';
        EXPECT_EQ(r.out, kHeadlessTimerRun) << '"' << display << '"';
    }
}

TEST(BackendChoice, ABackendNamedThatCannotRunOrIsNotBuiltEndsTheRun) {
    struct Case {
        const char* video;
        const char* out;
    };
    const Case cases[] = {
        // x11 without a display.
        {"x11", kCannotOpenTheDisplay},
        {"X11",
         "savers: SAVER_VIDEO names no backend built here: X11 (built: wayland, x11, headless); not "
         "starting (SAVER_VIDEO=headless runs without a display)\n"},
    };
    for (const Case& c : cases) {
        RunResult r = RunProbeWith(std::string("SAVER_RUN_MS=1000 SAVER_VIDEO=") + c.video,
                                   "timer 250");
        EXPECT_EQ(r.exitCode, 255) << c.video;
        EXPECT_EQ(r.out, c.out) << c.video;
    }
}

}  // namespace
