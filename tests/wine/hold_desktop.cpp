// Keeps the peer's desktop for the whole of a check. The peer makes its desktop for the first
// program that needs one, putting the pointer in the middle of the screen, and ends it soon
// after the last such program ends; a program that starts while it ends may find no cursor to
// move. So a check starts this first: it makes the desktop, says "ready" and waits until the
// check ends the peer.   hold_desktop
#include <windows.h>

#include <cstdio>

int main() {
    if (GetDesktopWindow() == nullptr) {
        std::fprintf(stderr, "hold_desktop: no desktop\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}
