// Waits until the top-level window of this title is enabled and the foreground window, so that
// keys go to it: after a chooser closes, its owner is enabled and activated again a moment later.
//   wait_foreground <title>
// Exit code 0 once it is; 1 when it is not within 30 s; 2 for bad arguments.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wait_foreground <title>\n");
        return 2;
    }
    const DWORD start = GetTickCount();
    do {
        HWND window = FindWindowA(nullptr, argv[1]);
        if (window != nullptr && IsWindowEnabled(window) && GetForegroundWindow() == window) {
            return 0;
        }
        Sleep(50);
    } while (GetTickCount() - start < 30000);
    std::fprintf(stderr, "wait_foreground: '%s' did not come to the front within 30 s\n", argv[1]);
    return 1;
}
