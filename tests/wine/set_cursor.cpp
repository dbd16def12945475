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
    SetCursorPos(x, y);
    POINT now = {};
    GetCursorPos(&now);
    return now.x == x && now.y == y ? 0 : 1;
}
