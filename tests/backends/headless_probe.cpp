// A small program of the layer for the headless run tests. Its command tail picks what it
// does; it reports on stdout what happened and when (virtual milliseconds).
#include <cstdio>
#include <cstring>

#include "platform/calendar.h"
#include "win32.h"

namespace {

DWORD startTick = 0;
bool previewMode = false;

DWORD Elapsed() {
    return GetTickCount() - startTick;
}

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            std::printf("timer %lu\n", static_cast<unsigned long>(Elapsed()));
            return 0;
        case WM_KEYDOWN:
            std::printf("key %lu %lu\n", static_cast<unsigned long>(wParam),
                        static_cast<unsigned long>(Elapsed()));
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            std::printf("destroyed %lu\n", static_cast<unsigned long>(Elapsed()));
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

// A window that ignores keys: without a timer nothing is left to happen after the key;
// with one the run goes on until the backend stops it.
LRESULT CALLBACK DeafProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

bool Register(const char* name, WNDPROC proc, HBRUSH brush) {
    WNDCLASSA cls{};
    cls.lpfnWndProc = proc;
    cls.hInstance = GetModuleHandleA(nullptr);
    cls.hbrBackground = brush;
    cls.lpszClassName = name;
    return RegisterClassA(&cls) != 0;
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
    startTick = GetTickCount();
    Register("Probe", ProbeProc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    Register("Deaf", DeafProc, nullptr);
    if (std::strncmp(tail, "timer ", 6) == 0) {
        unsigned period = 0;
        std::sscanf(tail + 6, "%u", &period);
        HWND w = CreateWindowExA(0, "Probe", "probe", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                 nullptr, nullptr, nullptr, nullptr);
        SetTimer(w, 1, period, nullptr);
        return Loop();
    }
    if (std::strcmp(tail, "preview") == 0) {
        previewMode = true;
        HWND host = reinterpret_cast<HWND>(std::uintptr_t{1});
        RECT r{};
        if (!IsWindow(host) || !GetClientRect(host, &r)) {
            std::printf("no host\n");
            return 1;
        }
        std::printf("host %ld %ld\n", static_cast<long>(r.right), static_cast<long>(r.bottom));
        HWND w = CreateWindowExA(0, "Probe", "Preview", WS_CHILD | WS_VISIBLE, 0, 0, r.right,
                                 r.bottom, host, nullptr, nullptr, nullptr);
        SetTimer(w, 1, 100, nullptr);
        return Loop();
    }
    if (std::strcmp(tail, "paint") == 0) {
        CreateWindowExA(0, "Probe", "probe", WS_POPUP | WS_VISIBLE, 8, 8, 16, 16, nullptr, nullptr,
                        nullptr, nullptr);
        return Loop();
    }
    if (std::strcmp(tail, "deaf") == 0) {
        CreateWindowExA(0, "Deaf", "deaf", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                        nullptr, nullptr);
        return Loop();
    }
    if (std::strcmp(tail, "stubborn") == 0) {
        HWND w = CreateWindowExA(0, "Deaf", "deaf", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                                 nullptr, nullptr, nullptr);
        SetTimer(w, 1, 1000, nullptr);
        return Loop();
    }
    if (std::strcmp(tail, "calendar") == 0) {
        DWORD before = CalendarSeconds();
        Sleep(2500);
        std::printf("calendar %lu %lu\n", static_cast<unsigned long>(before),
                    static_cast<unsigned long>(CalendarSeconds()));
        return 0;
    }
    std::printf("tail [%s] line [%s]\n", tail, GetCommandLineA());
    return -1;
}
