#include "test_window.h"

#include <cstdio>

TestWindowBehaviour testBehaviour;
std::string testLog;

namespace {

const char kClassName[] = "ConformanceWindow";
const char kBrushedClassName[] = "ConformanceBrushed";

// The red class brush of the brushed class.
const COLORREF kClassBrushColour = RGB(0xC0, 0x10, 0x20);

void LogFor(HWND window, const char* what, bool lifecycle = false) {
    if (testBehaviour.log && (lifecycle || !testBehaviour.logLifecycleOnly)) {
        AddLog(what);
        testLog += GetParent(window) != nullptr ? "(child)" : "";
    }
}

LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            LogFor(window, "nccreate", true);
            break;
        case WM_CREATE:
            LogFor(window, "create", true);
            return testBehaviour.failCreate ? -1 : 0;
        case WM_DESTROY:
            LogFor(window, "destroy", true);
            return 0;
        case WM_NCDESTROY:
            LogFor(window, "ncdestroy", true);
            break;
        case WM_CLOSE:
            LogFor(window, "close");
            break;
        case WM_ERASEBKGND:
            LogFor(window, "erase");
            if (testBehaviour.defaultErase) {
                const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
                if (testBehaviour.log) {
                    AddLog("erase-result", result != 0);
                }
                return result;
            }
            return 0;
        case WM_PAINT: {
            LogFor(window, "paint");
            if (testBehaviour.repostOnPaint != 0) {
                PostMessageA(window, testBehaviour.repostOnPaint, 0, 0);
                testBehaviour.repostOnPaint = 0;
            }
            if (testBehaviour.defaultPaint) {
                break;
            }
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            if (testBehaviour.paintBrush != nullptr) {
                RECT client;
                GetClientRect(window, &client);
                FillRect(dc, &client, testBehaviour.paintBrush);
            }
            EndPaint(window, &paint);
            return 0;
        }
        case WM_TIMER:
            if (testBehaviour.log) {
                AddLog("timer", static_cast<long long>(wParam));
            }
            if (testBehaviour.killTimerOnTimer) {
                KillTimer(window, wParam);
            }
            return 0;
        default:
            if (message >= WM_USER && message < WM_USER + 100 && testBehaviour.log) {
                AddLog("user", static_cast<long long>(message - WM_USER));
                return 0;
            }
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterTestClasses() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = TestWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);
    windowClass.hbrBackground = CreateSolidBrush(kClassBrushColour);
    windowClass.lpszClassName = kBrushedClassName;
    RegisterClassA(&windowClass);
}

}  // namespace

void AddLog(const char* text) {
    if (!testLog.empty()) {
        testLog += ',';
    }
    testLog += text;
}

void AddLog(const char* text, long long value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s:%lld", text, value);
    AddLog(buffer);
}

HWND CreateTestWindow(int x, int y, int width, int height, HWND parent, bool brushed) {
    RegisterTestClasses();
    const DWORD style = (parent != nullptr ? WS_CHILD : WS_POPUP) | WS_VISIBLE;
    return CreateWindowExA(0, brushed ? kBrushedClassName : kClassName, "conformance", style, x, y,
                           width, height, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
}

void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&message);
    }
}

void Settle() {
    PumpMessages();
}
