// The layer's programs on a headless sway: the probe program's window, and every saver's
// full-screen run over a known wallpaper, as a user meets them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "saver_programs.h"
#include "sway_session.h"

namespace {

using support::Program;
using support::SwaySession;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kTimeoutMs = 30000;
// A key or pointer move sent before the window took the seat's focus is lost: each is sent
// again after this long until the program answers.
constexpr int kAnswerMs = 1000;

// A wallpaper in which no two neighbouring pixels are alike, so that any moved or redrawn
// piece shows.
plat::Picture Wallpaper() {
    plat::Picture picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            picture.Row(y)[x] = static_cast<plat::Pixel>(((x * 255 / kWidth) << 16) |
                                                         ((y * 255 / kHeight) << 8) |
                                                         ((x * 7 + y * 13) & 0xFF));
        }
    }
    return picture;
}

// The compositor draws the pointer into the output's picture itself (a headless output has
// no cursor plane): two pictures of one scene may differ where the pointer is drawn, and in
// the desktop picture that the compositor gave, which holds the pointer where it was then.
constexpr std::size_t kPointerPixels = 2 * 32 * 32;

// How many pixels differ; every pixel when the sizes differ or a picture is missing.
std::size_t Differing(const std::optional<plat::Picture>& a, const plat::Picture& b) {
    if (!a || a->width != b.width || a->height != b.height) {
        return b.pixels.size();
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < b.pixels.size(); ++i) {
        count += a->pixels[i] != b.pixels[i] ? 1 : 0;
    }
    return count;
}

// The same scene, but for the pointer.
bool Alike(const std::optional<plat::Picture>& a, const plat::Picture& b) {
    return Differing(a, b) <= kPointerPixels;
}

bool Running(Program& program) {
    return program.Wait(0) == -1;
}

// Sends the input again until the program ends; its exit code, or -1.
int EndWith(Program& program, const std::function<bool()>& send) {
    for (int waited = 0; waited < kTimeoutMs; waited += kAnswerMs) {
        if (!send()) {
            return -2;
        }
        const int code = program.Wait(kAnswerMs);
        if (code != -1) {
            return code;
        }
    }
    return -1;
}

// Types a key into the probe's window until it says that it saw it.
bool ProbeSeesKey(const SwaySession& session, Program& probe, const char* key,
                  const std::string& line) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kTimeoutMs);
    while (Clock::now() < deadline) {
        if (!session.Type({"-k", key})) {
            return false;
        }
        if (probe.WaitForLine(line, kAnswerMs)) {
            return true;
        }
    }
    return false;
}

class WaylandProbe : public ::testing::Test {
  protected:
    void SetUp() override {
        session_ = std::make_unique<SwaySession>(wallpaper_, INPUT_DEVICES);
        ASSERT_EQ(session_->Failure(), "");
    }
    // The probe's full-screen window, once the compositor shows it: the pointer's moves
    // reach it. (Any key ends the probe.)
    std::unique_ptr<Program> StartFull() {
        auto probe = session_->Start(PROBE, {"full"});
        EXPECT_TRUE(probe->WaitForLine("window 640 480", kTimeoutMs));
        EXPECT_TRUE(ProbeSeesMove(*probe)) << "the window never saw the pointer move";
        return probe;
    }
    // Moves the pointer to and fro until the probe says that it saw a move.
    bool ProbeSeesMove(Program& probe) {
        for (int waited = 0, step = 10; waited < kTimeoutMs; waited += kAnswerMs, step = -step) {
            if (!session_->MoveCursor(step, step)) {
                return false;
            }
            for (std::optional<std::string> line; (line = probe.ReadLine(kAnswerMs));) {
                if (line->rfind("mouse ", 0) == 0) {
                    return true;
                }
            }
        }
        return false;
    }
    const plat::Picture wallpaper_ = Wallpaper();
    std::unique_ptr<SwaySession> session_;
};

// The window that never draws shows the desktop picture that the compositor gave before the
// window was shown: the wallpaper, pixel for pixel.
TEST_F(WaylandProbe, DesktopPictureIsTheScreenBeforeTheWindow) {
    std::unique_ptr<Program> probe = StartFull();
    EXPECT_TRUE(Alike(session_->Screen(), wallpaper_));
    EXPECT_TRUE(Running(*probe));
    EXPECT_TRUE(session_->Type({"-k", "Escape"}));
    EXPECT_TRUE(probe->WaitForLine("destroyed", kTimeoutMs));
    EXPECT_EQ(probe->Wait(kTimeoutMs), 0);
}

