// The layer's windows among the other programs of a desktop: the properties they are found
// by (the title following SetWindowTextA), FindWindowA and SetForegroundWindow across
// programs, a second full-screen saver that only brings the first to the front, messages
// posted from one program to another, and the full-screen grab under a window manager.
// GoogleTest comes before X's headers, whose None macro would hit it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "saver_programs.h"
#include "x_session.h"

namespace {

using support::PrivateServer;
using support::Program;

// The size of each test's private screen. CoveringWindow spans it, and the "window 320 240" lines
// awaited from the probe spell out the same numbers, so the three have to change together.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kPatience = 30000;  // ms; only a bound for a hang, never a measure
// Win32 message numbers, which Post hands to the probe as decimal text.
constexpr unsigned kWmHelp = 0x0053;
constexpr unsigned kWmContextMenu = 0x007B;
constexpr unsigned kWmClose = 0x0010;
constexpr unsigned kWmKeyDown = 0x0100;

// A property as bytes, with its type; empty when it is missing.
struct Property {
    // The name of the property's type atom, such as "CARDINAL" or "UTF8_STRING".
    std::string type;
    // The raw value, null bytes included. A format 32 item takes sizeof(long) bytes here, not
    // four, because Xlib hands such items out as C longs.
    std::string bytes;
};

// Reads at most 1024 units of 32 bits, that is 4096 bytes, and accepts a property of whatever
// type; the callers check the type themselves.
Property ReadProperty(Display* display, ::Window id, const char* name) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Property out;
    // Success alone does not mean that the property exists: for a missing one Xlib reports type 0
    // and leaves data null. A property of zero length does get a buffer, so its type is still
    // recorded beside empty bytes.
    if (XGetWindowProperty(display, id, XInternAtom(display, name, False), 0, 1024, False,
                           AnyPropertyType, &type, &format, &items, &after, &data) == Success &&
        data != nullptr) {
        if (char* typeName = type != 0 ? XGetAtomName(display, type) : nullptr) {
            out.type = typeName;
            XFree(typeName);
        }
        // With 8-byte longs, one format 32 process id gives 1 * 8 = 8 bytes, while the format 8
        // title "Screen Saver" gives 12 * 1 = 12.
        const std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
        // The length is passed because WM_CLASS holds null bytes between and after its two
        // strings; a plain C string copy would stop at the first.
        out.bytes.assign(reinterpret_cast<char*>(data), items * unit);
    }
    // Freed outside the branch above, so the buffer goes back to Xlib whichever way the checks
    // went.
    if (data != nullptr) {
        XFree(data);
    }
    return out;
}

// Returns the second string of WM_CLASS, where the layer puts the Win32 class name; the first is
// the program's name. A window without the property gives an empty string, which matches no class
// looked for here.
std::string ClassOf(Display* display, ::Window id) {
    XClassHint hint{};
    if (XGetClassHint(display, id, &hint) == 0) {
        return "";
    }
    std::string out = hint.res_class != nullptr ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return out;
}

// The viewable top-level windows of that Win32 class, bottom first.
std::vector<::Window> WindowsOfClass(PrivateServer& server, const std::string& className) {
    std::vector<::Window> out;
    for (::Window w : server.TopLevelWindows()) {
        XWindowAttributes a{};
        // A zero status skips a window whose attributes cannot be had, such as one destroyed since
        // the listing. The map state is tested before the class, so hidden windows cost no further
        // request.
        if (XGetWindowAttributes(server.display(), w, &a) != 0 && a.map_state == IsViewable &&
            ClassOf(server.display(), w) == className) {
            out.push_back(w);
        }
    }
    return out;
}

// Polls until a viewable window of the saver class exists, and returns an empty optional when the
// patience runs out. The result of WaitUntil can be ignored because found already tells the two
// outcomes apart.
std::optional<::Window> WaitForSaverWindow(PrivateServer& server) {
    std::optional<::Window> found;
    server.WaitUntil(
        [&] {
            std::vector<::Window> windows = WindowsOfClass(server, "WindowsScreenSaverClass");
            if (windows.empty()) {
                return false;
            }
            // The list runs bottom first, so the last entry is the uppermost saver window.
            found = windows.back();
            return true;
        },
        kPatience);
    return found;
}

::Window CoveringWindow(PrivateServer& server) {
    // Override-redirect keeps a window manager from framing, moving or focusing the window, so it
    // lies exactly over the screen and leaves the focus where it was. The caller destroys it.
    XSetWindowAttributes attributes{};
    attributes.background_pixel = 0x00FF00;
    attributes.override_redirect = True;
    ::Window w =
        XCreateWindow(server.display(), server.root(), 0, 0, kWidth, kHeight, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWBackPixel | CWOverrideRedirect, &attributes);
    XMapRaised(server.display(), w);
    // The round trip makes sure the server has handled the mapping before the caller starts
    // another program or looks at the stacking order.
    XSync(server.display(), False);
    return w;
}

