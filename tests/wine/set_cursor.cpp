// Puts the cursor where a check wants it, so that the peer knows the position before a saver
// takes its mouse anchor:  set_cursor <x> <y>
// Exit code 0 once the cursor is there; 1, with the last position seen, when it is not there
// within 30 s.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: set_cursor <x> <y>\n");
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    // The peer moves the pointer through the display server, which may answer late on a
    // loaded machine: ask again until the position is there.
    const DWORD start = GetTickCount();
    POINT now = {};
    do {
        SetCursorPos(x, y);
        if (GetCursorPos(&now) && now.x == x && now.y == y) {
            return 0;
        }
        Sleep(50);
    } while (GetTickCount() - start < 30000);
    std::fprintf(stderr, "set_cursor: the cursor is at %ld,%ld after 30 s, not at %d,%d\n",
                 static_cast<long>(now.x), static_cast<long>(now.y), x, y);
    return 1;
}
