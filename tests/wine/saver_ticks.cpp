// Moves the full-screen saver on by exact steps: sends its window WM_TIMER with the timer's id,
// as its timer would, count times, each one handled before the next is sent. A check whose
// saver has its timers far ahead thus knows what the saver has drawn.
//   saver_ticks <timer id> <count>
// Exit code 0 once every message was handled; 1 when there is no saver window or a message
// went unanswered for 30 s; 2 for bad arguments.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: saver_ticks <timer id> <count>\n");
        return 2;
    }
    const WPARAM timer = std::strtoul(argv[1], nullptr, 10);
    const long count = std::atol(argv[2]);
    HWND saver = FindWindowA("WindowsScreenSaverClass", "Screen Saver");
    if (saver == nullptr) {
        std::fprintf(stderr, "saver_ticks: no saver window\n");
        return 1;
    }
    for (long i = 0; i < count; ++i) {
        DWORD_PTR answer = 0;
        if (SendMessageTimeoutA(saver, WM_TIMER, timer, 0, SMTO_NORMAL, 30000, &answer) == 0) {
            std::fprintf(stderr, "saver_ticks: tick %ld of %ld went unanswered for 30 s\n", i + 1,
                         count);
            return 1;
        }
    }
    return 0;
}