// Walks the stack from the top down and lets the first viewable window decide. With A and B
// viewable and an unmapped C above them, B is the topmost; with nothing viewable the answer is
// false.
bool IsTopmost(PrivateServer& server, ::Window id) {
    std::vector<::Window> tops = server.TopLevelWindows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(server.display(), *it, &a) != 0 && a.map_state == IsViewable) {
            return *it == id;
        }
    }
    return false;
}

// GoogleTest builds a new fixture object for each test, so each one has its own X server and
// directory, and no window, selection or grab carries over from one test to the next.
class X11Desktop : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server_.Running()) << "Xvfb could not be started (Debian package xvfb)";
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's directory.
        directory_ = std::filesystem::temp_directory_path() /
                     ("x11_desktop_" + std::to_string(getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(directory_);
    }
    // GoogleTest calls this even when SetUp failed before directory_ was set; removing an empty
    // path then removes nothing.
    void TearDown() override { std::filesystem::remove_all(directory_); }

    // DISPLAY sends the started programs to the private server instead of the user's own screen,
    // and SAVER_WINDIR names the directory that TearDown removes.
    std::vector<std::string> Environment() const {
        return {"DISPLAY=" + server_.Name(), "SAVER_VIDEO=x11",
                "SAVER_WINDIR=" + directory_.string()};
    }
    std::unique_ptr<Program> Run(const std::string& path, const std::vector<std::string>& args) {
        return std::make_unique<Program>(path, args, Environment());
    }
    // The tail's words as the probe's arguments.
    std::unique_ptr<Program> Probe(const std::string& tail) {
        std::vector<std::string> words;
        // Splitting at white space makes "find - Screen Saver" four arguments: find, -, Screen and
        // Saver. A title of several words therefore reaches the probe in pieces, and quotes in the
        // tail would have no effect.
        std::istringstream in(tail);
        for (std::string word; in >> word;) {
            words.push_back(word);
        }
        return Run(X11_PROBE, words);
    }

    // As a base class member it is destroyed after the members of the derived fixtures, so the
    // server outlives the programs held in receiver_ and manager_.
    PrivateServer server_{kWidth, kHeight};
    std::filesystem::path directory_;
};

// The process and the machine that a window names.
void ExpectProcessAndMachine(Display* d, ::Window window, pid_t process) {
    const Property pid = ReadProperty(d, window, "_NET_WM_PID");
    EXPECT_EQ(pid.type, "CARDINAL");
    // The size has to be checked before the bytes are read as a long, since a missing property has
    // none. A failure here leaves this helper but not the test that called it.
    ASSERT_EQ(pid.bytes.size(), sizeof(long));
    EXPECT_EQ(*reinterpret_cast<const long*>(pid.bytes.data()), process);
    // One byte more than the longest host name, for the closing null.
    char host[HOST_NAME_MAX + 1] = "";
    ASSERT_EQ(gethostname(host, sizeof host), 0);
    EXPECT_EQ(ReadProperty(d, window, "WM_CLIENT_MACHINE").bytes, host);
}

// The viewable top-level window whose _NET_WM_PID names that process.
std::optional<::Window> WaitForWindowOf(PrivateServer& server, pid_t process) {
    std::optional<::Window> found;
    server.WaitUntil(
        [&] {
            for (::Window w : server.TopLevelWindows()) {
                XWindowAttributes a{};
                const Property pid = ReadProperty(server.display(), w, "_NET_WM_PID");
                // Windows without a process id give zero bytes and are passed over here, before
                // the cast that needs a whole long.
                if (pid.bytes.size() == sizeof(long) &&
                    *reinterpret_cast<const long*>(pid.bytes.data()) == process &&
                    XGetWindowAttributes(server.display(), w, &a) != 0 &&
                    a.map_state == IsViewable) {
                    found = w;
                    return true;
                }
            }
            return false;
        },
        kPatience);
    return found;
}

// Checks the properties twice over: directly through Xlib, and then by letting xdotool find the
// window by its class, as a separate program would.
TEST_F(X11Desktop, TheFullScreenWindowCarriesItsIdentity) {
    auto saver = Run(SHELLTEST, {"/s"});
    std::optional<::Window> window = WaitForSaverWindow(server_);
    ASSERT_TRUE(window.has_value()) << "no window of class WindowsScreenSaverClass appeared";
    Display* d = server_.display();
    // WM_CLASS is two null-terminated strings, 9 + 1 + 23 + 1 = 34 bytes. The length is given
    // because a std::string made from the literal alone would end after "shelltest".
    EXPECT_EQ(ReadProperty(d, *window, "WM_CLASS").bytes,
              std::string("shelltest\0WindowsScreenSaverClass\0", 34));
    EXPECT_EQ(ReadProperty(d, *window, "WM_NAME").bytes, "Screen Saver");
    const Property utf8 = ReadProperty(d, *window, "_NET_WM_NAME");
    EXPECT_EQ(utf8.type, "UTF8_STRING");
    EXPECT_EQ(utf8.bytes, "Screen Saver");
    ExpectProcessAndMachine(d, *window, saver->pid());

    // What a user's tools search by.
    const std::string command = "DISPLAY=" + server_.Name() +
                                " xdotool search --class WindowsScreenSaverClass > " +
                                (directory_ / "found").string();
    // The shell hands back xdotool's exit status, which is not zero when the search matches
    // nothing.
    ASSERT_EQ(std::system(command.c_str()), 0) << "xdotool found no window of the class";
    std::FILE* found = std::fopen((directory_ / "found").c_str(), "r");
    ASSERT_NE(found, nullptr);
    unsigned long id = 0;
    // xdotool prints window ids in decimal, one to a line; the first is read and compared with the
    // window found above.
    EXPECT_EQ(std::fscanf(found, "%lu", &id), 1);
    std::fclose(found);
    EXPECT_EQ(id, *window);
}

