#include "saver_window.h"

#include "closing.h"
#include "module_function.h"
#include "password.h"
#include "saver_module.h"
#include "start_up.h"

typedef HIMC(WINAPI* ImeAssociateFunction)(HWND window, HIMC context);

HWND saverWindow;
BOOL isPreview;
UINT autoPlayMessage;
static HMODULE imeModule;
static ImeAssociateFunction imeAssociate;
static HIMC savedImeContext;

static const char kSaverClass[] = "WindowsScreenSaverClass";
static const char kFullScreenTitle[] = "Screen Saver";
static const WORD kSaverIcon = 100;

static int RunMessageLoop() {
    MSG message = {};
    BOOL got;
    while ((got = GetMessageA(&message, nullptr, 0, 0)) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return got == 0 ? static_cast<int>(message.wParam) : -1;
}

int RunSaverWindow(HWND parent) {
    WNDCLASSA saverClass = {};
    saverClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC;
    saverClass.lpfnWndProc = ShellWindowProc;
    saverClass.hInstance = appInstance;
    saverClass.hIcon = LoadIconA(appInstance, MAKEINTRESOURCEA(kSaverIcon));
    saverClass.hCursor = nullptr;
    saverClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    saverClass.lpszMenuName = nullptr;
    saverClass.lpszClassName = kSaverClass;

    RECT area;
    DWORD style;
    DWORD exStyle;
    LPCSTR title;
    if (parent != nullptr) {
        RECT client = {};
        GetClientRect(parent, &client);
        area = {0, 0, client.right, client.bottom};
        style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
        exStyle = 0;
        title = "Preview";
        isPreview = TRUE;
    } else {
        area = {};
        HDC screen = GetDC(nullptr);
        GetClipBox(screen, &area);
        ReleaseDC(nullptr, screen);
        style = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        exStyle = WS_EX_TOPMOST;
        title = kFullScreenTitle;
        HWND running = FindWindowA(kSaverClass, kFullScreenTitle);
        if (running != nullptr && IsWindow(running)) {
            SetForegroundWindow(running);
            return 0;
        }
        LoadPasswordVerifier();
    }

    autoPlayMessage = isWin9x ? RegisterWindowMessageA("QueryCancelAutoPlay") : 0;
    if (RegisterClassA(&saverClass)) {
        saverWindow = CreateWindowExA(exStyle, kSaverClass, title, style, area.left, area.top,
                                      area.right - area.left, area.bottom - area.top, parent,
                                      nullptr, appInstance, nullptr);
    }
    // Without a window no loop runs; the run then ends with -1.
    int exitCode = -1;
    if (saverWindow != nullptr) {
        if (parent == nullptr) {
            SetForegroundWindow(saverWindow);
        }
        exitCode = RunMessageLoop();
    }
    UnloadPasswordVerifier();
    return exitCode;
}

static void DetachInputMethod(HWND window) {
    imeModule = GetModuleHandleA("IMM32.DLL");
    if (imeModule == nullptr) {
        return;
    }
    imeAssociate = ModuleFunction<ImeAssociateFunction>(imeModule, "ImmAssociateContext");
    if (imeAssociate != nullptr) {
        savedImeContext = imeAssociate(window, nullptr);
    }
}

// Before the saver's part of WM_CREATE the window gets the picture under it: the screen in
// full-screen mode, the parent's client area in preview mode. Where each window keeps pixels
// of its own (desktop composition), a new window starts black and its DC draws nowhere while
// it is hidden: the picture is then taken first and the window shown, without activation,
// before the copy, so that what the saver draws and reads on WM_CREATE lands in a window that
// shows it; the window is invalidated again, so that its first paint still erases. Where the
// window already holds the picture, the copy changes nothing.
static void CopyPictureUnderneath(HWND window) {
    HWND under = isPreview ? GetParent(window) : nullptr;
    RECT client = {};
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    MapWindowPoints(window, under, &origin, 1);
    HDC source = GetDC(under);
    HDC picture = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateCompatibleBitmap(source, client.right, client.bottom);
    HGDIOBJ previous = SelectObject(picture, bitmap);
    BitBlt(picture, 0, 0, client.right, client.bottom, source, origin.x, origin.y, SRCCOPY);
    ReleaseDC(under, source);

    HDC target = GetDC(window);
    RECT drawable = {};
    const bool drawsNowhere = GetClipBox(target, &drawable) == NULLREGION;
    ReleaseDC(window, target);
    if (drawsNowhere) {
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    }
    target = GetDC(window);
    BitBlt(target, 0, 0, client.right, client.bottom, picture, 0, 0, SRCCOPY);
    ReleaseDC(window, target);
    if (drawsNowhere) {
        InvalidateRect(window, nullptr, TRUE);
    }
    SelectObject(picture, previous);
    DeleteObject(bitmap);
    DeleteDC(picture);
}

static void PassOnToParent(HWND window, UINT message, LPARAM lParam) {
    HWND parent = GetParent(window);
    if (parent != nullptr && IsWindow(parent)) {
        PostMessageA(parent, message, reinterpret_cast<WPARAM>(parent), lParam);
    }
}

LRESULT CALLBACK ShellWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            DetachInputMethod(window);
            GetCursorPos(&anchorPoint);
            if (!isPreview) {
                SetCursor(nullptr);
            }
            CopyPictureUnderneath(window);
            break;
        case WM_DESTROY:
            if (imeModule != nullptr && imeAssociate != nullptr && savedImeContext != nullptr) {
                imeAssociate(window, savedImeContext);
            }
            PostQuitMessage(0);
            break;
        case WM_SETTEXT:
            return 0;
        case WM_PAINT:
            if (closeApproved) {
                return DefWindowProcA(window, message, wParam, lParam);
            }
            if (!isPreview) {
                SetCursor(nullptr);
            }
            break;
        case WM_HELP:
        case WM_CONTEXTMENU:
            if (isPreview) {
                PassOnToParent(window, message, lParam);
                return 1;
            }
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (closeApproved) {
                return DefWindowProcA(window, message, wParam, lParam);
            }
            break;
        case WM_SYSCOMMAND:
            if (!isPreview &&
                (wParam == SC_NEXTWINDOW || wParam == SC_PREVWINDOW || wParam == SC_SCREENSAVE)) {
                return 0;
            }
            break;
        case WM_TIMER:
            if (closeApproved) {
                return 0;
            }
            Sleep(0);
            break;
        default:
            break;
    }
    return SaverWindowProc(window, message, wParam, lParam);
}

void ResetSaverWindow() {
    saverWindow = nullptr;
    isPreview = FALSE;
    autoPlayMessage = 0;
    imeModule = nullptr;
    imeAssociate = nullptr;
    savedImeContext = nullptr;
}
