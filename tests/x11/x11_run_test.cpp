// Programs of the layer on a private Xvfb: the full-screen window, the preview inside a
// host's window, input from the display, and the ways a run ends.
// GoogleTest comes before X's headers, whose None macro would hit it.
#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "x_session.h"

namespace {

using support::PrivateServer;
using support::Program;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kPatience = 30000;  // ms; only a bound for a hang, never a measure

// Every pixel differs from its neighbours, so a shifted or stale picture shows.
std::uint32_t RootPattern(int x, int y) {
    return static_cast<std::uint32_t>(((x * 7 + y * 13) & 0xFF) << 16 | (x & 0xFF) << 8 |
                                      (y & 0xFF));
}

struct Area {
    int left, top, right, bottom;
};

// Pixels of the area that differ from pattern, read in one request.
int Mismatches(PrivateServer& server, const Area& a, const support::Pattern& pattern) {
    XImage* image = XGetImage(server.display(), server.root(), a.left, a.top,
                              static_cast<unsigned>(a.right - a.left),
                              static_cast<unsigned>(a.bottom - a.top), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return -1;
    }
    int wrong = 0;
    for (int y = a.top; y < a.bottom; ++y) {
        for (int x = a.left; x < a.right; ++x) {
            auto value = static_cast<std::uint32_t>(XGetPixel(image, x - a.left, y - a.top));
            wrong += (value & 0xFFFFFF) != pattern(x, y) ? 1 : 0;
        }
    }
    XDestroyImage(image);
    return wrong;
}

::Window SolidWindow(PrivateServer& server, ::Window parent, const Area& a, unsigned long pixel,
                     bool overrideRedirect) {
    XSetWindowAttributes attributes{};
    attributes.background_pixel = pixel;
    attributes.override_redirect = overrideRedirect ? True : False;
    ::Window w = XCreateWindow(
        server.display(), parent, a.left, a.top, static_cast<unsigned>(a.right - a.left),
        static_cast<unsigned>(a.bottom - a.top), 0, CopyFromParent, InputOutput, CopyFromParent,
        CWBackPixel | CWOverrideRedirect, &attributes);
    XMapRaised(server.display(), w);
    XSync(server.display(), False);
    return w;
}

// The full-screen window draws nothing of its own: what it shows is the picture the layer
// took of the root. A window of the test over it, once gone, must be repainted from that
// picture (the X window has no background of its own that could do it).
void ExpectRepaintedFromTheRootsPicture(PrivateServer& server) {
    const Area cover{40, 30, 140, 110};
    ::Window green = SolidWindow(server, server.root(), cover, 0x00FF00, true);
    ASSERT_TRUE(
        server.WaitUntil([&] { return server.ScreenPixel(50, 40) == 0x00FF00; }, kPatience));
    XDestroyWindow(server.display(), green);
    XSync(server.display(), False);
    EXPECT_TRUE(
        server.WaitUntil([&] { return Mismatches(server, cover, RootPattern) == 0; }, kPatience));
    EXPECT_EQ(Mismatches(server, Area{0, 0, kWidth, kHeight}, RootPattern), 0);
}

class X11Run : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server_.Running()) << "Xvfb could not be started (Debian package xvfb)";
        server_.PaintRoot(RootPattern);
        directory_ = std::filesystem::temp_directory_path() /
                     ("x11_run_" + std::to_string(getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::vector<std::string> Environment() const {
        return {"DISPLAY=" + server_.Name(), "SAVER_VIDEO=x11",
                "SAVER_WINDIR=" + directory_.string(), "SHELLTEST_LOG=" + LogPath()};
    }
    std::string LogPath() const { return (directory_ / "shelltest.log").string(); }
    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        std::ifstream in(LogPath());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    // The position of the first log line that starts with prefix, or -1.
    int LogIndex(const std::string& prefix) const {
        std::vector<std::string> lines = Log();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind(prefix, 0) == 0) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    std::unique_ptr<Program> Probe(const std::vector<std::string>& args) {
        return std::make_unique<Program>(X11_PROBE, args, Environment());
    }
    std::unique_ptr<Program> ShellTest(const std::vector<std::string>& args) {
        return std::make_unique<Program>(SHELLTEST, args, Environment());
    }
    void CheckThePasswordRun();

    PrivateServer server_{kWidth, kHeight};
    std::filesystem::path directory_;
};

TEST_F(X11Run, FullScreenWindowCoversTheRootWithTheRootsPicture) {
    auto probe = Probe({"full"});
    ASSERT_TRUE(probe->WaitForLine("window 320 240", kPatience));
    std::optional<::Window> window = server_.WaitForTopLevelWindow(kPatience);
    ASSERT_TRUE(window.has_value());
    XWindowAttributes a{};
    ASSERT_NE(XGetWindowAttributes(server_.display(), *window, &a), 0);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 0);
    EXPECT_EQ(a.width, kWidth);
    EXPECT_EQ(a.height, kHeight);
    EXPECT_TRUE(a.override_redirect);

    ExpectRepaintedFromTheRootsPicture(server_);
    server_.SendKey(*window, XK_Escape);
    EXPECT_TRUE(probe->WaitForLine("key 27", kPatience));
    EXPECT_TRUE(probe->WaitForLine("destroyed", kPatience));
    EXPECT_EQ(probe->Wait(kPatience), 0);
}