// Each space key makes the probe set its next title and print a line for it, so the cases have to
// stay in the probe's order. WM_NAME is expected to hold the title's own bytes and _NET_WM_NAME
// the same title in UTF-8.
TEST_F(X11Desktop, TheTitleFollowsSetWindowText) {
    std::vector<std::string> environment = Environment();
    environment.push_back("SAVER_CODEPAGE=932");
    Program probe(X11_PROBE, {"titles"}, environment);
    ASSERT_TRUE(probe.WaitForLine("window 320 240", kPatience));
    std::optional<::Window> window = server_.WaitForTopLevelWindow(kPatience);
    ASSERT_TRUE(window.has_value());
    Display* d = server_.display();
    EXPECT_EQ(ReadProperty(d, *window, "WM_NAME").bytes, "full");
    struct Case {
        const char* line;
        std::string bytes;  // WM_NAME: the title's bytes
        std::string utf8;   // _NET_WM_NAME
    };
    // The second case tells the two properties apart: four bytes in WM_NAME against six in
    // _NET_WM_NAME under the code page set above. The third checks that an empty title clears
    // both.
    const Case cases[] = {
        {"title 1", "Second title", "Second title"},
        {"title 2", "\x90\xdd\x92\xe8", "\xe8\xa8\xad\xe5\xae\x9a"},
        {"title 3", "", ""},
    };
    for (const Case& c : cases) {
        server_.SendKey(*window, XK_space);
        ASSERT_TRUE(probe.WaitForLine(c.line, kPatience)) << c.line;
        // The probe's line and the property change reach the test by different routes, so the
        // properties are polled. Both must match in the same poll.
        EXPECT_TRUE(server_.WaitUntil(
            [&] {
                return ReadProperty(d, *window, "WM_NAME").bytes == c.bytes &&
                       ReadProperty(d, *window, "_NET_WM_NAME").bytes == c.utf8;
            },
            kPatience))
            << c.line << ": the X window's title did not follow (WM_NAME now \""
            << ReadProperty(d, *window, "WM_NAME").bytes << "\")";
        // This compares pointers, which is enough because c refers to an element of cases; it
        // holds for the first case alone.
        if (c.line == cases[0].line) {
            // Another program finds the window by its new title.
            auto finder = Probe("find - Second title");
            EXPECT_TRUE(finder->WaitForLine("found " + std::to_string(*window) + " 1", kPatience));
            finder->Wait(kPatience);
        }
    }
    // The last title was empty, so this also shows that the property is still there with its type
    // rather than deleted.
    EXPECT_EQ(ReadProperty(d, *window, "_NET_WM_NAME").type, "UTF8_STRING");
}

// Runs one dialog at a time and ends it before the next starts, because the search for "#32770" by
// class names no program and could otherwise find the dialog of an earlier round.
TEST_F(X11Desktop, EachConfigurationDialogCarriesItsIdentity) {
    std::vector<std::string> programs = {SHELLTEST};
    for (const std::string& saver : support::SaverPrograms(SAVER_PROGRAMS)) {
        programs.push_back(saver);
    }
    for (const std::string& path : programs) {
        auto program = Run(path, {"/c"});
        // Looked up by process id rather than by class, so that a wrong class shows up in the
        // check below instead of as a window that never appeared.
        std::optional<::Window> dialog = WaitForWindowOf(server_, program->pid());
        ASSERT_TRUE(dialog.has_value()) << path << ": the dialog's window never appeared";
        Display* d = server_.display();
        const std::string name = std::filesystem::path(path).filename().string();
        // The eight added bytes are the null that ends the program's name, the six characters of
        // "#32770" and its own null. Without the explicit length the literal would count as empty.
        EXPECT_EQ(ReadProperty(d, *dialog, "WM_CLASS").bytes, name + std::string("\0#32770\0", 8))
            << path;
        const std::string title = ReadProperty(d, *dialog, "WM_NAME").bytes;
        EXPECT_FALSE(title.empty()) << path;
        // The test knows the exact title of this one program; for the savers it asks no more than
        // that there is one.
        if (path == SHELLTEST) {
            EXPECT_EQ(title, "Shell test");
        }
        const Property utf8 = ReadProperty(d, *dialog, "_NET_WM_NAME");
        EXPECT_EQ(utf8.type, "UTF8_STRING") << path;
        EXPECT_FALSE(utf8.bytes.empty()) << path;
        ExpectProcessAndMachine(d, *dialog, program->pid());
        // The window is the program's: another program's FindWindowA finds it by class.
        auto finder = Probe("find #32770 -");
        EXPECT_TRUE(finder->WaitForLine("found " + std::to_string(*dialog) + " 1", kPatience))
            << path;
        finder->Wait(kPatience);
        ASSERT_EQ(kill(program->pid(), SIGTERM), 0);
        EXPECT_EQ(program->Wait(kPatience), support::kEndedBySigterm) << path;
    }
}