// Keys come as virtual keys, by the key's unshifted symbol (each ends the probe).
TEST_F(WaylandProbe, KeysComeAsVirtualKeys) {
    const struct {
        const char* key;
        const char* line;
    } cases[] = {{"a", "key 65"}, {"Z", "key 90"}, {"Return", "key 13"}, {"F5", "key 116"},
                 {"Left", "key 37"}, {"5", "key 53"}};
    for (const auto& c : cases) {
        std::unique_ptr<Program> probe = StartFull();
        EXPECT_TRUE(ProbeSeesKey(*session_, *probe, c.key, c.line)) << c.key;
        EXPECT_TRUE(probe->WaitForLine("destroyed", kTimeoutMs)) << c.key;
        EXPECT_EQ(probe->Wait(kTimeoutMs), 0) << c.key;
    }
}

// FindWindowA finds another program's window by its class and title while that program
// runs, and never after it crashed: its registration is removed when met.
TEST_F(WaylandProbe, FindWindowFindsAnotherProgramsWindowWhileItRuns) {
    std::unique_ptr<Program> probe = StartFull();
    auto find = [&](const char* className, const char* title) {
        auto finder = session_->Start(PROBE, {"find", className, title});
        const int code = finder->Wait(kTimeoutMs);
        const std::string line = finder->Lines().empty() ? "" : finder->Lines().front();
        return std::make_pair(code, line);
    };
    const auto found = find("FULL", "Full");
    EXPECT_EQ(found.first, 0);
    EXPECT_EQ(found.second.rfind("found ", 0), 0u) << found.second;
    EXPECT_EQ(found.second.substr(found.second.size() - 2), " 1") << "IsWindow of the handle";
    EXPECT_EQ(find("Full", "other").first, 1);
    EXPECT_EQ(find("Other", "-").first, 1);

    kill(probe->pid(), SIGKILL);
    EXPECT_EQ(probe->Wait(kTimeoutMs), 128 + SIGKILL);
    EXPECT_EQ(find("Full", "full").first, 1);
    const std::string folder = session_->RuntimeFolder() + "/savers";
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the crashed program's registration stayed";
}

// Wayland shows a client no other client's windows: no number names a host for a preview.
TEST_F(WaylandProbe, PreviewFindsNoHost) {
    auto preview = session_->Start(PROBE, {"preview", "1234"});
    EXPECT_EQ(preview->Wait(kTimeoutMs), 1);
    ASSERT_FALSE(preview->Lines().empty());
    EXPECT_EQ(preview->Lines().front(), "no host");
}

std::string SaverName(const std::string& program) {
    return std::filesystem::path(program).filename().string();
}

// The savers' settings folder: the session user's.
class WaylandSaver : public ::testing::TestWithParam<std::string> {
  protected:
    std::string WindowsFolder() const { return "SAVER_WINDIR=" + session_->Folder(); }
    void SetUp() override {
        session_ = std::make_unique<SwaySession>(wallpaper_, INPUT_DEVICES);
        ASSERT_EQ(session_->Failure(), "");
    }
    // The saver's full-screen run, once it has shown something else than the wallpaper and
    // changed it since.
    std::unique_ptr<Program> StartShown() {
        auto saver = session_->Start(GetParam(), {"/s"}, {WindowsFolder()});
        std::optional<plat::Picture> first;
        EXPECT_TRUE(support::WaitUntil(
            [&] {
                first = session_->Screen();
                return first && !Alike(first, wallpaper_);
            },
            kTimeoutMs))
            << "the saver never changed the screen";
        EXPECT_TRUE(support::WaitUntil(
            [&] {
                // The saver hides the pointer and draws all there is: any pixel counts.
                std::optional<plat::Picture> now = session_->Screen();
                return now && first && Differing(now, *first) > 0;
            },
            kTimeoutMs))
            << "the saver's picture never changed";
        return saver;
    }

    const plat::Picture wallpaper_ = Wallpaper();
    std::unique_ptr<SwaySession> session_;
};

