#include "start_up.h"

#include "closing.h"
#include "password.h"
#include "platform/guard.h"
#include "saver_module.h"
#include "saver_window.h"
#include "switch_grammar.h"

static const WORD kConfigDialog = 2003;

static BOOL IsWin9xFamily() {
    OSVERSIONINFOA version = {};
    static_assert(sizeof(version) == 148);
    version.dwOSVersionInfoSize = sizeof(version);
    return GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}

static bool IsBlank(char c) {
    return static_cast<BYTE>(c) <= 0x20;
}

static LPCSTR SkipProgramName(LPCSTR text) {
    if (*text == '"') {
        text = CharNextA(text);
        while (*text != '\0' && *text != '"') {
            text = CharNextA(text);
        }
        if (*text == '"') {
            text = CharNextA(text);
        }
    } else if (!IsBlank(*text)) {
        while (!IsBlank(*text)) {
            text = CharNextA(text);
        }
    }
    return text;
}

LPCSTR CommandTail(LPCSTR commandLine) {
    LPCSTR tail = SkipProgramName(commandLine);
    while (*tail != '\0' && IsBlank(*tail)) {
        tail = CharNextA(tail);
    }
    return tail;
}

void ShellEntry() {
    LPCSTR tail = CommandTail(GetCommandLineA());
    ExitProcess(static_cast<UINT>(DispatchCommandLine(GetModuleHandleA(nullptr), tail)));
}

// The named window when it is a live one, else the foreground window.
static HWND OwnerWindow(HWND named) {
    return named != nullptr && IsWindow(named) ? named : GetForegroundWindow();
}

int RunConfigure(HWND owner) {
    if (!RegisterConfigClasses(appInstance)) {
        return 0;
    }
    return static_cast<int>(
        DialogBoxParamA(appInstance, MAKEINTRESOURCEA(kConfigDialog), owner, ConfigDialogProc, 0));
}

// The refusals below are told to a debugger, which the Linux layer stands in for with
// stderr; the user of a Windows program sees nothing.
int RunPreview(LPCSTR text) {
    HWND parent = ParseWindowHandle(text);
    if (parent == nullptr || !IsWindow(parent)) {
        char refusal[64];
        wsprintfA(refusal, "savers: /p %lu: no window has this handle",
                  static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(parent)));
        OutputDebugStringA(refusal);
        return -1;
    }
    return RunSaverWindow(parent);
}

int RunChangePassword(LPCSTR text) {
    ChangePassword(OwnerWindow(ParseWindowHandle(text)));
    return 0;
}

static int RunSelectedMode(LPCSTR tail) {
    const SwitchChoice choice = ReadSwitch(tail);
    switch (choice.mode) {
        case MODE_CONFIGURE:
            return RunConfigure(nullptr);
        case MODE_CONFIGURE_OWNED:
            return RunConfigure(
                OwnerWindow(choice.handleText ? ParseWindowHandle(choice.handleText) : nullptr));
        case MODE_FULL_SCREEN:
            return RunSaverWindow(nullptr);
        case MODE_PREVIEW:
            return RunPreview(choice.handleText);
        case MODE_CHANGE_PASSWORD:
            return isWin9x ? RunChangePassword(choice.handleText) : -1;
        case MODE_INVALID: {
            char refusal[160];
            wsprintfA(refusal,
                      "savers: \"%.40s\" is not a switch: the switches are /s, /c, /p HWND and "
                      "/a HWND",
                      tail);
            OutputDebugStringA(refusal);
            break;
        }
    }
    return -1;
}

// The guarded part of the dispatch and its result; -1 stays when the guard's
// handler ran.
struct GuardedRun {
    LPCSTR tail;
    int result;
};

static void RunGuardedMode(void* context) {
    auto* run = static_cast<GuardedRun*>(context);
    run->result = RunSelectedMode(run->tail);
}

static LONG AskSystemFilter(EXCEPTION_POINTERS* exceptionInfo, void*) {
    return UnhandledExceptionFilter(exceptionInfo);
}

static void TellNoSaverRuns(void*) {
    SetSaverRunning(FALSE);
}

int DispatchCommandLine(HINSTANCE instance, LPCSTR tail) {
    appInstance = instance;
    isWin9x = IsWin9xFamily();
    GuardedRun run = {tail, -1};
    RunGuarded(RunGuardedMode, AskSystemFilter, TellNoSaverRuns, &run);
    return run.result;
}
