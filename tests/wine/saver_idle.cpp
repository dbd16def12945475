// Waits until the full-screen saver is back in its message loop, so that a check knows that what
// the saver was doing (a refused close, say) is over: sends the saver's window WM_NULL, which the
// saver answers only when it takes its messages again.   saver_idle
// Exit code 0 once the saver answered; 1 when there is no saver window or no answer within 30 s.
#include <windows.h>

#include <cstdio>

int main() {
    HWND saver = FindWindowA("WindowsScreenSaverClass", "Screen Saver");
    if (saver == nullptr) {
        std::fprintf(stderr, "saver_idle: no saver window\n");
        return 1;
    }
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutA(saver, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &answer) == 0) {
        std::fprintf(stderr, "saver_idle: the saver did not answer within 30 s\n");
        return 1;
    }
    return 0;
}
