// Counts the pixels of one colour in a rectangle of the screen, as the screen shows it now.
//   count_colour <left> <top> <right> <bottom> <rrggbb>
// Prints the count; exit code 0, or 2 for bad arguments.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "screen_pixels.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: count_colour <left> <top> <right> <bottom> <rrggbb>\n");
        return 2;
    }
    const int left = std::atoi(argv[1]);
    const int top = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]) - left;
    const int height = std::atoi(argv[4]) - top;
    const DWORD colour = std::strtoul(argv[5], nullptr, 16) & 0xFFFFFF;
    if (width <= 0 || height <= 0) {
        return 2;
    }
    long count = 0;
    for (const DWORD pixel : ReadScreenPixels(left, top, width, height)) {
        count += pixel == colour ? 1 : 0;
    }
    std::printf("%ld\n", count);
    return 0;
}