TEST_F(X11Desktop, FindWindowFindsAWindowOfAnotherProgram) {
    auto saver = Run(SHELLTEST, {"/s"});
    std::optional<::Window> window = WaitForSaverWindow(server_);
    ASSERT_TRUE(window.has_value());
    const std::string id = std::to_string(*window);
    struct Case {
        const char* tail;
        std::string line;
    };
    // The cases show the matching rules: letter case does not count, a dash leaves the class or
    // the title open, and when both are given both must match.
    const Case cases[] = {
        {"find WindowsScreenSaverClass Screen Saver", "found " + id + " 1"},
        {"find windowsscreensaverclass SCREEN SAVER", "found " + id + " 1"},
        {"find - Screen Saver", "found " + id + " 1"},
        {"find WindowsScreenSaverClass -", "found " + id + " 1"},
        {"find WindowsScreenSaverClass Preview", "none"},
        {"find Other Screen Saver", "none"},
    };
    for (const Case& c : cases) {
        auto probe = Probe(c.tail);
        EXPECT_TRUE(probe->WaitForLine(c.line, kPatience)) << c.tail;
        probe->Wait(kPatience);
    }
    // Finding it and bringing it to the front left it running.
    EXPECT_EQ(saver->Wait(0), -1);
}

// The running saver is covered before the second start, so finding it on top afterwards proves
// that the second program raised it. The second must then end by itself with 0 and leave no window
// of its own.
TEST_F(X11Desktop, ASecondFullScreenRunOnlyBringsTheRunningSaverToTheFront) {
    struct Case {
        std::string first;
        std::string second;
    };
    // The shell's test program twice, then each saver while the next one runs.
    const std::vector<std::string> savers = support::SaverPrograms(SAVER_PROGRAMS);
    // With a single saver the ring below would pair it with itself, and no pair of different
    // programs would be tested.
    ASSERT_GE(savers.size(), 2u);
    std::vector<Case> cases = {{SHELLTEST, SHELLTEST}};
    // The savers form a ring: with three of them the pairs are 0 then 1, 1 then 2 and 2 then 0, so
    // each one runs first once and second once.
    for (std::size_t i = 0; i < savers.size(); ++i) {
        cases.push_back({savers[i], savers[(i + 1) % savers.size()]});
    }
    for (const Case& c : cases) {
        const std::string pair = c.first + " then " + c.second;
        auto running = Run(c.first, {"/s"});
        std::optional<::Window> window = WaitForSaverWindow(server_);
        ASSERT_TRUE(window.has_value()) << pair;
        // Another program's window over it, which does not take the focus.
        ::Window cover = CoveringWindow(server_);
        // Were the cover not yet on top, the later check of the saver could pass without anything
        // having been raised.
        ASSERT_TRUE(server_.WaitUntil([&] { return IsTopmost(server_, cover); }, kPatience));

        auto second = Run(c.second, {"/s"});
        EXPECT_EQ(second->Wait(kPatience), 0) << pair;
        EXPECT_TRUE(server_.WaitUntil([&] { return IsTopmost(server_, *window); }, kPatience))
            << pair << ": the running saver was not brought to the front";
        EXPECT_EQ(WindowsOfClass(server_, "WindowsScreenSaverClass").size(), 1u) << pair;
        EXPECT_EQ(running->Wait(0), -1) << pair << ": the running saver ended";

        XDestroyWindow(server_.display(), cover);
        XSync(server_.display(), False);
        ASSERT_EQ(kill(running->pid(), SIGTERM), 0);
        EXPECT_EQ(running->Wait(kPatience), support::kEndedBySigterm) << pair;
        // The old window must be gone before the next round, or WaitForSaverWindow could return it
        // in place of the new saver's.
        ASSERT_TRUE(server_.WaitUntil(
            [&] { return WindowsOfClass(server_, "WindowsScreenSaverClass").empty(); }, kPatience));
    }
}

// The selection whose owner is the one full-screen saver of the display.
::Window RegisteredSaver(PrivateServer& server) {
    // The X server keeps at most one owner per selection and drops the owner when its window or
    // its client goes away. No owner gives 0.
    Display* d = server.display();
    return XGetSelectionOwner(d, XInternAtom(d, "_SAVER_RUNNING_WindowsScreenSaverClass", False));
}

// Empty when the window has no process id or one of an unexpected size, so callers can compare the
// result with a process id directly.
std::optional<long> ProcessOf(Display* d, ::Window id) {
    const Property pid = ReadProperty(d, id, "_NET_WM_PID");
    if (pid.bytes.size() != sizeof(long)) {
        return std::nullopt;
    }
    return *reinterpret_cast<const long*>(pid.bytes.data());
}