TEST(X11Server, PicturesReachAServerWithoutSharedMemory) {
    PrivateServer server(kWidth, kHeight, {"-extension", "MIT-SHM"});
    ASSERT_TRUE(server.Running()) << "Xvfb could not be started (Debian package xvfb)";
    int major = 0;
    int event = 0;
    int error = 0;
    ASSERT_FALSE(XQueryExtension(server.display(), "MIT-SHM", &major, &event, &error));
    server.PaintRoot(RootPattern);
    Program probe(X11_PROBE, {"full"}, {"DISPLAY=" + server.Name(), "SAVER_VIDEO=x11"});
    ASSERT_TRUE(probe.WaitForLine("window 320 240", kPatience));
    ASSERT_TRUE(server.WaitForTopLevelWindow(kPatience).has_value());
    ExpectRepaintedFromTheRootsPicture(server);
}

TEST_F(X11Run, MouseMovesReportScreenCoordinates) {
    auto probe = Probe({"full"});
    ASSERT_TRUE(probe->WaitForLine("window 320 240", kPatience));
    ASSERT_TRUE(server_.WaitForTopLevelWindow(kPatience).has_value());
    server_.WarpPointer(100, 100);
    EXPECT_TRUE(probe->WaitForLine("mouse 100 100", kPatience));
    server_.WarpPointer(130, 90);
    EXPECT_TRUE(probe->WaitForLine("mouse 130 90", kPatience));
}

TEST_F(X11Run, KeysArriveAsTheirVirtualKeys) {
    struct Case {
        unsigned keysym;
        const char* line;
    };
    const Case cases[] = {{XK_a, "key 65"},
                          {XK_F1, "key 112"},
                          {XK_Return, "key 13"},
                          {XK_space, "key 32"},
                          {XK_Left, "key 37"}};
    for (const Case& c : cases) {
        auto probe = Probe({"full"});
        ASSERT_TRUE(probe->WaitForLine("window 320 240", kPatience));
        std::optional<::Window> window = server_.WaitForTopLevelWindow(kPatience);
        ASSERT_TRUE(window.has_value());
        server_.SendKey(*window, c.keysym);
        EXPECT_TRUE(probe->WaitForLine(c.line, kPatience)) << c.line;
        EXPECT_EQ(probe->Wait(kPatience), 0) << c.line;
    }
}

TEST_F(X11Run, LosingTheFocusDeactivatesTheProgram) {
    auto probe = Probe({"full"});
    ASSERT_TRUE(probe->WaitForLine("activate 1", kPatience));
    ASSERT_TRUE(server_.WaitForTopLevelWindow(kPatience).has_value());
    ::Window other = SolidWindow(server_, server_.root(), Area{0, 0, 20, 20}, 0, true);
    // The layer gives its window the focus once it is mapped; taking it away is the user
    // turning to another program.
    ASSERT_TRUE(server_.WaitUntil(
        [&] {
            ::Window focus = 0;
            int revert = 0;
            XGetInputFocus(server_.display(), &focus, &revert);
            return focus != PointerRoot && focus != None;
        },
        kPatience));
    XSetInputFocus(server_.display(), other, RevertToParent, CurrentTime);
    XSync(server_.display(), False);
    EXPECT_TRUE(probe->WaitForLine("activate 0", kPatience));
}

