// Counts the pixels of one colour in a rectangle of the screen, as the screen shows it now.
//   count_colour <left> <top> <right> <bottom> <rrggbb>
// Prints the count; exit code 0, or 2 for bad arguments.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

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
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, left, top, SRCCOPY);
    GdiFlush();
    const DWORD* pixels = static_cast<const DWORD*>(bits);
    long count = 0;
    for (long i = 0; i < static_cast<long>(width) * height; ++i) {
        count += (pixels[i] & 0xFFFFFF) == colour ? 1 : 0;
    }
    std::printf("%ld\n", count);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return 0;
}