// Starts twenty savers of mixed kinds together, thirty times over, and expects nineteen to end
// with 0. The one left must be the process behind both the single shown window and the
// registration.
TEST_F(X11Desktop, TwentyFullScreenStartsAtOnceLeaveExactlyOneSaver) {
    constexpr int kStarts = 20;
    constexpr int kRuns = 30;
    const std::vector<std::string> savers = support::SaverPrograms(SAVER_PROGRAMS);
    ASSERT_GE(savers.size(), 3u) << "the race wants three kinds of saver";
    for (int run = 0; run < kRuns; ++run) {
        const std::string what = "run " + std::to_string(run);
        std::vector<std::unique_ptr<Program>> programs;
        for (int i = 0; i < kStarts; ++i) {
            // The kinds take turns: with three savers, starts 0, 1 and 2 differ, start 3 is the
            // first kind again and start 19 is 19 % 3 = 1, the second.
            programs.push_back(Run(savers[i % savers.size()], {"/s"}));
        }
        // Each start that finds another saver ends with 0; all but one end.
        std::vector<int> codes(kStarts, -1);
        // Once a start is marked here, endedCount does not call Wait on it again, so the exit code
        // caught the first time stays in codes.
        std::vector<bool> ended(kStarts, false);
        const auto endedCount = [&] {
            int count = 0;
            for (int i = 0; i < kStarts; ++i) {
                // The flag is tested first, so the assignment happens only for starts not yet seen
                // to end. One still running writes -1 and is asked again at the next count.
                if (!ended[i] && (codes[i] = programs[i]->Wait(0)) != -1) {
                    ended[i] = true;
                }
                count += ended[i] ? 1 : 0;
            }
            return count;
        };
        ASSERT_TRUE(server_.WaitUntil([&] { return endedCount() >= kStarts - 1; }, kPatience))
            << what << ": only " << endedCount() << " of " << kStarts << " starts ended";
        // A second count after the wait: had the last saver ended as well in the meantime, this
        // would give 20 instead of 19.
        ASSERT_EQ(endedCount(), kStarts - 1) << what << ": no saver stayed up";
        // Exactly one start is unmarked at this point, so the loop below is sure to replace the -1
        // before it is used as an index.
        int survivor = -1;
        for (int i = 0; i < kStarts; ++i) {
            if (ended[i]) {
                EXPECT_EQ(codes[i], 0) << what << ", start " << i;
            } else {
                survivor = i;
            }
        }
        // The one left shows its window, which holds the registration.
        Display* d = server_.display();
        const pid_t pid = programs[survivor]->pid();
        std::vector<::Window> shown;
        ::Window owner = 0;
        ASSERT_TRUE(server_.WaitUntil(
            [&] {
                shown = WindowsOfClass(server_, "WindowsScreenSaverClass");
                owner = RegisteredSaver(server_);
                // The three conditions have to hold in one poll, as the survivor may still be
                // setting up its window when the others are gone. The owner is compared with a
                // shown window first, so ProcessOf is not asked about window 0.
                return shown.size() == 1 && owner == shown.front() && ProcessOf(d, owner) == pid;
            },
            kPatience))
            << what << ": the saver left is not the one shown window that holds the registration ("
            << shown.size() << " shown, the registration's owner " << owner << " of process "
            << ProcessOf(d, owner).value_or(0) << ", the saver left " << pid << ")";
        EXPECT_EQ(programs[survivor]->Wait(0), -1) << what << ": the saver left ended";

        ASSERT_EQ(kill(pid, SIGTERM), 0);
        EXPECT_EQ(programs[survivor]->Wait(kPatience), support::kEndedBySigterm) << what;
        // Both the window and the registration must be gone before the next run, or its starts
        // could meet the previous saver and all end.
        ASSERT_TRUE(server_.WaitUntil(
            [&] {
                return WindowsOfClass(server_, "WindowsScreenSaverClass").empty() &&
                       RegisteredSaver(server_) == 0;
            },
            kPatience))
            << what << ": the saver's window or its registration outlived it";
    }
}

TEST_F(X11Desktop, AWindowThatOnlyCopiesTheClassAndTitleStopsNoSaver) {
    // Another program's window that says what a saver window says, shown over the screen.
    Display* d = server_.display();
    ::Window copy = CoveringWindow(server_);
    // XClassHint wants pointers to non-const characters, but XSetClassHint just reads them, so
    // casting the literals does no harm.
    XClassHint hint{const_cast<char*>("copy"), const_cast<char*>("WindowsScreenSaverClass")};
    XSetClassHint(d, copy, &hint);
    XStoreName(d, copy, "Screen Saver");
    XSync(d, False);
    for (const std::string& saver : support::SaverPrograms(SAVER_PROGRAMS)) {
        auto program = Run(saver, {"/s"});
        ASSERT_TRUE(server_.WaitUntil(
            [&] {
                // WaitForSaverWindow would be satisfied by the copy itself, so the start is
                // recognised by the registration and by the process id of its owner.
                const ::Window owner = RegisteredSaver(server_);
                return owner != 0 && ProcessOf(d, owner) == program->pid();
            },
            kPatience))
            << saver << ": the saver did not start beside the copy";
        EXPECT_EQ(program->Wait(0), -1) << saver << " ended";
        ASSERT_EQ(kill(program->pid(), SIGTERM), 0);
        EXPECT_EQ(program->Wait(kPatience), support::kEndedBySigterm) << saver;
    }
    XDestroyWindow(d, copy);
    XSync(d, False);
}

