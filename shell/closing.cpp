#include "closing.h"

#include "password.h"
#include "saver_module.h"
#include "saver_window.h"
#include "start_up.h"

POINT anchorPoint;
BOOL closeApproved;
static BOOL checkRunning;

// Largest total movement from the anchor, in pixels, that does not close.
static const DWORD kMouseThreshold = 4;
// A close within this many milliseconds of the last exchange is refused.
static const DWORD kRecheckDelay = 200;
static const DWORD kNoCheckYet = 0xFFFFFFFF;
// GetTickCount at the end of the last password exchange.
static DWORD lastCheckTick = kNoCheckYet;

static void PostClose(HWND window) {
    PostMessageA(window, WM_CLOSE, 0, 0);
}

static DWORD Distance(LONG a, LONG b) {
    return a >= b ? static_cast<DWORD>(a) - static_cast<DWORD>(b)
                  : static_cast<DWORD>(b) - static_cast<DWORD>(a);
}

static void ApplyMouseRule(HWND window) {
    POINT now = anchorPoint;
    GetCursorPos(&now);
    const DWORD total = Distance(now.x, anchorPoint.x) + Distance(now.y, anchorPoint.y);
    if (total > kMouseThreshold) {
        PostClose(window);
        anchorPoint = now;
    }
}

// The input rules of full-screen mode; true when the message is consumed.
static bool ApplyInputRules(HWND window, UINT message, WPARAM wParam) {
    switch (message) {
        case WM_SHOWWINDOW:
            if (wParam != 0) {
                SetCursor(nullptr);
            }
            break;
        case WM_ACTIVATEAPP:
            if (wParam == 0) {
                PostClose(window);
            }
            break;
        case WM_SETCURSOR:
            SetCursor(nullptr);
            return true;
        case WM_POWER:
            if (wParam == PWR_CRITICALRESUME) {
                PostClose(window);
            }
            break;
        case WM_POWERBROADCAST:
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            PostClose(window);
            break;
        case WM_MOUSEMOVE:
            ApplyMouseRule(window);
            break;
        default:
            break;
    }
    return false;
}

static LRESULT DefaultTail(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (autoPlayMessage != 0 && message == autoPlayMessage) {
        PostClose(window);
        return verifyPassword != nullptr ? 1 : 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK DefaultSaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (isPreview || closeApproved) {
        return DefaultTail(window, message, wParam, lParam);
    }
    if (message == WM_CLOSE) {
        if (isWin9x && !ApproveClose(window)) {
            GetCursorPos(&anchorPoint);
            return 0;
        }
    } else if (message == WM_APP && isWin9x) {
        return verifyPassword != nullptr ? verifyPassword(window) : 1;
    } else if (!checkRunning) {
        if (ApplyInputRules(window, message, wParam)) {
            return 1;
        }
    }
    return DefaultTail(window, message, wParam, lParam);
}

BOOL ApproveClose(HWND window) {
    if (checkRunning) {
        return FALSE;
    }
    if (verifyPassword == nullptr) {
        closeApproved = TRUE;
        return TRUE;
    }
    const DWORD now = GetTickCount();
    if (lastCheckTick != kNoCheckYet && now - lastCheckTick < kRecheckDelay) {
        return FALSE;
    }
    checkRunning = TRUE;
    MSG dropped;
    PeekMessageA(&dropped, window, WM_TIMER, WM_TIMER, PM_REMOVE | PM_NOYIELD);
    PeekMessageA(&dropped, window, WM_TIMER, WM_TIMER, PM_REMOVE | PM_NOYIELD);
    closeApproved = static_cast<BOOL>(SendMessageA(window, WM_APP, 0, 0));
    checkRunning = FALSE;
    if (!closeApproved) {
        SetCursor(nullptr);
    }
    lastCheckTick = GetTickCount();
    return closeApproved;
}

void ResetClosing() {
    anchorPoint = {};
    closeApproved = FALSE;
    checkRunning = FALSE;
    lastCheckTick = kNoCheckYet;
}
