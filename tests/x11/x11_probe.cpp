// A program of the layer for the display tests. Its command tail picks what it does; it
// reports on stdout, one line each, what its window saw.
//   full          a full-screen top-most pop-up that never draws; a key destroys it
//   stubborn      the same, but it refuses WM_CLOSE
//   titles        the same, but each key gives it the next title of kTitles by
//                 SetWindowTextA ("title <n>") until they are all used
//   preview <id>  a red child window filling the client area of window <id>
//   clock         the calendar seconds, then the ticks that a Sleep of 120 ms took
//   find <class> <title>   FindWindowA ("-" for null): the handle, IsWindow, and then
//                          SetForegroundWindow on it
//   post <id> <message> <wParam> <lParam>   PostMessageA to window <id> (decimal numbers)
// The full-screen window also reports WM_HELP and WM_CONTEXTMENU, naming the window that
// they carry "self" when it is that window.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/calendar.h"
#include "win32.h"

namespace {

bool refuseClose = false;
bool retitle = false;

// An ASCII title, "settings" in Japanese in code page 932, and none.
const char* const kTitles[] = {"Second title", "\x90\xdd\x92\xe8", ""};
std::size_t titlesUsed = 0;

LRESULT CALLBACK FullProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the window keeps the screen's picture
        case WM_KEYDOWN:
            std::printf("key %lu\n", static_cast<unsigned long>(wParam));
            if (retitle && titlesUsed < sizeof kTitles / sizeof kTitles[0]) {
                SetWindowTextA(window, kTitles[titlesUsed++]);
                std::printf("title %zu\n", titlesUsed);
                return 0;
            }
            DestroyWindow(window);
            return 0;
        case WM_MOUSEMOVE: {
            POINT at{};
            GetCursorPos(&at);
            std::printf("mouse %ld %ld\n", static_cast<long>(at.x), static_cast<long>(at.y));
            return 0;
        }
        case WM_CLOSE:
            std::printf("close\n");
            if (refuseClose) {
                return 0;
            }
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_HELP: {
            const auto* help = reinterpret_cast<const HELPINFO*>(lParam);
            std::printf("help %s %s\n", help->hItemHandle == window ? "self" : "other",
                        help->cbSize == sizeof(HELPINFO) && help->iContextType == HELPINFO_WINDOW
                            ? "window"
                            : "malformed");
            return 1;
        }
        case WM_CONTEXTMENU:
            if (reinterpret_cast<HWND>(wParam) == window) {
                std::printf("contextmenu self %lx\n", static_cast<unsigned long>(lParam));
            } else {
                std::printf("contextmenu %lx %lx\n", static_cast<unsigned long>(wParam),
                            static_cast<unsigned long>(lParam));
            }
            return 0;
        case WM_ACTIVATEAPP:
            std::printf("activate %lu\n", static_cast<unsigned long>(wParam));
            return 0;
        case WM_DESTROY:
            std::printf("destroyed\n");
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK PreviewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        std::printf("destroyed\n");
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void Register(const char* name, WNDPROC proc, HBRUSH brush) {
    WNDCLASSA cls{};
    cls.lpfnWndProc = proc;
    cls.hInstance = GetModuleHandleA(nullptr);
    cls.hbrBackground = brush;
    cls.lpszClassName = name;
    RegisterClassA(&cls);
}

int Loop() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR tail, int) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    refuseClose = std::strcmp(tail, "stubborn") == 0;
    retitle = std::strcmp(tail, "titles") == 0;
    if (std::strcmp(tail, "full") == 0 || refuseClose || retitle) {
        Register("Full", FullProc, nullptr);
        const int width = GetSystemMetrics(SM_CXSCREEN);
        const int height = GetSystemMetrics(SM_CYSCREEN);
        HWND window = CreateWindowExA(WS_EX_TOPMOST, "Full", "full", WS_POPUP | WS_VISIBLE, 0, 0,
                                      width, height, nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(window);
        std::printf("window %d %d\n", width, height);
        return Loop();
    }
    if (std::strncmp(tail, "preview ", 8) == 0) {
        HWND host = reinterpret_cast<HWND>(std::strtoul(tail + 8, nullptr, 10));
        RECT client{};
        if (!IsWindow(host) || !GetClientRect(host, &client)) {
            std::printf("no host\n");
            return 1;
        }
        Register("Preview", PreviewProc, CreateSolidBrush(RGB(255, 0, 0)));
        CreateWindowExA(0, "Preview", "Preview", WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                        client.bottom, host, nullptr, nullptr, nullptr);
        std::printf("preview %ld %ld\n", static_cast<long>(client.right),
                    static_cast<long>(client.bottom));
        return Loop();
    }
    if (std::strncmp(tail, "find ", 5) == 0) {
        char className[128] = "";
        char title[128] = "";
        if (std::sscanf(tail + 5, "%127s %127[^\n]", className, title) != 2) {
            return 2;
        }
        auto orNull = [](const char* text) { return std::strcmp(text, "-") == 0 ? nullptr : text; };
        HWND found = FindWindowA(orNull(className), orNull(title));
        if (found == nullptr) {
            std::printf("none\n");
            return 1;
        }
        std::printf("found %lu %d\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(found)),
                    IsWindow(found));
        SetForegroundWindow(found);
        return 0;
    }
    if (std::strncmp(tail, "post ", 5) == 0) {
        unsigned long id = 0;
        unsigned message = 0;
        unsigned long wParam = 0;
        unsigned long lParam = 0;
        if (std::sscanf(tail + 5, "%lu %u %lu %lu", &id, &message, &wParam, &lParam) != 4) {
            return 2;
        }
        const BOOL posted =
            PostMessageA(reinterpret_cast<HWND>(id), message, wParam, static_cast<LPARAM>(lParam));
        std::printf("posted %d\n", posted);
        return 0;
    }
    if (std::strcmp(tail, "clock") == 0) {
        std::printf("calendar %lu\n", static_cast<unsigned long>(CalendarSeconds()));
        const DWORD before = GetTickCount();
        Sleep(120);
        std::printf("slept %lu\n", static_cast<unsigned long>(GetTickCount() - before));
        return 0;
    }
    std::printf("unknown [%s]\n", tail);
    return 2;
}
