// Whole headless runs of the terminal program, as a user starts it: a "File Name" that names
// nothing it can read, and the dialog of configure mode, which the run's end closes with
// Escape.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "windows_directory.h"
#include "x_session.h"

namespace {

constexpr int kPatience = 30000;  // ms; only a bound for a hang, never a measure
constexpr int kWidth = 320;
constexpr int kHeight = 240;

constexpr plat::Pixel kDarkBlue = 0x000080;
// The caret inverts what lies under it.
constexpr plat::Pixel kInvertedDarkBlue = 0xFFFF7F;

class TerminalRunTest : public ::testing::Test {
  protected:
    // The program's own folder is open to every user, for the run as nobody.
    void SetUp() override { chmod(windir_.Path().c_str(), 0777); }

    // Runs terminal headless on a 320 x 240 screen until Escape at runMs; returns the exit
    // code and reads the screen at that moment into shown. With asNobody (when the tests run
    // as root) a copy of the program runs as the unprivileged user nobody, so that file
    // permissions apply to it.
    int Run(const std::vector<std::string>& arguments, const std::string& runMs,
            plat::Picture& shown, bool asNobody = false,
            const std::vector<std::string>& variables = {}) {
        const std::string snapshot = windir_.Path() + "/snapshot.png";
        std::filesystem::remove(snapshot);
        std::vector<std::string> environment = {
            "SAVER_VIDEO=headless",
            "SAVER_SCREEN=" + std::to_string(kWidth) + "x" + std::to_string(kHeight),
            "SAVER_WINDIR=" + windir_.Path(), "SAVER_RUN_MS=" + runMs,
            "SAVER_SNAPSHOT=" + snapshot};
        environment.insert(environment.end(), variables.begin(), variables.end());
        std::string program = TERMINAL_PROGRAM;
        std::vector<std::string> command = arguments;
        if (asNobody && geteuid() == 0) {
            program = windir_.Path() + "/terminal";
            std::filesystem::copy_file(TERMINAL_PROGRAM, program,
                                       std::filesystem::copy_options::overwrite_existing);
            chmod(program.c_str(), 0755);
            command = {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--", program};
            command.insert(command.end(), arguments.begin(), arguments.end());
            program = "/usr/bin/setpriv";
        }
        support::Program terminal(program, command, environment);
        const int exitCode = terminal.Wait(kPatience);
        std::string reason;
        shown = plat::ReadPng(snapshot, reason).value_or(plat::Picture());
        return exitCode;
    }

    support::TemporaryWindowsDirectory windir_;
};

struct UnusableName {
    const char* what;
    // Makes the thing that "File Name" names inside the folder and returns its path.
    std::string (*make)(const std::string& folder);
    bool asNobody;
};

void PrintTo(const UnusableName& c, std::ostream* os) {
    *os << c.what;
}

class BadFileName : public TerminalRunTest, public ::testing::WithParamInterface<UnusableName> {};

// The block caret of a 16-pixel font, 12 x 16 at (0, 0), in its first blink period: nothing
// else differs from the dark blue background, although the line timer would have ticked 30
// times in the run had the file been opened.
TEST_P(BadFileName, ShowsTheBackgroundAndTheCaretOnlyAndEndsWithZero) {
    const std::string name = GetParam().make(windir_.Path());
    windir_.WriteControlIni("[]\r\nFile Name=" + name +
                            "\r\nForeground=16777215\r\nBackground=8388608\r\nFont Height=16\r\n"
                            "Caret Style=2\r\nScroll Speed=10\r\nType Speed=10\r\n");
    plat::Picture shown;
    ASSERT_EQ(Run({"/s"}, "300", shown, GetParam().asNobody), 0);
    ASSERT_EQ(shown.width, kWidth);
    ASSERT_EQ(shown.height, kHeight);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const plat::Pixel expected = x < 12 && y < 16 ? kInvertedDarkBlue : kDarkBlue;
            wrong += shown.At(x, y) != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels other than the background and the caret";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadFileName,
    ::testing::Values(UnusableName{"missing", [](const std::string& f) { return f + "/none.txt"; },
                                   false},
                      UnusableName{"folder",
                                   [](const std::string& f) {
                                       std::filesystem::create_directory(f + "/scripts.txt");
                                       return f + "/scripts.txt";
                                   },
                                   false},
                      UnusableName{"unreadable",
                                   [](const std::string& f) {
                                       const std::string path = f + "/locked.txt";
                                       std::ofstream(path) << "!You should not see this line\r\n";
                                       chmod(path.c_str(), 0);
                                       return path;
                                   },
                                   true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(TerminalRunTest, TheDialogOfConfigureModeEndsWithZeroOnEscapeAndWritesNothing) {
    plat::Picture shown;
    EXPECT_EQ(Run({"/c"}, "500", shown), 0);
    EXPECT_EQ(shown.width, kWidth) << "no snapshot of the dialog";
    EXPECT_EQ(windir_.ReadControlIni(), "(missing)");
}

// Settings given as options stand in for control.ini's for the run: --root, without the
// daemon's window, runs full screen in the given background colour. The window's write-back
// then adds the keys that the file lacks, but none that was given.
TEST_F(TerminalRunTest, SettingsGivenAsOptionsRunInPlaceOfControlIniAndAreNeverWritten) {
    windir_.WriteControlIni("[]\r\nBackground=255\r\nScroll Speed=100\r\n");
    plat::Picture shown;
    EXPECT_EQ(Run({"--root", "--background", "#000080", "--prompt-wait=700", "--caret-style", "7"},
                  "1000", shown, false, {"XSCREENSAVER_WINDOW="}),
              0);
    ASSERT_EQ(shown.width, kWidth) << "no snapshot of the run";
    EXPECT_EQ(shown.At(kWidth - 1, kHeight - 1), kDarkBlue);
    EXPECT_EQ(shown.At(kWidth / 2, kHeight / 2), kDarkBlue);
    const std::string file = windir_.ReadControlIni();
    EXPECT_NE(file.find("\r\nBackground=255\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\r\nScroll Speed=100\r\n"), std::string::npos) << file;
    EXPECT_EQ(file.find("Prompt Wait"), std::string::npos) << file;
    // The refused caret style was not given: the file lacked it, so the default is added.
    EXPECT_NE(file.find("\r\nCaret Style=0\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\r\nType Speed=100\r\n"), std::string::npos) << file;
}

}  // namespace
