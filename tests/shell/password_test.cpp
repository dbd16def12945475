// The Windows 9x roads: the registry value, the password verifier, the close
// check, "QueryCancelAutoPlay", change-password mode and the exception guard.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <ostream>
#include <string>

#include "closing.h"
#include "isolated_run.h"
#include "password.h"
#include "platform/test_api.h"
#include "saver_window.h"
#include "start_up.h"
#include "module_function.h"
#include "test_module.h"
#include "typing.h"

namespace test = plat::test;

namespace {

// Ends right after the key line, so that a value line can follow. Used alone, it gives a registry
// that has the key but lacks the value.
const std::string kRegistryHeader =
    "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n";

std::string Registry(const std::string& valueLine) {
    return kRegistryHeader + "\"ScreenSaveUsePassword\"=" + valueLine + "\r\n";
}

// The verifier's answers, in order, and what it does while it runs.
std::deque<BOOL> verifierAnswers;
// Runs inside the fake verifier, after its note and before its answer is taken. A scenario fills
// this and the answer queue in its own forked child, so nothing carries over from one test to the
// next.
std::function<void(HWND)> duringExchange;

// The note comes first, so the number of "verify saver window" lines is the number of asks. When
// the queue is empty the answer is 0, a refusal: a scenario that lists fewer answers than there
// are asks gets refusals for the rest.
BOOL WINAPI FakeVerifyScreenSavePwd(HWND window) {
    Note(window == saverWindow ? "verify saver window" : "verify other window");
    if (duringExchange) {
        duringExchange(window);
    }
    BOOL answer = 0;
    if (!verifierAnswers.empty()) {
        answer = verifierAnswers.front();
        verifierAnswers.pop_front();
    }
    return answer;
}

void AddPasswordModule() {
    test::AddModule("PASSWORD.CPL", {{"VerifyScreenSavePwd", AsFarProc(FakeVerifyScreenSavePwd)}});
}

// Reads back the calls that the test layer recorded, so it belongs after RunTail, when both the
// start and the end of the run are in the record. "running 1 0" is the call that announces a
// running saver, "running 0 0" the one that withdraws it.
void NoteScreenSaverRunningCalls() {
    for (const test::SpiCall& call : test::SystemParameterCalls()) {
        if (call.action == SPI_SETSCREENSAVERRUNNING) {
            Note("running " + std::to_string(call.uiParam) + " " + std::to_string(call.winIni));
        }
    }
}

// Looks during WM_CREATE because the verifier has to be in place by the time the window is made.
// The load count taken at the same moment tells a module that is still held from one that was
// already freed.
void NoteWhetherVerifierLoaded(HWND, UINT message) {
    if (message == WM_CREATE) {
        Note(verifyPassword != nullptr ? "verifier loaded" : "no verifier");
        Note("password.cpl loads " + std::to_string(test::ModuleLoadCount("PASSWORD.CPL")));
    }
}

// Ends a scenario whose saver is still up. "alive" is noted only if the window survived until this
// instant, so a missing "alive" means that something else ended the run earlier. DestroyWindow
// sends no WM_CLOSE, so this way out does not ask the verifier.
void EndRunAt(std::uint64_t atMs) {
    test::ScheduleAt(atMs, [] {
        if (IsWindow(saverWindow)) {
            Note("alive");
            DestroyWindow(saverWindow);
        }
    });
}

// --- the registry value in every form ---

struct RegistryCase {
    const char* name;
    std::string registry;
    // Whether the value should turn the password check on.
    bool wanted;
};

// googletest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const RegistryCase& c, std::ostream* out) {
    *out << c.name;
}

class PasswordValue : public testing::TestWithParam<RegistryCase> {};

