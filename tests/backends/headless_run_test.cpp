// Runs of a program of the layer on the headless backend, driven by SAVER_* variables, and
// the choice of the backend where a display is named that does not answer.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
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
        "-u SAVER_SCREEN -u SAVER_DESKTOP -u SAVER_VIDEO -u DISPLAY " +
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

TEST(HeadlessRun, OddSettingsFallBackToTheDefaults) {
    RunResult r =
        RunProbe("SAVER_RUN_MS=soon SAVER_SCREEN=0x0 SAVER_PREVIEW=1x SAVER_TIME=x", "timer 4000");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "timer 4000\ntimer 8000\nkey 27 10000\ndestroyed 10000\n");
}

TEST(HeadlessRun, ScreenSizesOutOfRangeFallBackToTheDefault) {
    std::filesystem::path snapshot = TempPath("sizes.png");
    for (const char* size : {"99999999999999999999x5", "8193x8", "-5x5", "5x5x", "x5", "16x9"}) {
        RunResult r =
            RunProbe(std::string("SAVER_SCREEN=") + size + " SAVER_SNAPSHOT=" + snapshot.string(),
                     "calendar");
        EXPECT_EQ(r.exitCode, 0) << size;
        Picture picture;
        ASSERT_TRUE(ReadPng(snapshot, picture)) << size;
        bool valid = std::string(size) == "16x9";
        EXPECT_EQ(picture.width, valid ? 16u : 1024u) << size;
        EXPECT_EQ(picture.height, valid ? 9u : 768u) << size;
    }
    std::filesystem::remove(snapshot);
}

TEST(HeadlessRun, AHugeRunMsStillPressesTheKeyBeforeTheRunEnds) {
    // The key comes (at a clamped instant) and is ignored; then nothing is left: exit 3,
    // not the overrun stop that a wrapped-around instant would give at once.
    RunResult r = RunProbe("SAVER_RUN_MS=99999999999999999999999", "deaf");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.out.find("nothing is left to happen"), std::string::npos) << r.out;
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

TEST(HeadlessRun, SnapshotIsWrittenAtTheEndWhenNoKeyCame) {
    std::filesystem::path snapshot = TempPath("end.png");
    RunResult r = RunProbe("SAVER_SCREEN=32x16 SAVER_SNAPSHOT=" + snapshot.string(), "calendar");
    EXPECT_EQ(r.exitCode, 0);
    Picture picture;
    ASSERT_TRUE(ReadPng(snapshot, picture));
    EXPECT_EQ(picture.width, 32u);
    EXPECT_EQ(picture.height, 16u);
    std::filesystem::remove(snapshot);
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
         "savers: SAVER_VIDEO names no backend built here: X11 (built: x11, headless); not "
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
