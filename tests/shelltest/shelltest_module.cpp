// The shell's test saver module. It passes every message on to the shell and,
// as the environment asks, logs what it sees or misbehaves on WM_CREATE:
//   SHELLTEST_LOG=file         one line per message (and the window at WM_CREATE)
//   SHELLTEST_ON_CREATE=fault  an access violation inside WM_CREATE
//   SHELLTEST_ON_CREATE=fail   WM_CREATE answers -1
//   SHELLTEST_CONFIG_CLASSES=0 RegisterConfigClasses answers 0 (no dialog)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "saver_module.h"

// An address that no program owns; the compiler cannot see through it.
static int* volatile faultAddress = reinterpret_cast<int*>(static_cast<UINT_PTR>(0x10));

static bool EnvironmentIs(const char* name, const char* value) {
    const char* actual = std::getenv(name);
    return actual != nullptr && std::strcmp(actual, value) == 0;
}

static void LogLine(const char* line) {
    const char* path = std::getenv("SHELLTEST_LOG");
    if (path == nullptr) {
        return;
    }
    FILE* log = std::fopen(path, "a");
    if (log == nullptr) {
        return;
    }
    std::fputs(line, log);
    std::fputc('\n', log);
    std::fclose(log);
}

// The window as WM_CREATE finds it. WS_VISIBLE is left out of the style: the
// system sets it only once WM_CREATE has returned.
static void LogWindow(HWND window) {
    char className[64] = "";
    char title[64] = "";
    GetClassNameA(window, className, sizeof(className));
    GetWindowTextA(window, title, sizeof(title));
    RECT client = {};
    GetClientRect(window, &client);
    RECT frame = {};
    GetWindowRect(window, &frame);
    char line[320];
    std::snprintf(
        line, sizeof(line),
        "window class=%s title=%s style=%08lX exstyle=%08lX parent=%lu "
        "client=%ld,%ld,%ld,%ld screen=%ld,%ld,%ld,%ld",
        className, title,
        static_cast<unsigned long>(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) &
                                   ~DWORD{WS_VISIBLE}),
        static_cast<unsigned long>(static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE))),
        static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(GetParent(window))),
        static_cast<long>(client.left), static_cast<long>(client.top),
        static_cast<long>(client.right), static_cast<long>(client.bottom),
        static_cast<long>(frame.left), static_cast<long>(frame.top), static_cast<long>(frame.right),
        static_cast<long>(frame.bottom));
    LogLine(line);

    WNDCLASSA saverClass = {};
    if (GetClassInfoA(appInstance, className, &saverClass)) {
        std::snprintf(line, sizeof(line),
                      "class style=%02X procedure=%s instance=%s icon=%s cursor=%s brush=%s",
                      saverClass.style,
                      saverClass.lpfnWndProc != SaverWindowProc ? "shell" : "saver",
                      saverClass.hInstance == appInstance ? "program" : "other",
                      saverClass.hIcon != nullptr ? "loaded" : "none",
                      saverClass.hCursor != nullptr ? "set" : "none",
                      saverClass.hbrBackground == GetStockObject(BLACK_BRUSH) ? "black" : "other");
        LogLine(line);
    }
}

static void LogMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    char line[96];
    std::snprintf(line, sizeof(line), "message %04X %lX %lX", message,
                  static_cast<unsigned long>(wParam), static_cast<unsigned long>(lParam));
    LogLine(line);
}

LRESULT CALLBACK SaverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LogMessage(message, wParam, lParam);
    if (message == WM_CREATE) {
        LogWindow(window);
        if (EnvironmentIs("SHELLTEST_ON_CREATE", "fault")) {
            *faultAddress = 1;
        }
        if (EnvironmentIs("SHELLTEST_ON_CREATE", "fail")) {
            return -1;
        }
    }
    return DefaultSaverProc(window, message, wParam, lParam);
}

INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            LogLine("dialog");
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
                return TRUE;
            }
            break;
        default:
            break;
    }
    return FALSE;
}

BOOL WINAPI RegisterConfigClasses(HINSTANCE) {
    LogLine("RegisterConfigClasses");
    return EnvironmentIs("SHELLTEST_CONFIG_CLASSES", "0") ? FALSE : TRUE;
}