TEST_F(X11Run, KeyClosesTheShellsFullScreenRun) {
    auto saver = ShellTest({"/s"});
    std::optional<::Window> window = server_.WaitForTopLevelWindow(kPatience);
    ASSERT_TRUE(window.has_value());
    server_.SendKey(*window, XK_a);
    EXPECT_EQ(saver->Wait(kPatience), 0);
    const int key = LogIndex("message 0100 41 ");
    const int close = LogIndex("message 0010 ");
    const int destroy = LogIndex("message 0002 ");
    EXPECT_GE(key, 0);
    EXPECT_GT(close, key);
    EXPECT_GT(destroy, close);
}

TEST_F(X11Run, TheKeyboardReachesTheFullScreenWindow) {
    // Input from the server's own devices (xdotool's XTEST keys) goes where the X focus is:
    // the layer must have given it to the saver window.
    auto saver = ShellTest({"/s"});
    ASSERT_TRUE(server_.WaitForTopLevelWindow(kPatience).has_value());
    const std::string command = "DISPLAY=" + server_.Name() + " xdotool key Escape";
    ASSERT_EQ(std::system(command.c_str()), 0) << "xdotool is needed (Debian package xdotool)";
    EXPECT_EQ(saver->Wait(kPatience), 0);
    EXPECT_GE(LogIndex("message 0100 1B "), 0);
    EXPECT_GT(LogIndex("message 0002 "), LogIndex("message 0100 1B "));
}

// The run goes through WM_DESTROY, and then the program ends by the signal, as its host
// expects of a program that it stopped with SIGTERM.
TEST_F(X11Run, TermEndsAFullScreenRunThroughWmDestroy) {
    auto saver = ShellTest({"/s"});
    ASSERT_TRUE(server_.WaitForTopLevelWindow(kPatience).has_value());
    ASSERT_EQ(kill(saver->pid(), SIGTERM), 0);
    EXPECT_EQ(saver->Wait(kPatience), support::kEndedBySigterm);
    const int close = LogIndex("message 0010 ");
    EXPECT_GE(close, 0);
    EXPECT_GT(LogIndex("message 0002 "), close);
}

TEST_F(X11Run, ASecondTermDestroysAWindowThatRefusedToClose) {
    auto probe = Probe({"stubborn"});
    ASSERT_TRUE(probe->WaitForLine("window 320 240", kPatience));
    ASSERT_TRUE(server_.WaitForTopLevelWindow(kPatience).has_value());
    ASSERT_EQ(kill(probe->pid(), SIGTERM), 0);
    ASSERT_TRUE(probe->WaitForLine("close", kPatience));
    ASSERT_EQ(kill(probe->pid(), SIGTERM), 0);
    EXPECT_TRUE(probe->WaitForLine("destroyed", kPatience));
    EXPECT_EQ(probe->Wait(kPatience), support::kEndedBySigterm);
}

TEST_F(X11Run, TermCancelsTheConfigurationDialog) {
    auto saver = ShellTest({"/c"});
    ASSERT_TRUE(server_.WaitUntil([&] { return LogIndex("dialog") >= 0; }, kPatience));
    ASSERT_EQ(kill(saver->pid(), SIGTERM), 0);
    // Cancelled, as Escape would, and then ended by the signal.
    EXPECT_EQ(saver->Wait(kPatience), support::kEndedBySigterm);
}

// The viewable top-level window (of any client) whose WM_NAME is name.
std::optional<::Window> WaitForNamedWindow(PrivateServer& server, const std::string& name) {
    std::optional<::Window> found;
    server.WaitUntil(
        [&] {
            for (::Window w : server.TopLevelWindows()) {
                XWindowAttributes a{};
                char* title = nullptr;
                if (XGetWindowAttributes(server.display(), w, &a) == 0 ||
                    a.map_state != IsViewable || XFetchName(server.display(), w, &title) == 0) {
                    continue;
                }
                const bool match = title != nullptr && name == title;
                XFree(title);
                if (match) {
                    found = w;
                    return true;
                }
            }
            return false;
        },
        kPatience);
    return found;
}

TEST_F(X11Run, DialogIsAManagedWindowWithItsCaption) {
    auto saver = ShellTest({"/c"});
    std::optional<::Window> dialog = WaitForNamedWindow(server_, "Shell test");
    ASSERT_TRUE(dialog.has_value());
    XWindowAttributes a{};
    ASSERT_NE(XGetWindowAttributes(server_.display(), *dialog, &a), 0);
    EXPECT_FALSE(a.override_redirect);
    // Enter clicks the default button, OK: the dialog's result 1 is the exit code.
    server_.SendKey(*dialog, XK_Return);
    EXPECT_EQ(saver->Wait(kPatience), 1);
}