TEST_P(WaylandSaver, ShowsAndChangesTheScreenAndEndsOnAKey) {
    std::unique_ptr<Program> saver = StartShown();
    // A second full-screen run finds the first and leaves it running.
    auto second = session_->Start(GetParam(), {"/s"});
    EXPECT_EQ(second->Wait(kTimeoutMs), 0);
    EXPECT_TRUE(Running(*saver));
    EXPECT_EQ(EndWith(*saver, [&] { return session_->Type({"-k", "space"}); }), 0);
}

TEST_P(WaylandSaver, EndsOnAPointerMoveOfMoreThanFourPixels) {
    std::unique_ptr<Program> saver = StartShown();
    EXPECT_EQ(EndWith(*saver, [&] { return session_->MoveCursor(5, 0); }), 0);
}

// Of many full-screen runs started at once, of every saver, exactly one stays: the others
// find it and end with 0.
TEST(WaylandSavers, OfManyStartedAtOnceOneStays) {
    const plat::Picture wallpaper = Wallpaper();
    SwaySession session(wallpaper, INPUT_DEVICES);
    ASSERT_EQ(session.Failure(), "");
    const std::vector<std::string> programs = support::SaverPrograms(SAVER_PROGRAMS);
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<Program>> runs;
        for (int i = 0; i < 4; ++i) {
            for (const std::string& program : programs) {
                runs.push_back(session.Start(program, {"/s"}, {"SAVER_WINDIR=" + session.Folder()}));
            }
        }
        std::size_t ended = 0;
        int failures = 0;
        EXPECT_TRUE(support::WaitUntil(
            [&] {
                ended = 0;
                for (auto& run : runs) {
                    const int code = run->Wait(0);
                    ended += code != -1 ? 1 : 0;
                    failures += code > 0 ? 1 : 0;
                }
                return ended >= runs.size() - 1;
            },
            kTimeoutMs))
            << "round " << round << ": " << ended << " of " << runs.size() << " ended";
        EXPECT_EQ(ended, runs.size() - 1) << "round " << round;
        EXPECT_EQ(failures, 0) << "round " << round;
        for (auto& run : runs) {
            if (Running(*run)) {
                EXPECT_EQ(EndWith(*run, [&] { return session.Type({"-k", "space"}); }), 0);
            }
        }
    }
}

// The settings dialog opens as a window of the compositor, with the caption and frame that
// the layer draws; Enter is OK, which writes control.ini and ends with 1.
TEST_P(WaylandSaver, DialogOpensAndOkWritesTheSettings) {
    const std::string ini = session_->Folder() + "/control.ini";
    auto dialog = session_->Start(GetParam(), {"/c"}, {WindowsFolder()});
    std::optional<plat::Picture> shown;
    EXPECT_TRUE(support::WaitUntil(
        [&] {
            shown = session_->Screen();
            return shown && !Alike(shown, wallpaper_);
        },
        kTimeoutMs))
        << "the dialog never showed";
    if (shown) {
        plat::WritePng(
            std::string(SNAPSHOTS) + "/wayland_dialog_" + SaverName(GetParam()) + ".png", *shown);
    }
    EXPECT_FALSE(std::filesystem::exists(ini));
    EXPECT_EQ(EndWith(*dialog, [&] { return session_->Type({"-k", "Return"}); }), 1);
    EXPECT_TRUE(std::filesystem::exists(ini)) << "OK wrote no control.ini";
}

// No number names a window to draw a preview in.
TEST_P(WaylandSaver, PreviewEndsAsForAHandleThatNamesNoWindow) {
    EXPECT_EQ(session_->Start(GetParam(), {"/p", "1234"})->Wait(kTimeoutMs), 255);
}

