// The known desktop of the checks that look for the screen's picture in a saver: a picture
// whose colours differ in every row and column and are never black, shown over the whole
// screen in a window of its own, and a census of the screen against it.
//   desktop_picture show    shows the picture, says "ready" once the screen shows all of it and
//                           keeps it there until the check ends the peer
//   desktop_picture count   prints "equal=E black=B foreign=F": the pixels of the screen equal
//                           to the picture's where they stand, the black ones, and the ones of
//                           a colour that the picture has nowhere
// Exit code 0; 1 when the picture never reached the screen within 30 s; 2 for bad arguments.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "screen_pixels.h"

namespace {

// 0x00RRGGBB; the blue half is always set, so that no pixel is black.
DWORD PictureAt(int x, int y) {
    return static_cast<DWORD>(((x * 5) & 0xFF) << 16 | ((y * 3) & 0xFF) << 8 |
                              (((x + y) & 0x7F) | 0x80));
}

struct Screen {
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
};

std::vector<DWORD> picture;

LRESULT CALLBACK PictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        const Screen screen;
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = screen.width;
        info.bmiHeader.biHeight = -screen.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, 0, 0, screen.width, screen.height, 0, 0, 0, screen.height,
                          picture.data(), &info, DIB_RGB_COLORS);
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_ERASEBKGND) {
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool ScreenShowsPicture(const Screen& screen) {
    return ReadScreenPixels(0, 0, screen.width, screen.height) == picture;
}

int Show() {
    const Screen screen;
    WNDCLASSA pictureClass = {};
    pictureClass.lpfnWndProc = PictureProc;
    pictureClass.hInstance = GetModuleHandleA(nullptr);
    pictureClass.lpszClassName = "KnownDesktop";
    RegisterClassA(&pictureClass);
    // Never activated, so that the saver over it keeps the keyboard and its activation.
    HWND window = CreateWindowExA(WS_EX_NOACTIVATE, "KnownDesktop", "Known desktop", WS_POPUP, 0, 0,
                                  screen.width, screen.height, nullptr, nullptr,
                                  pictureClass.hInstance, nullptr);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    const DWORD start = GetTickCount();
    bool shown = false;
    MSG message;
    while (!shown && GetTickCount() - start < 30000) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&message);
        }
        shown = ScreenShowsPicture(screen);
        if (!shown) {
            Sleep(50);
        }
    }
    if (!shown) {
        std::printf("the picture did not reach the screen within 30 s\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        DispatchMessageA(&message);
    }
    return 0;
}

int Count() {
    const Screen screen;
    std::vector<bool> colours(1u << 24);
    for (const DWORD pixel : picture) {
        colours[pixel] = true;
    }
    const std::vector<DWORD> shown = ReadScreenPixels(0, 0, screen.width, screen.height);
    long equal = 0;
    long black = 0;
    long foreign = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        equal += shown[i] == picture[i] ? 1 : 0;
        black += shown[i] == 0 ? 1 : 0;
        foreign += shown[i] != 0 && !colours[shown[i]] ? 1 : 0;
    }
    std::printf("equal=%ld black=%ld foreign=%ld\n", equal, black, foreign);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Screen screen;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            picture.push_back(PictureAt(x, y));
        }
    }
    if (argc == 2 && std::strcmp(argv[1], "show") == 0) {
        return Show();
    }
    if (argc == 2 && std::strcmp(argv[1], "count") == 0) {
        return Count();
    }
    std::fprintf(stderr, "usage: desktop_picture show|count\n");
    return 2;
}