TEST_F(X11Run, TheWindowManagersCloseCancelsTheDialog) {
    auto saver = ShellTest({"/c"});
    std::optional<::Window> dialog = WaitForNamedWindow(server_, "Shell test");
    ASSERT_TRUE(dialog.has_value());
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = *dialog;
    close.xclient.message_type = XInternAtom(server_.display(), "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] =
        static_cast<long>(XInternAtom(server_.display(), "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(server_.display(), *dialog, False, NoEventMask, &close);
    XSync(server_.display(), False);
    EXPECT_EQ(saver->Wait(kPatience), 0);
}

// The viewable window of class "#32770" (a dialog of the layer) named title, stacked over
// the window under, when there is one now.
std::optional<::Window> DialogOver(PrivateServer& server, const std::string& title,
                                   ::Window under) {
    std::vector<::Window> windows = server.TopLevelWindows();
    bool aboveUnder = false;
    for (::Window w : windows) {
        aboveUnder = aboveUnder || w == under;
        XWindowAttributes a{};
        char* name = nullptr;
        XClassHint hint{};
        if (!aboveUnder || w == under || XGetWindowAttributes(server.display(), w, &a) == 0 ||
            a.map_state != IsViewable || XFetchName(server.display(), w, &name) == 0) {
            continue;
        }
        const bool named = name != nullptr && title == name;
        XFree(name);
        bool dialog = false;
        if (XGetClassHint(server.display(), w, &hint) != 0) {
            dialog = hint.res_class != nullptr && std::string(hint.res_class) == "#32770";
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        if (named && dialog) {
            return w;
        }
    }
    return std::nullopt;
}

void Xdotool(PrivateServer& server, const std::string& arguments) {
    const std::string command = "DISPLAY=" + server.Name() + " xdotool " + arguments;
    ASSERT_EQ(std::system(command.c_str()), 0) << "xdotool is needed (Debian package xdotool)";
}

// A key asks for the password; within 200 ms of a refusal a key asks nothing, so keys go on
// until the verifier's dialog is over the full-screen window. A key that comes after the
// dialog, when it is slow to show, goes into its password field: Shift, which types nothing
// there, leaves the field empty for the password.
std::optional<::Window> AskForThePassword(PrivateServer& server, ::Window full) {
    std::optional<::Window> dialog;
    server.WaitUntil(
        [&] {
            Xdotool(server, "key shift");
            return server.WaitUntil(
                [&] { return (dialog = DialogOver(server, "Screen Saver", full)).has_value(); },
                1000);
        },
        kPatience);
    return dialog;
}

void TurnThePasswordCheckOn(const std::filesystem::path& windowsDirectory) {
    std::ofstream(windowsDirectory / "registry.reg")
        << "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"
           "\"ScreenSaveUsePassword\"=dword:00000001\r\n";
}

// The password check on a real display, with keys from the server's own devices: /a sets
// the password; under /s a key brings the verifier's dialog over the full-screen window
// (override-redirect as it is), whose grab the saver holds; a wrong password is refused
// and the saver runs on; the right one ends the run.
void X11Run::CheckThePasswordRun() {
    TurnThePasswordCheckOn(directory_);
    std::vector<std::string> environment = Environment();
    environment.push_back("SAVER_PLATFORM=9x");
    {
        Program change(SHELLTEST, {"/a"}, environment);
        // Under a window manager the dialog lies in the manager's frame: xdotool looks there.
        const std::string found = (directory_ / "found").string();
        const std::string command = "DISPLAY=" + server_.Name() +
                                    " timeout 30 xdotool search --sync --onlyvisible --name "
                                    "'^Change Screen Saver Password$' > " +
                                    found;
        ASSERT_EQ(std::system(command.c_str()), 0) << "the change dialog never appeared";
        unsigned long dialog = 0;
        std::ifstream(found) >> dialog;
        // Typed keys go where the X focus is: the dialog, once it has it.
        ASSERT_TRUE(server_.WaitUntil(
            [&] {
                ::Window focus = 0;
                int revert = 0;
                XGetInputFocus(server_.display(), &focus, &revert);
                return focus == dialog;
            },
            kPatience))
            << "the change dialog never had the focus";
        Xdotool(server_, "type secret7");
        Xdotool(server_, "key Tab");
        Xdotool(server_, "type secret7");
        Xdotool(server_, "key Return");
        ASSERT_EQ(change.Wait(kPatience), 0);
    }
    ASSERT_TRUE(std::filesystem::exists(directory_ / "scrsave.pwd"));

    Program saver(SHELLTEST, {"/s"}, environment);
    std::optional<::Window> full = server_.WaitForTopLevelWindow(kPatience);
    ASSERT_TRUE(full.has_value());
    const auto askForThePassword = [&] { return AskForThePassword(server_, *full); };
    std::optional<::Window> dialog = askForThePassword();
    ASSERT_TRUE(dialog.has_value()) << "no password dialog came over the saver window";
    XWindowAttributes a{};
    ASSERT_NE(XGetWindowAttributes(server_.display(), *dialog, &a), 0);
    EXPECT_TRUE(a.override_redirect);
    Xdotool(server_, "type wrong1");
    Xdotool(server_, "key Return");
    // The refusal closes the dialog by itself; the saver window stays.
    ASSERT_TRUE(server_.WaitUntil(
        [&] { return !DialogOver(server_, "Screen Saver", *full).has_value(); }, kPatience));
    ASSERT_NE(XGetWindowAttributes(server_.display(), *full, &a), 0);
    EXPECT_EQ(a.map_state, IsViewable);

    ASSERT_TRUE(askForThePassword().has_value()) << "the dialog did not come again";
    Xdotool(server_, "type secret7");
    Xdotool(server_, "key Return");
    EXPECT_EQ(saver.Wait(kPatience), 0);
}

TEST_F(X11Run, ThePasswordDialogComesOverTheSaverAndTakesTheTypedPassword) {
    CheckThePasswordRun();
}

TEST_F(X11Run, ThePasswordDialogComesOverTheSaverUnderAWindowManager) {
    const auto manager = StartWindowManager(server_, kPatience);
    ASSERT_NE(manager, nullptr) << "openbox never managed a window (Debian package openbox)";
    CheckThePasswordRun();
}

// Another program that destroys the verifier's window ends the check as a refusal: no
// empty frame is left, the saver runs on and the next key asks again.
TEST_F(X11Run, AVerifierDestroyedByAnotherProgramEndsAsRefused) {
    TurnThePasswordCheckOn(directory_);
    std::vector<std::string> environment = Environment();
    environment.push_back("SAVER_PLATFORM=9x");
    Program saver(SHELLTEST, {"/s"}, environment);
    std::optional<::Window> full = server_.WaitForTopLevelWindow(kPatience);
    ASSERT_TRUE(full.has_value());
    std::optional<::Window> dialog = AskForThePassword(server_, *full);
    ASSERT_TRUE(dialog.has_value()) << "no password dialog came over the saver window";
    const std::size_t before = server_.TopLevelWindows().size();
    XDestroyWindow(server_.display(), *dialog);
    XSync(server_.display(), False);
    // The dialog and its frame go; the saver's window stays.
    EXPECT_TRUE(server_.WaitUntil(
        [&] {
            std::vector<::Window> tops = server_.TopLevelWindows();
            return tops.size() == before - 2 && tops.back() == *full;
        },
        kPatience))
        << "the verifier's frame outlived its dialog";
    XWindowAttributes a{};
    ASSERT_NE(XGetWindowAttributes(server_.display(), *full, &a), 0);
    EXPECT_EQ(a.map_state, IsViewable);
    EXPECT_EQ(saver.Wait(0), -1) << "the saver closed without the password";
    // No password is set: an empty entry closes the saver.
    ASSERT_TRUE(AskForThePassword(server_, *full).has_value()) << "the dialog did not come again";
    Xdotool(server_, "key Return");
    EXPECT_EQ(saver.Wait(kPatience), 0);
}

TEST_F(X11Run, ClockRunsInRealTimeFromSaverTime) {
    std::vector<std::string> environment = Environment();
    environment.push_back("SAVER_TIME=1000000");
    Program probe(X11_PROBE, {"clock"}, environment);
    ASSERT_EQ(probe.Wait(kPatience), 0);
    ASSERT_EQ(probe.Lines().size(), 2u);
    // The calendar starts at SAVER_TIME and moves on with the real clock (a run that
    // takes longer than the patience would be a hang anyway).
    unsigned long calendar = 0;
    ASSERT_EQ(std::sscanf(probe.Lines()[0].c_str(), "calendar %lu", &calendar), 1);
    EXPECT_GE(calendar, 1000000ul);
    EXPECT_LE(calendar, 1000000ul + kPatience / 1000);
    // Sleep waits for real: the tick count has gone on by at least the time slept.
    unsigned long slept = 0;
    ASSERT_EQ(std::sscanf(probe.Lines()[1].c_str(), "slept %lu", &slept), 1);
    EXPECT_GE(slept, 120ul);
}

TEST_F(X11Run, PreviewDrawsOnlyInsideItsHostAndEndsWithIt) {
    const Area hostArea{60, 50, 180, 140};
    ::Window host = SolidWindow(server_, server_.root(), hostArea, 0x0000FF, false);
    auto probe = Probe({"preview", std::to_string(host)});
    ASSERT_TRUE(probe->WaitForLine("preview 120 90", kPatience));
    auto red = [](int, int) { return std::uint32_t{0xFF0000}; };
    EXPECT_TRUE(
        server_.WaitUntil([&] { return Mismatches(server_, hostArea, red) == 0; }, kPatience));
    // Around the host the root is untouched.
    EXPECT_EQ(Mismatches(server_, Area{50, 40, 190, 50}, RootPattern), 0);
    EXPECT_EQ(Mismatches(server_, Area{50, 140, 190, 150}, RootPattern), 0);
    EXPECT_EQ(Mismatches(server_, Area{50, 50, 60, 140}, RootPattern), 0);
    EXPECT_EQ(Mismatches(server_, Area{180, 50, 190, 140}, RootPattern), 0);

    XDestroyWindow(server_.display(), host);
    XSync(server_.display(), False);
    EXPECT_TRUE(probe->WaitForLine("destroyed", kPatience));
    EXPECT_EQ(probe->Wait(kPatience), 0);
}

TEST_F(X11Run, ShellPreviewEndsWhenTheHostGoes) {
    const Area hostArea{10, 10, 90, 70};
    ::Window host = SolidWindow(server_, server_.root(), hostArea, 0x0000FF, false);
    auto saver = ShellTest({"/p", std::to_string(host)});
    ASSERT_TRUE(server_.WaitUntil([&] { return LogIndex("message 0001 ") >= 0; }, kPatience));
    // WS_CHILD | WS_CLIPCHILDREN; the child fills the host's client area at its place.
    EXPECT_GE(LogIndex("window class=WindowsScreenSaverClass title=Preview style=42000000 "
                       "exstyle=00000000 parent=" +
                       std::to_string(host) + " client=0,0,80,60 screen=10,10,90,70"),
              0);
    XDestroyWindow(server_.display(), host);
    XSync(server_.display(), False);
    EXPECT_EQ(saver->Wait(kPatience), 0);
    EXPECT_GE(LogIndex("message 0002 "), 0);
}

TEST_F(X11Run, PreviewOfAWindowThatDoesNotExistGivesMinusOne) {
    // A host that has just gone, and a number that never named a window.
    ::Window gone = SolidWindow(server_, server_.root(), Area{0, 0, 10, 10}, 0, false);
    XDestroyWindow(server_.display(), gone);
    XSync(server_.display(), False);
    for (const std::string& id : {std::to_string(gone), std::string("123456789")}) {
        auto saver = ShellTest({"/p", id});
        EXPECT_EQ(saver->Wait(kPatience), 255) << id;
        EXPECT_LT(LogIndex("message 0001 "), 0) << id;
    }
}

TEST_F(X11Run, LosingTheDisplayEndsTheRunThroughWmDestroy) {
    auto probe = Probe({"full"});
    ASSERT_TRUE(probe->WaitForLine("window 320 240", kPatience));
    ASSERT_TRUE(server_.WaitForTopLevelWindow(kPatience).has_value());
    server_.Kill();
    EXPECT_TRUE(probe->WaitForLine("destroyed", kPatience));
    EXPECT_EQ(probe->Wait(kPatience), 0);
}

TEST_F(X11Run, LosingTheDisplayEndsTheDialog) {
    auto saver = ShellTest({"/c"});
    ASSERT_TRUE(server_.WaitUntil([&] { return LogIndex("dialog") >= 0; }, kPatience));
    server_.Kill();
    // The dialog goes as if cancelled: its result 0 is the exit code.
    EXPECT_EQ(saver->Wait(kPatience), 0);
}

}  // namespace
