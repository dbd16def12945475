// Puts the cursor where a check wants it, so that the peer knows the position before a saver
// takes its mouse anchor:  set_cursor <x> <y>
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
    // loaded machine: ask again for up to five seconds.
    for (int attempt = 0; attempt < 100; ++attempt) {
        SetCursorPos(x, y);
        POINT now = {};
        if (GetCursorPos(&now) && now.x == x && now.y == y) {
            return 0;
        }
        Sleep(50);
    }
    return 1;
}