// terminal types its script, in white on dark blue, a character after another.
TEST(WaylandTerminal, TypesItsScript) {
    const plat::Picture wallpaper = Wallpaper();
    SwaySession session(wallpaper, INPUT_DEVICES);
    ASSERT_EQ(session.Failure(), "");
    const std::string script = session.Folder() + "/script.txt";
    std::ofstream(script) << "typed on a Wayland compositor\r\nls -l\r\n";
    std::ofstream(session.Folder() + "/control.ini")
        << "[]\r\nFile Name=" << script
        << "\r\nForeground=16777215\r\nBackground=8388608\r\nScroll Speed=100\r\n"
           "Type Speed=20\r\n";
    auto terminal = session.Start(TERMINAL, {"/s"}, {"SAVER_WINDIR=" + session.Folder()});
    auto count = [](const plat::Picture& picture, plat::Pixel colour) {
        return static_cast<std::size_t>(
            std::count(picture.pixels.begin(), picture.pixels.end(), colour));
    };
    std::size_t white = 0;
    EXPECT_TRUE(support::WaitUntil(
        [&] {
            std::optional<plat::Picture> screen = session.Screen();
            white = screen ? count(*screen, 0xFFFFFF) : 0;
            return screen && count(*screen, 0x000080) > wallpaper.pixels.size() / 2 && white > 0;
        },
        kTimeoutMs))
        << "the saver never typed white on dark blue";
    // More of the line comes.
    EXPECT_TRUE(support::WaitUntil(
        [&] {
            std::optional<plat::Picture> screen = session.Screen();
            return screen && count(*screen, 0xFFFFFF) > white;
        },
        kTimeoutMs))
        << "the typing never went on";
    if (std::optional<plat::Picture> screen = session.Screen()) {
        plat::WritePng(std::string(SNAPSHOTS) + "/wayland_terminal.png", *screen);
    }
    EXPECT_EQ(EndWith(*terminal, [&] { return session.Type({"-k", "space"}); }), 0);
}

// The password check of the Windows 9x family: /a sets the password in its dialog; under /s
// a key brings the verifier's dialog over the full-screen window, a wrong password is
// refused and the saver runs on, the right one ends the run with 0. The shell's test saver
// draws a still picture, so that the dialog's coming and going shows on the screen.
TEST(WaylandPassword, TheCheckAsksRefusesAndTakesThePassword) {
    const plat::Picture wallpaper = Wallpaper();
    SwaySession session(wallpaper, INPUT_DEVICES);
    ASSERT_EQ(session.Failure(), "");
    std::ofstream(session.Folder() + "/registry.reg")
        << "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"
           "\"ScreenSaveUsePassword\"=dword:00000001\r\n";
    const std::vector<std::string> environment = {"SAVER_WINDIR=" + session.Folder(),
                                                  "SAVER_PLATFORM=9x"};
    {
        auto change = session.Start(SHELLTEST, {"/a"}, environment);
        ASSERT_TRUE(support::WaitUntil(
            [&] { return !Alike(session.Screen(), wallpaper); }, kTimeoutMs))
            << "the change dialog never showed";
        ASSERT_TRUE(session.Type({"secret7", "-k", "Tab", "secret7", "-k", "Return"}));
        ASSERT_EQ(change->Wait(kTimeoutMs), 0);
    }
    ASSERT_TRUE(std::filesystem::exists(session.Folder() + "/scrsave.pwd"));

    auto saver = session.Start(SHELLTEST, {"/s"}, environment);
    std::optional<plat::Picture> still;
    ASSERT_TRUE(support::WaitUntil(
        [&] {
            still = session.Screen();
            return still && !Alike(still, wallpaper);
        },
        kTimeoutMs))
        << "the saver never showed";
    // Shift asks for the password and types nothing into its field when the dialog is
    // there already; it is pressed until the dialog is seen.
    const auto askForThePassword = [&] {
        return support::WaitUntil(
            [&] {
                return session.Type({"-k", "Shift_L"}) &&
                       support::WaitUntil(
                           [&] { return Differing(session.Screen(), *still) > 0; }, kAnswerMs);
            },
            kTimeoutMs);
    };
    ASSERT_TRUE(askForThePassword()) << "no password dialog came over the saver";
    ASSERT_TRUE(session.Type({"wrong1", "-k", "Return"}));
    // The refusal closes the dialog by itself; the saver stays.
    EXPECT_TRUE(support::WaitUntil(
        [&] { return Differing(session.Screen(), *still) == 0; }, kTimeoutMs))
        << "the refused dialog never went";
    EXPECT_TRUE(Running(*saver));
    ASSERT_TRUE(askForThePassword()) << "the dialog did not come again";
    ASSERT_TRUE(session.Type({"secret7", "-k", "Return"}));
    EXPECT_EQ(saver->Wait(kTimeoutMs), 0);
}

std::string ParamName(const ::testing::TestParamInfo<std::string>& info) {
    return SaverName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Savers, WaylandSaver,
                         ::testing::ValuesIn(support::SaverPrograms(SAVER_PROGRAMS)), ParamName);

}  // namespace
