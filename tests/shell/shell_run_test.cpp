// The shell's modes run in-process on the headless layer, each scenario in a
// process of its own, with input, clock and modules driven by the test API.
#include <gtest/gtest.h>

#include <algorithm>

#include <ostream>
#include <string>
#include <vector>

#include "closing.h"
#include "isolated_run.h"
#include "platform/test_api.h"
#include "saver_window.h"
#include "start_up.h"
#include "test_module.h"

namespace test = plat::test;

namespace {

const char kRegistryHeader[] = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n";
const std::string kPasswordWanted =
    std::string(kRegistryHeader) + "\"ScreenSaveUsePassword\"=dword:00000001\r\n";

std::string Hex(UINT_PTR value) {
    char text[24];
    std::snprintf(text, sizeof(text), "%lX", static_cast<unsigned long>(value));
    return text;
}

// At 500 ms the scenario looks whether the window still stands, then ends the run.
void EndRunAt(std::uint64_t atMs) {
    test::ScheduleAt(atMs, [] {
        Note(IsWindow(saverWindow) ? "alive" : "gone");
        if (IsWindow(saverWindow)) {
            DestroyWindow(saverWindow);
        }
    });
}

// --- the input rules and the mouse rule of full-screen mode ---

struct InputCase {
    const char* name;
    std::function<void()> input;
    bool closes;
};

void PrintTo(const InputCase& c, std::ostream* out) {
    *out << c.name;
}

class InputRules : public testing::TestWithParam<InputCase> {};

TEST_P(InputRules, CloseTheFullScreenSaverOnlyOnTheirInput) {
    const InputCase& c = GetParam();
    const IsolatedRun run = RunIsolated([&] {
        PrepareLayer(false);
        test::ScheduleAt(100, c.input);
        EndRunAt(500);
        return RunTail("/s");
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(HasNote(run, SaverNote(WM_CLOSE, 0)), c.closes);
    EXPECT_EQ(HasNote(run, "alive"), !c.closes);
}

void Send(UINT message, WPARAM wParam) {
    SendMessageA(saverWindow, message, wParam, 0);
}

const InputCase kInputs[] = {
    {"KeyDown", [] { test::KeyDown(VK_SPACE); }, true},
    {"SysKeyDown", [] { test::KeyDown(VK_MENU); }, true},
    {"KeyUpOnly", [] { test::KeyUp(VK_SPACE); }, false},
    {"LeftDown", [] { test::MouseDown(test::MouseButton::Left); }, true},
    {"RightDown", [] { test::MouseDown(test::MouseButton::Right); }, true},
    {"MiddleDown", [] { test::MouseDown(test::MouseButton::Middle); }, true},
    {"LeftUpOnly", [] { test::MouseUp(test::MouseButton::Left); }, false},
    {"MoveThreeAndOne", [] { test::MoveMouse(3, 1); }, false},
    {"MoveFive", [] { test::MoveMouse(5, 0); }, true},
    {"MoveTwoAndThree", [] { test::MoveMouse(2, 3); }, true},
    {"MoveThreeThenThreeMore",
     [] {
         test::MoveMouse(3, 0);
         test::RunUntilIdle();
         test::MoveMouse(6, 0);
     },
     true},
    {"MoveThreeAndBack",
     [] {
         test::MoveMouse(3, 0);
         test::RunUntilIdle();
         test::MoveMouse(1, 2);
     },
     false},
    {"OtherProgramActivated", [] { test::ActivateOtherProgram(); }, true},
    {"ActivateAppTrue", [] { Send(WM_ACTIVATEAPP, TRUE); }, false},
    {"PowerCriticalResume", [] { Send(WM_POWER, PWR_CRITICALRESUME); }, true},
    {"PowerOther", [] { Send(WM_POWER, 2); }, false},
    {"PowerBroadcast", [] { Send(WM_POWERBROADCAST, 7); }, true},
    {"SysCommandClose", [] { Send(WM_SYSCOMMAND, SC_CLOSE); }, true},
    {"DoubleClickMessage", [] { Send(WM_LBUTTONDBLCLK, 0); }, false},
    {"CharacterMessage", [] { Send(WM_CHAR, 'a'); }, false},
    {"RightButtonUpMessage", [] { Send(WM_RBUTTONUP, 0); }, false},
};

INSTANTIATE_TEST_SUITE_P(Inputs, InputRules, testing::ValuesIn(kInputs),
                         [](const testing::TestParamInfo<InputCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PreviewMode, NoInputClosesThePreviewAndTheCursorStays) {
    const IsolatedRun run = RunIsolated([] {
        PrepareLayer(false);
        HWND host = test::CreateForeignWindow("Host", "Host", RECT{100, 100, 252, 212}, 1);
        test::ScheduleAt(100, [] {
            test::KeyDown(VK_SPACE);
            test::Click(110, 110, test::MouseButton::Left);
            test::MoveMouse(200, 200);
            test::ActivateOtherProgram();
            Send(WM_POWERBROADCAST, 0);
            Send(WM_POWER, PWR_CRITICALRESUME);
            Note(test::CursorHidden() ? "cursor hidden" : "cursor shown");
        });
        EndRunAt(500);
        return RunTail(("/p " + std::to_string(reinterpret_cast<UINT_PTR>(host))).c_str());
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(HasNote(run, "alive"));
    EXPECT_FALSE(HasNote(run, SaverNote(WM_CLOSE, 0)));
    EXPECT_TRUE(HasNote(run, "cursor shown"));
}

// --- the cursor: hidden again by paint, show and set-cursor in full-screen mode ---

struct CursorCase {
    const char* name;
    const char* tail;
    std::function<void()> action;
    bool hidden;
};

void PrintTo(const CursorCase& c, std::ostream* out) {
    *out << c.name;
}

class CursorRules : public testing::TestWithParam<CursorCase> {};

TEST_P(CursorRules, HideTheCursorInFullScreenModeOnly) {
    const CursorCase& c = GetParam();
    const IsolatedRun run = RunIsolated([&] {
        PrepareLayer(false);
        test::CreateForeignWindow("Host", "Host", RECT{0, 0, 152, 112}, 1);
        test::ScheduleAt(100, [&] {
            // Any shape will do to show the cursor: the program's icon.
            SetCursor(LoadIconA(appInstance, MAKEINTRESOURCEA(100)));
            Note(test::CursorHidden() ? "shown: no" : "shown: yes");
            c.action();
            Note(test::CursorHidden() ? "after: hidden" : "after: shown");
        });
        EndRunAt(500);
        return RunTail(c.tail);
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(HasNote(run, "shown: yes"));
    EXPECT_TRUE(HasNote(run, c.hidden ? "after: hidden" : "after: shown"));
}

void Repaint() {
    InvalidateRect(saverWindow, nullptr, TRUE);
    UpdateWindow(saverWindow);
}

const CursorCase kCursors[] = {
    {"PaintFullScreen", "/s", Repaint, true},
    {"PaintPreview", "/p 1", Repaint, false},
    {"ShowFullScreen", "/s", [] { Send(WM_SHOWWINDOW, TRUE); }, true},
    {"HideFullScreen", "/s", [] { Send(WM_SHOWWINDOW, FALSE); }, false},
    {"ShowPreview", "/p 1", [] { Send(WM_SHOWWINDOW, TRUE); }, false},
    {"SetCursorFullScreen", "/s", [] { Send(WM_SETCURSOR, 0); }, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, CursorRules, testing::ValuesIn(kCursors),
                         [](const testing::TestParamInfo<CursorCase>& info) {
                             return std::string(info.param.name);
                         });

// --- the window of each mode ---

void NoteWindow(HWND window) {
    char className[64] = "";
    char title[64] = "";
    GetClassNameA(window, className, sizeof(className));
    GetWindowTextA(window, title, sizeof(title));
    RECT frame{};
    GetWindowRect(window, &frame);
    Note(std::string("class ") + className);
    Note(std::string("title ") + title);
    Note("style " + Hex(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE))));
    Note("exstyle " + Hex(static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE))));
    Note("rect " + std::to_string(frame.left) + "," + std::to_string(frame.top) + "," +
         std::to_string(frame.right) + "," + std::to_string(frame.bottom));
    Note("parent " + Hex(reinterpret_cast<UINT_PTR>(GetParent(window))));
    Note(GetForegroundWindow() == window ? "in front" : "not in front");
}

// The window once it stands, and the cursor as WM_CREATE leaves it.
void NoteWindowAfterCreation() {
    testModule.onMessage = [](HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message == WM_CREATE) {
            Note(test::CursorHidden() ? "cursor hidden" : "cursor shown");
        }
        return false;
    };
    test::ScheduleAt(100, [] { NoteWindow(saverWindow); });
}

TEST(SaverWindow, FullScreenCoversTheScreenOnTopWithTheSaverClassAndTitle) {
    const IsolatedRun run = RunIsolated([] {
        PrepareLayer(false);
        test::SetScreenSize(800, 600);
        NoteWindowAfterCreation();
        EndRunAt(500);
        const int code = RunTail("/s");
        Note(GetForegroundWindow() == nullptr ? "no foreground" : "foreground");
        return code;
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(HasNote(run, "class WindowsScreenSaverClass"));
    EXPECT_TRUE(HasNote(run, "title Screen Saver"));
    EXPECT_TRUE(HasNote(run, "style 96000000"));  // WS_POPUP|VISIBLE|CLIPSIBLINGS|CLIPCHILDREN
    EXPECT_TRUE(HasNote(run, "exstyle 8"));
    EXPECT_TRUE(HasNote(run, "rect 0,0,800,600"));
    EXPECT_TRUE(HasNote(run, "parent 0"));
    EXPECT_TRUE(HasNote(run, "in front"));
    EXPECT_TRUE(HasNote(run, "cursor hidden"));
}

TEST(SaverWindow, PreviewFillsTheParentsClientAreaAsAChild) {
    const IsolatedRun run = RunIsolated([] {
        PrepareLayer(false);
        HWND host = test::CreateForeignWindow("Host", "Host", RECT{30, 40, 182, 152}, 77);
        NoteWindowAfterCreation();
        EndRunAt(500);
        (void)host;
        return RunTail("/p 77");
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(HasNote(run, "class WindowsScreenSaverClass"));
    EXPECT_TRUE(HasNote(run, "title Preview"));
    EXPECT_TRUE(HasNote(run, "style 52000000"));  // WS_CHILD|WS_VISIBLE|WS_CLIPCHILDREN
    EXPECT_TRUE(HasNote(run, "exstyle 0"));
    EXPECT_TRUE(HasNote(run, "rect 30,40,182,152"));
    EXPECT_TRUE(HasNote(run, "parent 4D"));
    EXPECT_TRUE(HasNote(run, "cursor shown"));
}

TEST(SaverWindow, PreviewKeepsTheSizeTheParentHadWhenItWasMade) {
    const IsolatedRun run = RunIsolated([] {
        PrepareLayer(false);
        // A host of this process, so that the test can resize it.
        WNDCLASSA hostClass = {};
        hostClass.lpfnWndProc = DefWindowProcA;
        hostClass.lpszClassName = "Host";
        RegisterClassA(&hostClass);
        static HWND host = CreateWindowExA(0, "Host", "Host", WS_POPUP | WS_VISIBLE, 30, 40, 152,
                                           112, nullptr, nullptr, nullptr, nullptr);
        test::ScheduleAt(50, [] {
            MoveWindow(host, 30, 40, 300, 250, FALSE);
            RECT client = {};
            GetClientRect(host, &client);
            Note("host " + std::to_string(client.right) + "x" + std::to_string(client.bottom));
        });
        NoteWindowAfterCreation();
        EndRunAt(500);
        return RunTail(("/p " + std::to_string(reinterpret_cast<UINT_PTR>(host))).c_str());
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(HasNote(run, "host 300x250"));
    EXPECT_TRUE(HasNote(run, "rect 30,40,182,152"));
}

TEST(SaverWindow, ARunningFullScreenSaverIsBroughtToTheFrontAndNothingIsMade) {
    const IsolatedRun run = RunIsolated([] {
        PrepareLayer(false);
        HWND other = test::CreateForeignWindow("WindowsScreenSaverClass", "Screen Saver",
                                               RECT{0, 0, 1024, 768});
        const int code = RunTail("/s");
        Note(GetForegroundWindow() == other ? "other in front" : "other not in front");
        Note(saverWindow == nullptr ? "no window" : "window");
        return code;
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(HasNote(run, "other in front"));
    EXPECT_TRUE(HasNote(run, "no window"));
    EXPECT_FALSE(HasNote(run, SaverNote(WM_CREATE, 0)));
}

// --- the message table of the shell's window procedure ---

struct SentCase {
    const char* name;
    const char* tail;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool saverSees;
    LRESULT result;
    bool approved = false;  // sent once a close is approved
};

void PrintTo(const SentCase& c, std::ostream* out) {
    *out << c.name;
}

class ShellMessages : public testing::TestWithParam<SentCase> {};

TEST_P(ShellMessages, AreSwallowedOrHandedToTheSaverByMode) {
    const SentCase& c = GetParam();
    const IsolatedRun run = RunIsolated([&] {
        PrepareLayer(false);
        test::CreateForeignWindow("Host", "Host", RECT{0, 0, 152, 112}, 1);
        test::ScheduleAt(100, [&] {
            closeApproved = c.approved;
            Note("sending");
            const LRESULT result = SendMessageA(saverWindow, c.message, c.wParam, c.lParam);
            Note("result " + std::to_string(result));
            char title[32] = "";
            GetWindowTextA(saverWindow, title, sizeof(title));
            Note(std::string("title ") + title);
        });
        EndRunAt(500);
        return RunTail(c.tail);
    });
    EXPECT_EQ(run.exitCode, 0);
    const auto sending = std::find(run.notes.begin(), run.notes.end(), "sending");
    ASSERT_NE(sending, run.notes.end());
    const bool seen =
        std::find(sending, run.notes.end(), SaverNote(c.message, c.wParam)) != run.notes.end();
    EXPECT_EQ(seen, c.saverSees);
    EXPECT_TRUE(HasNote(run, "result " + std::to_string(c.result)));
    EXPECT_TRUE(HasNote(
        run, std::string("title ") + (std::string(c.tail) == "/s" ? "Screen Saver" : "Preview")));
}

const LPARAM kNewTitle = reinterpret_cast<LPARAM>("Changed");

const SentCase kSent[] = {
    {"SetTextFullScreen", "/s", WM_SETTEXT, 0, kNewTitle, false, 0},
    {"SetTextPreview", "/p 1", WM_SETTEXT, 0, kNewTitle, false, 0},
    {"ScreenSaveFullScreen", "/s", WM_SYSCOMMAND, SC_SCREENSAVE, 0, false, 0},
    {"NextWindowFullScreen", "/s", WM_SYSCOMMAND, SC_NEXTWINDOW, 0, false, 0},
    {"PrevWindowFullScreen", "/s", WM_SYSCOMMAND, SC_PREVWINDOW, 0, false, 0},
    {"ScreenSaveLowBitsFullScreen", "/s", WM_SYSCOMMAND, SC_SCREENSAVE + 1, 0, true, 0},
    {"ScreenSavePreview", "/p 1", WM_SYSCOMMAND, SC_SCREENSAVE, 0, true, 0},
    {"HelpFullScreen", "/s", WM_HELP, 0, 0, true, 0},
    {"HelpPreview", "/p 1", WM_HELP, 0, 0, false, 1},
    {"ContextMenuPreview", "/p 1", WM_CONTEXTMENU, 1, 0, false, 1},
    {"TimerFullScreen", "/s", WM_TIMER, 9, 0, true, 0},
    {"AppOnNtFullScreen", "/s", WM_APP, 0, 0, true, 0},
    {"SetCursorFullScreen", "/s", WM_SETCURSOR, 0, 0, true, 1},
    {"TimerAfterApproval", "/s", WM_TIMER, 9, 0, false, 0, true},
    {"KeyDownAfterApproval", "/s", WM_KEYDOWN, VK_SPACE, 0, false, 0, true},
    {"MouseMoveAfterApproval", "/s", WM_MOUSEMOVE, 0, 0, false, 0, true},
    {"ButtonDownAfterApproval", "/s", WM_LBUTTONDOWN, 0, 0, false, 0, true},
    {"PaintAfterApproval", "/s", WM_PAINT, 0, 0, false, 0, true},
    {"KeyUpAfterApproval", "/s", WM_KEYUP, VK_SPACE, 0, true, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Messages, ShellMessages, testing::ValuesIn(kSent),
                         [](const testing::TestParamInfo<SentCase>& info) {
                             return std::string(info.param.name);
                         });

// --- preview forwarding of help and context menu to the host ---

TEST(PreviewMode, RightClickAndF1ArePostedOnToTheParent) {
    const IsolatedRun run = RunIsolated([] {
        PrepareLayer(false);
        HWND host = test::CreateForeignWindow("Host", "Host", RECT{100, 100, 252, 212}, 1);
        test::ScheduleAt(100, [] {
            SetFocus(saverWindow);
            test::Click(120, 130, test::MouseButton::Right);
            test::PressKey(VK_F1);
        });
        EndRunAt(500);
        const int code = RunTail("/p 1");
        for (const test::ForeignMessage& m : test::ForeignMessages()) {
            if (m.window == host && m.posted &&
                (m.message == WM_CONTEXTMENU || m.message == WM_HELP)) {
                Note("host got " + Hex(m.message) + " wParam " + Hex(m.wParam));
            }
        }
        return code;
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(HasNote(run, "host got 7B wParam 1"));
    EXPECT_TRUE(HasNote(run, "host got 53 wParam 1"));
}

TEST(PreviewMode, HelpAndContextMenuWithoutAParentPostNothingAndReturnOne) {
    const IsolatedRun run = RunIsolated([] {
        PrepareLayer(false);
        test::CreateForeignWindow("Host", "Host", RECT{100, 100, 252, 212}, 1);
        test::ScheduleAt(100, [] {
            // Without WS_CHILD the window has no parent any more, as if the host were gone.
            const LONG style = GetWindowLongA(saverWindow, GWL_STYLE);
            SetWindowLongA(saverWindow, GWL_STYLE, (style & ~WS_CHILD) | WS_POPUP);
            Note(GetParent(saverWindow) == nullptr ? "no parent" : "parent");
            Note("help " + std::to_string(SendMessageA(saverWindow, WM_HELP, 0, 0)));
            Note("menu " + std::to_string(SendMessageA(saverWindow, WM_CONTEXTMENU, 1, 0)));
            // Nothing waits in this program's queue either, for a window or for the thread.
            MSG waiting;
            const bool help = PeekMessageA(&waiting, nullptr, WM_HELP, WM_HELP, PM_REMOVE);
            const bool menu =
                PeekMessageA(&waiting, nullptr, WM_CONTEXTMENU, WM_CONTEXTMENU, PM_REMOVE);
            Note(help || menu ? "something waits" : "nothing waits");
        });
        EndRunAt(500);
        const int code = RunTail("/p 1");
        for (const test::ForeignMessage& m : test::ForeignMessages()) {
            if (m.message == WM_CONTEXTMENU || m.message == WM_HELP) {
                Note("posted " + Hex(m.message));
            }
        }
        return code;
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(HasNote(run, "no parent"));
    EXPECT_TRUE(HasNote(run, "help 1"));
    EXPECT_TRUE(HasNote(run, "menu 1"));
    EXPECT_TRUE(HasNote(run, "nothing waits"));
    EXPECT_FALSE(HasNote(run, "posted 53"));
    EXPECT_FALSE(HasNote(run, "posted 7B"));
    EXPECT_FALSE(HasNote(run, SaverNote(WM_HELP, 0)));
    EXPECT_FALSE(HasNote(run, SaverNote(WM_CONTEXTMENU, 1)));
}

// --- the input method ---

int associateCalls;
HIMC contextBefore;  // what the fake's first call gives back: the context the window had

HIMC WINAPI FakeImmAssociateContext(HWND, HIMC context) {
    ++associateCalls;
    Note("associate " + Hex(reinterpret_cast<UINT_PTR>(context)));
    return associateCalls == 1 ? contextBefore : nullptr;
}

struct InputContextCase {
    const char* name;
    UINT_PTR before;
    int calls;  // detaching, and giving back when there was a context
};

void PrintTo(const InputContextCase& c, std::ostream* out) {
    *out << c.name;
}

class InputMethodContext : public testing::TestWithParam<InputContextCase> {};

TEST_P(InputMethodContext, IsDetachedOnCreateAndGivenBackOnDestroyWhenThereWasOne) {
    const InputContextCase& c = GetParam();
    const IsolatedRun run = RunIsolated([&] {
        PrepareLayer(false);
        contextBefore = reinterpret_cast<HIMC>(c.before);
        test::AddModule("IMM32.DLL", {{"ImmAssociateContext", AsFarProc(FakeImmAssociateContext)}},
                        true);
        EndRunAt(500);
        return RunTail("/s");
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(CountNotes(run, "associate 0"), 1);
    EXPECT_EQ(std::count_if(run.notes.begin(), run.notes.end(),
                            [](const std::string& n) { return n.rfind("associate ", 0) == 0; }),
              c.calls);
    if (c.before != 0) {
        EXPECT_EQ(CountNotes(run, "associate " + Hex(c.before)), 1);
    }
}

const InputContextCase kInputContexts[] = {
    {"WithAContext", 0x55, 2},
    {"WithoutAContext", 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, InputMethodContext, testing::ValuesIn(kInputContexts),
                         [](const testing::TestParamInfo<InputContextCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(InputMethod, IsLeftAloneWhenTheLibraryIsNotLoaded) {
    const IsolatedRun run = RunIsolated([] {
        PrepareLayer(false);
        test::AddModule("IMM32.DLL", {{"ImmAssociateContext", AsFarProc(FakeImmAssociateContext)}},
                        false);
        EndRunAt(500);
        return RunTail("/s");
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(CountNotes(run, "associate 0"), 0);
}

// --- configure mode and its owner ---

struct ConfigureCase {
    const char* name;
    const char* tail;
    BOOL classes;
    int exitCode;
    const char* owner;  // the dialog's owner note, or null when no dialog opens
};

void PrintTo(const ConfigureCase& c, std::ostream* out) {
    *out << c.name;
}

class ConfigureMode : public testing::TestWithParam<ConfigureCase> {};

TEST_P(ConfigureMode, OpensTheDialogWithItsOwnerAndEndsWithItsResult) {
    const ConfigureCase& c = GetParam();
    const IsolatedRun run = RunIsolated([&] {
        PrepareLayer(false);
        testModule.configClasses = c.classes;
        test::CreateForeignWindow("Owner", "Owner", RECT{0, 0, 100, 100}, 40);
        test::CreateForeignWindow("Front", "Front", RECT{0, 0, 100, 100}, 41);
        SetForegroundWindow(reinterpret_cast<HWND>(static_cast<UINT_PTR>(41)));
        return RunTail(c.tail);
    });
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(HasNote(run, "RegisterConfigClasses"));
    if (c.owner != nullptr) {
        EXPECT_EQ(CountNotes(run, std::string("dialog owner ") + c.owner), 1);
    } else {
        EXPECT_FALSE(std::any_of(run.notes.begin(), run.notes.end(), [](const std::string& note) {
            return note.rfind("dialog owner", 0) == 0;
        }));
    }
}

const ConfigureCase kConfigures[] = {
    {"NoSwitchHasNoOwner", "", TRUE, 7, "0"},
    {"OnlySlashesHaveNoOwner", " -/ ", TRUE, 7, "0"},
    {"ColonLiveHandle", "/c:40", TRUE, 7, "40"},
    {"ColonZeroTakesForeground", "/c:0", TRUE, 7, "41"},
    {"ColonAloneTakesForeground", "/c:", TRUE, 7, "41"},
    {"ColonLettersTakeForeground", "/c:abc", TRUE, 7, "41"},
    {"ColonDeadHandleTakesForeground", "/c:999", TRUE, 7, "41"},
    {"SpaceBeforeHandleTakesForeground", "/c 40", TRUE, 7, "41"},
    {"SpaceBeforeColonTakesForeground", "/c :40", TRUE, 7, "41"},
    {"HandleWrapsToLiveWindow", "/C:4294967336", TRUE, 7, "40"},
    {"ClassesRefuseNoDialog", "/c:40", FALSE, 0, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Tails, ConfigureMode, testing::ValuesIn(kConfigures),
                         [](const testing::TestParamInfo<ConfigureCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