// Keeps a probe running whose full-screen window receives the messages and prints a line for those
// it gets. A second probe, started anew for each post, plays the other program.
class X11PostedMessages : public X11Desktop {
  protected:
    void SetUp() override {
        X11Desktop::SetUp();
        receiver_ = Probe("full");
        ASSERT_TRUE(receiver_->WaitForLine("window 320 240", kPatience));
        // The receiver is the one program started on this server so far, so the top-level window
        // found is its own.
        std::optional<::Window> window = server_.WaitForTopLevelWindow(kPatience);
        ASSERT_TRUE(window.has_value());
        window_ = *window;
    }
    // Waits for the sender to end, so successive posts go out one after another. "posted 1" tells
    // that the message was sent, not that the receiver took it: the dropped messages below get the
    // same answer.
    void Post(unsigned message, unsigned long wParam, unsigned long lParam) {
        auto sender = Probe("post " + std::to_string(window_) + " " + std::to_string(message) +
                            " " + std::to_string(wParam) + " " + std::to_string(lParam));
        EXPECT_TRUE(sender->WaitForLine("posted 1", kPatience));
        EXPECT_EQ(sender->Wait(kPatience), 0);
    }

    std::unique_ptr<Program> receiver_;
    ::Window window_ = 0;
};

TEST_F(X11PostedMessages, HelpAndContextMenuArriveWithTheirWindowMadeLocal) {
    // The window id sent as wParam comes out as "self". The numbers go out in decimal and come
    // back in hexadecimal: 0x00500040 is sent as 5242944 and printed as 500040.
    Post(kWmContextMenu, window_, 0x00500040);
    EXPECT_TRUE(receiver_->WaitForLine("contextmenu self 500040", kPatience));
    // 1234 is 4d2 in hexadecimal. It does not name the receiver's window, so it arrives as it was
    // sent, and the lParam keeps its high bits.
    Post(kWmContextMenu, 1234, 0xFFFF0002);
    EXPECT_TRUE(receiver_->WaitForLine("contextmenu 4d2 ffff0002", kPatience));
    // The sender's HELPINFO pointer means nothing here: the window gets one of its own.
    Post(kWmHelp, 0, 0x12345678);
    EXPECT_TRUE(receiver_->WaitForLine("help self window", kPatience));
}

TEST_F(X11PostedMessages, EveryOtherMessageFromOutsideIsDropped) {
    // Had any of these arrived, the window would have closed or been destroyed.
    Post(kWmKeyDown, 27, 0);
    Post(kWmClose, 0, 0);
    Post(0x8000, 0, 0);
    // Not the layer's message at all, and the layer's with the wrong format.
    for (int format : {32, 8}) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window_;
        // Each round has one thing wrong: an unrelated message type with format 32, then the
        // layer's own type with format 8.
        event.xclient.message_type =
            XInternAtom(server_.display(), format == 32 ? "OTHER" : "_SAVER_WINDOW_MESSAGE", False);
        event.xclient.format = format;
        // Had either event been accepted, it would count as a help message and leave a line
        // starting with "help", which the loop at the end looks for.
        event.xclient.data.l[0] = kWmHelp;
        XSendEvent(server_.display(), window_, False, NoEventMask, &event);
    }
    XSync(server_.display(), False);
    // A message that is let through closes the sequence. Once its line is there, the events sent
    // before it have had their turn, so a missing line means dropped and not merely late.
    Post(kWmContextMenu, window_, 0);
    ASSERT_TRUE(receiver_->WaitForLine("contextmenu self 0", kPatience));
    for (const std::string& line : receiver_->Lines()) {
        // A search backwards from position 0 can match just at the start of the line, so this is a
        // prefix test.
        EXPECT_EQ(line.rfind("help", 0), std::string::npos) << line;
        EXPECT_NE(line, "close");
        EXPECT_NE(line, "destroyed");
    }
}

TEST_F(X11PostedMessages, APreviewPassesARightClickOnToItsHostInAnotherProgram) {
    // The receiver's window serves as the host, its id passed in decimal after /p.
    auto preview = Run(SHELLTEST, {"/p", std::to_string(window_)});
    // The preview is a child of the host's window: wait until it is mapped there.
    ASSERT_TRUE(server_.WaitUntil(
        [&] {
            for (::Window child : server_.ChildrenOf(window_)) {
                XWindowAttributes a{};
                if (XGetWindowAttributes(server_.display(), child, &a) != 0 &&
                    a.map_state == IsViewable) {
                    return true;
                }
            }
            return false;
        },
        kPatience))
        << "the preview never appeared in its host";
    const std::string command = "DISPLAY=" + server_.Name() + " xdotool mousemove 100 80 click 3";
    ASSERT_EQ(std::system(command.c_str()), 0) << "xdotool is needed (Debian package xdotool)";
    // The position is packed with y in the high half: 80 is 0x50 and 100 is 0x64, hence 500064.
    // "self" shows that the message names the host's window, although the click landed on the
    // preview inside it.
    EXPECT_TRUE(receiver_->WaitForLine("contextmenu self 500064", kPatience));
}