TEST_P(PasswordValue, TurnsTheCheckOnWhenItsFourBytesAreNotZero) {
    const RegistryCase& c = GetParam();
    // Capturing by reference works across the fork, because the child has its own copy of the
    // parent's memory. The checks stay in the parent: a failed expectation in the child would be
    // lost with that process, so the child only notes what it sees.
    const IsolatedRun run = RunIsolated([&] {
        PrepareLayer(true, c.registry);
        AddPasswordModule();
        testModule.onMessage = [](HWND window, UINT message, WPARAM, LPARAM, LRESULT*) {
            NoteWhetherVerifierLoaded(window, message);
            return false;
        };
        EndRunAt(500);
        const int code = RunTail("/s");
        NoteScreenSaverRunningCalls();
        Note("password.cpl loads after " + std::to_string(test::ModuleLoadCount("PASSWORD.CPL")));
        return code;
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(HasNote(run, "verifier loaded"), c.wanted);
    EXPECT_EQ(HasNote(run, "password.cpl loads 1"), c.wanted);
    EXPECT_EQ(HasNote(run, "running 1 0"), c.wanted);
    EXPECT_EQ(HasNote(run, "running 0 0"), c.wanted);
    // Holds for each row: a verifier that was loaded has been freed by the end of the run, and one
    // that was not wanted is not held either.
    EXPECT_TRUE(HasNote(run, "password.cpl loads after 0"));
}

// A string's data includes its terminating zero, so "abc" is four bytes and is accepted, while
// "abcd" is five and fails the read. The digit in "0" is the byte 0x30, not zero, so it turns the
// check on. The dword 01000000 is stored as 00 00 00 01, which shows that all four bytes count and
// not just the first.
const RegistryCase kRegistryCases[] = {
    {"DwordOne", Registry("dword:00000001"), true},
    {"DwordZero", Registry("dword:00000000"), false},
    {"DwordHighByte", Registry("dword:01000000"), true},
    {"OneCharString", Registry("\"1\""), true},
    {"OneCharStringZeroDigit", Registry("\"0\""), true},
    {"EmptyString", Registry("\"\""), false},
    {"ThreeCharString", Registry("\"abc\""), true},
    {"FourCharStringFailsTheRead", Registry("\"abcd\""), false},
    {"BinaryFourBytes", Registry("hex:00,00,00,01"), true},
    {"BinaryFiveBytesFailsTheRead", Registry("hex:01,00,00,00,00"), false},
    {"BinaryZeroes", Registry("hex:00,00,00,00"), false},
    {"ValueMissing", kRegistryHeader, false},
    {"NoRegistry", "", false},
};

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Forms, PasswordValue, testing::ValuesIn(kRegistryCases),
                         [](const testing::TestParamInfo<RegistryCase>& info) {
                             return std::string(info.param.name);
                         });

// The module can be loaded but exports nothing. By WM_CREATE its load count is back to 0 and
// verifyPassword is null. Without a verifier neither of the two "running" calls is made, even
// though the registry asks for the check.
TEST(PasswordVerifier, WithoutItsFunctionIsFreedAtOnceAndNothingIsTold) {
    const IsolatedRun run = RunIsolated([] {
        PrepareLayer(true, Registry("dword:00000001"));
        test::AddModule("PASSWORD.CPL", {});
        testModule.onMessage = [](HWND window, UINT message, WPARAM, LPARAM, LRESULT*) {
            NoteWhetherVerifierLoaded(window, message);
            return false;
        };
        EndRunAt(500);
        const int code = RunTail("/s");
        NoteScreenSaverRunningCalls();
        return code;
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(HasNote(run, "no verifier"));
    EXPECT_TRUE(HasNote(run, "password.cpl loads 0"));
    EXPECT_FALSE(HasNote(run, "running 1 0"));
    EXPECT_FALSE(HasNote(run, "running 0 0"));
}

// Registry value and module are the same as in a case that does load the verifier; only the
// platform flag given to PrepareLayer differs, so the platform alone decides here.
TEST(PasswordVerifier, IsNeverLoadedOnTheNtFamily) {
    const IsolatedRun run = RunIsolated([] {
        PrepareLayer(false, Registry("dword:00000001"));
        AddPasswordModule();
        testModule.onMessage = [](HWND window, UINT message, WPARAM, LPARAM, LRESULT*) {
            NoteWhetherVerifierLoaded(window, message);
            return false;
        };
        EndRunAt(500);
        const int code = RunTail("/s");
        NoteScreenSaverRunningCalls();
        return code;
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(HasNote(run, "no verifier"));
    EXPECT_FALSE(HasNote(run, "running 1 0"));
}

// --- the close check ---

void PostCloseAt(std::uint64_t atMs) {
    // The instant is captured by value, since the callback runs after this function has returned.
    // The note is written before the message is posted, so whatever the close causes comes after
    // its "close at" line.
    test::ScheduleAt(atMs, [atMs] {
        Note("close at " + std::to_string(atMs));
        PostMessageA(saverWindow, WM_CLOSE, 0, 0);
    });
}

// The close at 100 takes the answer 0. The one at 299 comes 199 ms later and is refused without an
// ask. The one at 300 is 200 ms later, so the verifier runs again, takes the answer 1 and the
// window goes before EndRunAt can note "alive".
TEST(CloseCheck, RefusesWithin200MsOfARefusalAndAsksAgainAt200) {
    const IsolatedRun run = RunIsolated([] {
        PrepareLayer(true, Registry("dword:00000001"));
        AddPasswordModule();
        verifierAnswers = {0, 1};
        PostCloseAt(100);
        PostCloseAt(299);
        PostCloseAt(300);
        // Looks between the refusal and the next close: the refusal must leave the approval unset
        // and the cursor hidden again.
        test::ScheduleAt(298, [] {
            Note(closeApproved ? "approved" : "not approved");
            Note(test::CursorHidden() ? "cursor hidden" : "cursor shown");
        });
        EndRunAt(1000);
        return RunTail("/s");
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(CountNotes(run, "verify saver window"), 2);
    EXPECT_TRUE(HasNote(run, "not approved"));
    EXPECT_TRUE(HasNote(run, "cursor hidden"));
    EXPECT_FALSE(HasNote(run, "alive"));
    // The second ask comes after the close at 300, not after the one at 299.
    const auto at299 = std::find(run.notes.begin(), run.notes.end(), "close at 299");
    const auto at300 = std::find(run.notes.begin(), run.notes.end(), "close at 300");
    ASSERT_NE(at300, run.notes.end());
    EXPECT_EQ(std::count(at299, at300, "verify saver window"), 0);
    EXPECT_EQ(std::count(at300, run.notes.end(), "verify saver window"), 1);
}

// The mouse goes to x = 3 before the refusal at 150, which makes 3 the new anchor. The later move
// to 6 is then 3 pixels away and is ignored. Measured from the first anchor it would be 6 pixels
// and would bring a second close, which the waiting answer 1 would approve, so "alive" would be
// missing.
TEST(CloseCheck, ARefusedCloseMovesTheMouseAnchorToTheCursor) {
    const IsolatedRun run = RunIsolated([] {
        PrepareLayer(true, Registry("dword:00000001"));
        AddPasswordModule();
        verifierAnswers = {0, 1};
        test::ScheduleAt(100, [] { test::MoveMouse(3, 0); });
        PostCloseAt(150);
        // 3 pixels from the new anchor, 6 from the first one.
        test::ScheduleAt(400, [] { test::MoveMouse(6, 0); });
        EndRunAt(1000);
        return RunTail("/s");
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(CountNotes(run, "verify saver window"), 1);
    EXPECT_TRUE(HasNote(run, "alive"));
}

// Three timers with a period of 1000 ms are set at creation and the close is posted at 1000, so
// timer messages are waiting when the exchange starts. Two are dropped beforehand, which leaves
// one for the loop inside the verifier to deliver.
TEST(CloseCheck, DropsTwoWaitingTimerMessagesAndStillDeliversOthersDuringTheExchange) {
    const IsolatedRun run = RunIsolated([] {
        PrepareLayer(true, Registry("dword:00000001"));
        AddPasswordModule();
        verifierAnswers = {1};
        testModule.onMessage = [](HWND window, UINT message, WPARAM, LPARAM, LRESULT*) {
            if (message == WM_CREATE) {
                SetTimer(window, 1, 1000, nullptr);
                SetTimer(window, 2, 1000, nullptr);
                SetTimer(window, 3, 1000, nullptr);
            }
            return false;
        };
        // Pumps the window's messages in the way a modal dialog would, so what still gets through
        // is logged between the two notes.
        duringExchange = [](HWND window) {
            Note("exchange begins");
            MSG message;
            while (PeekMessageA(&message, window, 0, 0, PM_REMOVE)) {
                DispatchMessageA(&message);
            }
            Note("exchange ends");
        };
        PostCloseAt(1000);
        EndRunAt(5000);
        return RunTail("/s");
    });
    EXPECT_EQ(run.exitCode, 0);
    const auto begins = std::find(run.notes.begin(), run.notes.end(), "exchange begins");
    const auto ends = std::find(run.notes.begin(), run.notes.end(), "exchange ends");
    ASSERT_NE(ends, run.notes.end());
    int timers = 0;
    for (auto note = begins; note != ends; ++note) {
        // 0113 is WM_TIMER in hex. rfind with position 0 matches only at the start of the line, so
        // it serves as a prefix test.
        timers += note->rfind("saver 0113 ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(timers, 1);
}

// SendMessageA enters the window procedure again while the verifier is still on the stack. The
// inner close must return 0 without another ask; otherwise the fake would run this same callback
// again and nest further. One "verify saver window" line shows that it did not.
TEST(CloseCheck, ACloseDuringTheExchangeIsRefusedAtOnce) {
    const IsolatedRun run = RunIsolated([] {
        PrepareLayer(true, Registry("dword:00000001"));
        AddPasswordModule();
        verifierAnswers = {0};
        duringExchange = [](HWND window) {
            const LRESULT result = SendMessageA(window, WM_CLOSE, 0, 0);
            Note("inner close " + std::to_string(result));
            Note(IsWindow(window) ? "still there" : "destroyed");
        };
        PostCloseAt(100);
        EndRunAt(1000);
        return RunTail("/s");
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(CountNotes(run, "verify saver window"), 1);
    EXPECT_TRUE(HasNote(run, "inner close 0"));
    EXPECT_TRUE(HasNote(run, "still there"));
    EXPECT_TRUE(HasNote(run, "alive"));
}

// Input that reaches the window while the verifier runs: the input rules wait until the
// exchange is over, so nothing hides the cursor and nothing posts a close.
struct ExchangeInputCase {
    const char* name;
    // Sends one input to the window and returns what the window procedure answered, to be compared
    // with the result below.
    std::function<LRESULT(HWND)> input;
    LRESULT result;
};

void PrintTo(const ExchangeInputCase& c, std::ostream* out) {
    *out << c.name;
}

class InputDuringTheExchange : public testing::TestWithParam<ExchangeInputCase> {};

TEST_P(InputDuringTheExchange, NeitherHidesTheCursorNorPostsAClose) {
    const ExchangeInputCase& c = GetParam();
    const IsolatedRun run = RunIsolated([&] {
        PrepareLayer(true, Registry("dword:00000001"));
        AddPasswordModule();
        verifierAnswers = {0};
        duringExchange = [&](HWND window) {
            // Puts up a visible cursor first. Without it the cursor could be hidden already, and
            // the check after the input could not tell whether the input had hidden it.
            SetCursor(LoadIconA(appInstance, MAKEINTRESOURCEA(100)));
            Note("result " + std::to_string(c.input(window)));
            Note(test::CursorHidden() ? "cursor hidden" : "cursor shown");
        };
        PostCloseAt(100);
        EndRunAt(1000);
        return RunTail("/s");
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(HasNote(run, "result " + std::to_string(c.result)));
    EXPECT_TRUE(HasNote(run, "cursor shown"));
    // The one close is the scenario's own, refused.
    EXPECT_EQ(CountNotes(run, SaverNote(WM_CLOSE, 0)), 1);
    // A close posted by the input would show up as a second WM_CLOSE line, and one that was acted
    // on could bring a second ask. With a single answer of 0 the window also has to last until
    // EndRunAt.
    EXPECT_EQ(CountNotes(run, "verify saver window"), 1);
    EXPECT_TRUE(HasNote(run, "alive"));
}

const ExchangeInputCase kExchangeInputs[] = {
    // Without a class cursor the default processing leaves the cursor and returns 0.
    {"SetCursor",
     [](HWND window) {
         return SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
     },
     0},
    // The cursor 300 pixels from the anchor. The move that MoveMouse queues comes after the
    // refusal, which took the anchor to the cursor.
    {"MouseMove",
     [](HWND window) {
         test::MoveMouse(300, 0);
         return SendMessageA(window, WM_MOUSEMOVE, 0, 0);
     },
     0},
};

INSTANTIATE_TEST_SUITE_P(Cases, InputDuringTheExchange, testing::ValuesIn(kExchangeInputs),
                         [](const testing::TestParamInfo<ExchangeInputCase>& info) {
                             return std::string(info.param.name);
                         });

// No registry is given and no module is added, so nothing can be asked. The close at 100 must go
// through by itself, which is why "alive" must be missing: the destroy in EndRunAt would also
// reach the WM_DESTROY note below.
TEST(CloseCheck, WithoutVerifierTheFirstCloseIsApproved) {
    const IsolatedRun run = RunIsolated([] {
        PrepareLayer(true);
        testModule.onMessage = [](HWND window, UINT message, WPARAM, LPARAM, LRESULT*) {
            if (message == WM_DESTROY) {
                Note(closeApproved == 1 ? "approved 1" : "not approved");
            }
            if (message == WM_CREATE) {
                Note("app " + std::to_string(SendMessageA(window, WM_APP, 0, 0)));
            }
            return false;
        };
        PostCloseAt(100);
        EndRunAt(1000);
        return RunTail("/s");
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(HasNote(run, "approved 1"));
    EXPECT_TRUE(HasNote(run, "app 1"));
    EXPECT_FALSE(HasNote(run, "alive"));
}

// --- "QueryCancelAutoPlay" ---

struct AutoPlayCase {
    const char* name;
    bool win9x;
    bool verifier;
    const char* tail;
    // What the window procedure must return for the message; 1 cancels AutoPlay.
    LRESULT answer;
    // Whether a WM_CLOSE must reach the saver window during the run.
    bool closes;
};

void PrintTo(const AutoPlayCase& c, std::ostream* out) {
    *out << c.name;
}

class AutoPlay : public testing::TestWithParam<AutoPlayCase> {};

TEST_P(AutoPlay, IsAnsweredOnWin9xOnly) {
    const AutoPlayCase& c = GetParam();
    const IsolatedRun run = RunIsolated([&] {
        // The module is added in every case, so only the registry value decides whether a verifier
        // is loaded.
        PrepareLayer(c.win9x, c.verifier ? Registry("dword:00000001") : "");
        AddPasswordModule();
        verifierAnswers = {1};
        // The last argument is the window's handle, the 1 that the preview row names in "/p 1".
        test::CreateForeignWindow("Host", "Host", RECT{0, 0, 152, 112}, 1);
        test::ScheduleAt(100, [] {
            // Registering the same string gives the same message number, so the test reaches the
            // saver's handler without knowing its variable.
            const UINT autoPlay = RegisterWindowMessageA("QueryCancelAutoPlay");
            Note("answer " + std::to_string(SendMessageA(saverWindow, autoPlay, 0, 0)));
        });
        EndRunAt(1000);
        return RunTail(c.tail);
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(HasNote(run, "answer " + std::to_string(c.answer)));
    // EndRunAt destroys the window without a WM_CLOSE, so such a line can only come from the
    // handling of the AutoPlay message.
    EXPECT_EQ(HasNote(run, SaverNote(WM_CLOSE, 0)), c.closes);
}

// On the 9x platform the saver closes in each case, but it answers 1 only when a verifier is
// loaded. On the NT family the message gets 0 and no close.
const AutoPlayCase kAutoPlay[] = {
    {"Win9xWithVerifier", true, true, "/s", 1, true},
    {"Win9xWithoutVerifier", true, false, "/s", 0, true},
    {"Win9xPreview", true, false, "/p 1", 0, true},
    {"NtFamily", false, false, "/s", 0, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, AutoPlay, testing::ValuesIn(kAutoPlay),
                         [](const testing::TestParamInfo<AutoPlayCase>& info) {
                             return std::string(info.param.name);
                         });

// --- change-password mode ---

DWORD WINAPI FakePwdChangePasswordA(LPCSTR provider, HWND owner, DWORD a, DWORD b) {
    // Puts all four arguments into one line, so that a single comparison checks provider, owner
    // and both trailing values.
    Note(std::string("change ") + provider + " owner " +
         std::to_string(reinterpret_cast<UINT_PTR>(owner)) + " " + std::to_string(a) + " " +
         std::to_string(b));
    return 0;
}

struct ChangeCase {
    const char* name;
    bool win9x;
    const char* tail;
    int exitCode;
    const char* note;  // null: the provider is not called
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class ChangePasswordMode : public testing::TestWithParam<ChangeCase> {};

TEST_P(ChangePasswordMode, CallsTheProviderWithItsOwner) {
    const ChangeCase& c = GetParam();
    const IsolatedRun run = RunIsolated([&] {
        PrepareLayer(c.win9x);
        test::AddModule("MPR.DLL", {{"PwdChangePasswordA", AsFarProc(FakePwdChangePasswordA)}});
        // The handles are fixed so that a command tail can name them: 40 is the owner asked for,
        // 41 the foreground window that steps in when the tail gives no live window.
        test::CreateForeignWindow("Owner", "Owner", RECT{0, 0, 100, 100}, 40);
        test::CreateForeignWindow("Front", "Front", RECT{0, 0, 100, 100}, 41);
        SetForegroundWindow(reinterpret_cast<HWND>(static_cast<UINT_PTR>(41)));
        const int code = RunTail(c.tail);
        Note("mpr loads " + std::to_string(test::ModuleLoadCount("MPR.DLL")));
        return code;
    });
    EXPECT_EQ(run.exitCode, c.exitCode);
    if (c.note != nullptr) {
        EXPECT_EQ(CountNotes(run, c.note), 1);
    } else {
        // Looks for the prefix rather than a whole line, so a call with unexpected arguments is
        // caught too.
        EXPECT_EQ(std::count_if(run.notes.begin(), run.notes.end(),
                                [](const std::string& n) { return n.rfind("change ", 0) == 0; }),
                  0);
    }
    // Zero in both kinds of case: freed after the call, or not held when the mode is refused.
    EXPECT_TRUE(HasNote(run, "mpr loads 0"));
}

// 999 names no window and "-a" gives no handle, so both fall back to 41. The exit code 255 is how
// a result of -1 looks after RunIsolated keeps its low byte.
const ChangeCase kChanges[] = {
    {"LiveOwner", true, "/a 40", 0, "change SCRSAVE owner 40 0 0"},
    {"DeadOwnerTakesForeground", true, "/a 999", 0, "change SCRSAVE owner 41 0 0"},
    {"NoHandleTakesForeground", true, "-a", 0, "change SCRSAVE owner 41 0 0"},
    {"NtFamilyRefuses", false, "/a 40", 255, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, ChangePasswordMode, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<ChangeCase>& info) {
                             return std::string(info.param.name);
                         });

// A provider without the function is not treated like a refused mode: the run ends with 0, where
// the NT family row expects 255.
TEST(ChangePasswordModeWithoutTheFunction, ShowsNothingAndEndsWithZero) {
    const IsolatedRun run = RunIsolated([] {
        PrepareLayer(true);
        test::AddModule("MPR.DLL", {});
        return RunTail("/a");
    });
    EXPECT_EQ(run.exitCode, 0);
}

// --- the layer's own password services ---

constexpr const char* kPassword = "Secret7";

// Each action at its instant of the virtual clock, on the foreground window (a dialog).
void TypeAt(std::uint64_t atMs, const char* text, UINT endKey) {
    // Only the pointer is captured, so the text must outlive the callback. The literals and
    // kPassword used here do.
    test::ScheduleAt(atMs, [text, endKey] {
        support::TypeText(text);
        test::PressKey(endKey);
    });
}

BOOL VerifyWithTheLayersVerifier(const char* typed) {
    HMODULE module = LoadLibraryA("PASSWORD.CPL");
    auto verify = ModuleFunction<VerifyPasswordFunction>(module, "VerifyScreenSavePwd");
    // Must be scheduled before the call below, which returns only when its dialog has ended. The
    // instant is relative to the current clock, because earlier dialogs have already moved it on.
    TypeAt(test::Now() + 100, typed, VK_RETURN);
    const BOOL result = verify != nullptr ? verify(nullptr) : FALSE;
    FreeLibrary(module);
    return result;
}

// No fake modules are added, so the layer's own ones answer. The change dialog takes the password
// twice, with Tab between the entries and Enter at the end. "secret7" differs from it only in the
// case of one letter, so its refusal shows that the verifier compares case.
TEST(LayersServices, ChangePasswordModeSetsThePasswordThatTheVerifierTakes) {
    const IsolatedRun run = RunIsolated([] {
        PrepareLayer(true);
        TypeAt(100, kPassword, VK_TAB);
        TypeAt(200, kPassword, VK_RETURN);
        const int code = RunTail("/a");
        Note(VerifyWithTheLayersVerifier("secret7") ? "wrong one taken" : "wrong one refused");
        Note(VerifyWithTheLayersVerifier(kPassword) ? "right one taken" : "right one refused");
        return code;
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(HasNote(run, "wrong one refused"));
    EXPECT_TRUE(HasNote(run, "right one taken"));
}

// A refused password, then within 200 ms of the end of that exchange a close that is
// refused without asking, then at 200 ms one that asks again and takes the password.
TEST(LayersServices, RefusesWithin200MsOfARefusalAndThenTakesThePassword) {
    const IsolatedRun run = RunIsolated([] {
        PrepareLayer(true, Registry("dword:00000001"));
        HMODULE provider = LoadLibraryA("MPR.DLL");
        auto change = ModuleFunction<DWORD(WINAPI*)(LPCSTR, HWND, DWORD, DWORD)>(
            provider, "PwdChangePasswordA");
        TypeAt(test::Now() + 100, kPassword, VK_TAB);
        TypeAt(test::Now() + 200, kPassword, VK_RETURN);
        // Calls the provider directly to store a password before the saver starts; 0 means that it
        // was stored.
        Note("stored " + std::to_string(change("SCRSAVE", nullptr, 0, 0)));
        FreeLibrary(provider);
        // Read after the change dialog has ended, since that dialog advanced the virtual clock.
        // The instants below count from here.
        const std::uint64_t base = test::Now();
        PostCloseAt(base + 100);
        TypeAt(base + 150, "wrong1", VK_RETURN);
        // Enter on the refusal ends the exchange at once.
        test::ScheduleAt(base + 200, [] { test::PressKey(VK_RETURN); });
        // The exchange ends at base + 200, so this close comes 199 ms after it and the next one
        // 200 ms after it. The notes name the distance, not the instant.
        test::ScheduleAt(base + 399, [] { Note("close at 199"); });
        PostCloseAt(base + 399);
        test::ScheduleAt(base + 400, [] { Note("close at 200"); });
        PostCloseAt(base + 400);
        // Answers the second ask, which opened with the close at base + 400.
        TypeAt(base + 450, kPassword, VK_RETURN);
        EndRunAt(base + 5000);
        return RunTail("/s");
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(HasNote(run, "stored 0"));
    EXPECT_FALSE(HasNote(run, "alive"));
    // Each ask disables the saver window under the dialog.
    const std::string asked = SaverNote(WM_ENABLE, 0);
    EXPECT_EQ(CountNotes(run, asked), 2);
    const auto at199 = std::find(run.notes.begin(), run.notes.end(), "close at 199");
    const auto at200 = std::find(run.notes.begin(), run.notes.end(), "close at 200");
    ASSERT_NE(at200, run.notes.end());
    EXPECT_EQ(std::count(at199, at200, asked), 0);
    EXPECT_EQ(std::count(at200, run.notes.end(), asked), 1);
}

// --- the exception guard ---

int* volatile faultAddress = reinterpret_cast<int*>(static_cast<UINT_PTR>(0x10));

// The write goes to address 0x10, which is not mapped. The guard makes RunTail return -1 instead
// of letting the process die, so the notes after it are still written. The "running 0 0" line
// shows that the system was told even though the saver did not end normally.
TEST(ExceptionGuard, AFaultInTheSaverTellsTheSystemNoSaverRunsAndEndsTheRun) {
    const IsolatedRun run = RunIsolated([] {
        PrepareLayer(true, Registry("dword:00000001"));
        AddPasswordModule();
        testModule.onMessage = [](HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
            if (message == WM_TIMER) {
                *faultAddress = 1;
            }
            return false;
        };
        // The timer starts once the window exists and fires 50 ms later, so the fault happens
        // while a message is handled. No EndRunAt is needed, because the fault itself ends the
        // run.
        test::ScheduleAt(100, [] { SetTimer(saverWindow, 1, 50, nullptr); });
        const int code = RunTail("/s");
        Note("returned " + std::to_string(code));
        NoteScreenSaverRunningCalls();
        return code;
    });
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(HasNote(run, "returned -1"));
    EXPECT_TRUE(HasNote(run, "running 1 0"));
    EXPECT_TRUE(HasNote(run, "running 0 0"));
}

}  // namespace