// Whether another client could take the keyboard or the pointer now (a grab it gets is let
// go at once).
enum class Grabbable { Both, Neither, Mixed };

// A grab held by another client makes the attempt fail without disturbing that client. Both are
// tried whatever the first result, so that a saver holding just one of the two shows up as Mixed.
Grabbable TryGrabs(PrivateServer& server) {
    Display* d = server.display();
    const bool keyboard = XGrabKeyboard(d, server.root(), False, GrabModeAsync, GrabModeAsync,
                                        CurrentTime) == GrabSuccess;
    const bool pointer = XGrabPointer(d, server.root(), False, ButtonPressMask, GrabModeAsync,
                                      GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
    // Letting go of a grab that this client did not get has no effect, so no check is needed. The
    // sync makes sure the release is done before a saver tries for its own grabs.
    XUngrabKeyboard(d, CurrentTime);
    XUngrabPointer(d, CurrentTime);
    XSync(d, False);
    return keyboard && pointer ? Grabbable::Both
                               : (!keyboard && !pointer ? Grabbable::Neither : Grabbable::Mixed);
}

// Asks for this exact window: focus on a child of it or on the manager's frame around it does not
// count.
bool HasFocus(PrivateServer& server, ::Window id) {
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(server.display(), &focus, &revert);
    return focus == id;
}

// A real window manager, and another application's window with the focus.
class X11UnderWindowManager : public X11Desktop {
  protected:
    void SetUp() override {
        X11Desktop::SetUp();
        manager_ = StartWindowManager(server_, kPatience);
        ASSERT_NE(manager_, nullptr) << "openbox never managed a window (Debian package openbox)";
        Display* d = server_.display();
        other_ = XCreateSimpleWindow(d, server_.root(), 100, 80, 120, 90, 0, 0, 0xFFFFFF);
        XStoreName(d, other_, "Other application");
        // The test's own connection selects these events, which is what lets OtherWindowsInput
        // count them later.
        XSelectInput(d, other_, KeyPressMask | ButtonPressMask);
        XMapWindow(d, other_);
        XSync(d, False);
        ASSERT_TRUE(server_.WaitUntil(
            [&] {
                XWindowAttributes a{};
                // The manager maps the window in its own time, and setting the focus to a window
                // that is not viewable is an X error, so the focus is requested only after this
                // check.
                if (XGetWindowAttributes(d, other_, &a) == 0 || a.map_state != IsViewable) {
                    return false;
                }
                return TakeFocus(other_);
            },
            kPatience))
            << "the other application never had the focus";
    }

    // Whether the window has the focus; gives it the focus when not, for the next call.
    bool TakeFocus(::Window id) {
        if (HasFocus(server_, id)) {
            return true;
        }
        XSetInputFocus(server_.display(), id, RevertToParent, CurrentTime);
        XSync(server_.display(), False);
        return HasFocus(server_, id);
    }

    // The X id of the shell test's dialog once it is shown, or 0 when it is not within 30 s.
    // The manager's frame holds the dialog's window: xdotool looks under it.
    unsigned long WaitForDialog() {
        const std::string found = (directory_ / "found").string();
        // With --sync xdotool waits for a match by itself, so timeout puts the bound on it. The
        // anchors in the pattern keep longer titles that contain these words from matching.
        const std::string command = "DISPLAY=" + server_.Name() +
                                    " timeout 30 xdotool search --sync --onlyvisible" +
                                    " --name '^Shell test$' > " + found;
        unsigned long id = 0;
        if (std::system(command.c_str()) == 0) {
            if (std::FILE* file = std::fopen(found.c_str(), "r")) {
                // A file without a number leaves 0, the same answer as a search that timed out, so
                // callers have one value to test.
                if (std::fscanf(file, "%lu", &id) != 1) {
                    id = 0;
                }
                std::fclose(file);
            }
        }
        return id;
    }

    // Events that reached the other application's window since the last call.
    int OtherWindowsInput() {
        // The round trip brings the events the server has sent so far into the local queue, where
        // the check below takes them out without blocking. The next call therefore counts from
        // zero.
        XSync(server_.display(), False);
        int count = 0;
        XEvent e{};
        while (XCheckWindowEvent(server_.display(), other_, KeyPressMask | ButtonPressMask, &e)) {
            ++count;
        }
        return count;
    }

    void Xdotool(const std::string& arguments) {
        const std::string command = "DISPLAY=" + server_.Name() + " xdotool " + arguments;
        ASSERT_EQ(std::system(command.c_str()), 0) << "xdotool is needed (Debian package xdotool)";
    }

    std::unique_ptr<Program> manager_;
    ::Window other_ = 0;
};

// Another application has the focus and lies under the saver, so an input that slipped past would
// be counted there. Each program meets each input in a run of its own, because the first input
// ends it.
TEST_F(X11UnderWindowManager, TheFirstKeyOrClickEndsTheSaverAndReachesNoOtherWindow) {
    // The point 160, 120 lies inside the other window as it was created, which spans 100 to 219
    // across and 80 to 169 down.
    const std::string inputs[] = {"key a", "mousemove 160 120 click 1",
                                  "mousemove 160 120 click 3"};
    std::vector<std::string> programs = {SHELLTEST};
    for (const std::string& saver : support::SaverPrograms(SAVER_PROGRAMS)) {
        programs.push_back(saver);
    }
    for (const std::string& program : programs) {
        for (const std::string& input : inputs) {
            const std::string what = program + ", " + input;
            auto saver = Run(program, {"/s"});
            ASSERT_TRUE(WaitForSaverWindow(server_).has_value()) << what;
            // The window can be shown before the grabs are held. Input sent in between would test
            // the timing rather than the grabs, so both must be taken first.
            EXPECT_TRUE(server_.WaitUntil([&] { return TryGrabs(server_) == Grabbable::Neither; },
                                          kPatience))
                << what << ": the saver never held the keyboard and the pointer";
            Xdotool(input);
            EXPECT_EQ(saver->Wait(kPatience), 0) << what;
            // Counted after the saver has ended, and the count also empties the queue for the next
            // input.
            EXPECT_EQ(OtherWindowsInput(), 0) << what << " reached the other application";
            // The grabs go with the window.
            EXPECT_TRUE(
                server_.WaitUntil([&] { return TryGrabs(server_) == Grabbable::Both; }, kPatience))
                << what << ": the grabs outlived the saver";
        }
    }
}

// Tries the grabs with the dialog alone and again with the preview beside it. The last two checks
// make sure both programs were still running, as ended ones would hold no grab either.
TEST_F(X11UnderWindowManager, PreviewAndConfigureGrabNothing) {
    auto dialog = Run(SHELLTEST, {"/c"});
    ASSERT_NE(WaitForDialog(), 0u) << "the dialog never appeared (waited 30 s)";
    EXPECT_EQ(TryGrabs(server_), Grabbable::Both);
    auto preview = Run(SHELLTEST, {"/p", std::to_string(other_)});
    ASSERT_TRUE(server_.WaitUntil([&] { return !server_.ChildrenOf(other_).empty(); }, kPatience))
        << "the preview never appeared in its host";
    EXPECT_EQ(TryGrabs(server_), Grabbable::Both);
    EXPECT_EQ(dialog->Wait(0), -1);
    EXPECT_EQ(preview->Wait(0), -1);
}

TEST_F(X11UnderWindowManager, AManagedWindowIsFoundUnderItsFrameAndActivatedThroughTheManager) {
    auto dialog = Run(SHELLTEST, {"/c"});
    const unsigned long id = WaitForDialog();
    ASSERT_NE(id, 0u) << "the dialog never appeared (waited 30 s)";
    // The other application takes the focus back (again, should the manager give the new
    // dialog the focus after that); the probe's SetForegroundWindow then asks the manager to
    // activate the dialog.
    ASSERT_TRUE(server_.WaitUntil([&] { return TakeFocus(other_); }, kPatience))
        << "the other application never got the focus back";
    auto probe = Probe("find - Shell test");
    // The probe must report the same id as xdotool, which is the program's own window and not the
    // frame around it.
    EXPECT_TRUE(probe->WaitForLine("found " + std::to_string(id) + " 1", kPatience));
    EXPECT_EQ(probe->Wait(kPatience), 0);
    // The request passes through the manager, which acts on it after the probe has ended, so the
    // focus is polled.
    EXPECT_TRUE(server_.WaitUntil([&] { return HasFocus(server_, id); }, kPatience))
        << "the dialog was not activated";
}

// The test holds the keyboard itself while the saver starts. The shell puts the program's path in
// $0 and replaces itself by exec, so waiting for the shell is waiting for the saver.
TEST_F(X11UnderWindowManager, AGrabHeldElsewhereIsGivenUpWithOneLine) {
    Display* d = server_.display();
    // The keyboard alone is taken; the pointer stays free, yet the saver is expected to run
    // without either.
    ASSERT_EQ(XGrabKeyboard(d, other_, False, GrabModeAsync, GrabModeAsync, CurrentTime),
              GrabSuccess);
    XSync(d, False);
    // stderr to the line reader, through the shell.
    auto saver = std::make_unique<Program>(
        "/bin/sh", std::vector<std::string>{"-c", "exec \"$0\" /s 2>&1", SHELLTEST}, Environment());
    EXPECT_TRUE(saver->WaitForLine(
        "savers: another program holds the keyboard or the pointer; running without a grab",
        kPatience));
    // Released before the key is sent, since a key pressed during the grab would be reported to
    // this client instead of the saver.
    XUngrabKeyboard(d, CurrentTime);
    XSync(d, False);
    // It runs on without the grab, and a key still ends it.
    EXPECT_EQ(saver->Wait(0), -1);
    Xdotool("key a");
    EXPECT_EQ(saver->Wait(kPatience), 0);
    // Counted once the saver has ended, so a repeat of the message later in its run would be
    // included.
    int notes = 0;
    for (const std::string& line : saver->Lines()) {
        notes += line.rfind("savers: another program", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(notes, 1);
}

}  // namespace
