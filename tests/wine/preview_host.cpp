// A host of a preview: makes a window painted with stripes, starts the saver with /p and the
// window's handle, looks at the screen over the window before and while the saver runs (saved as
// before.bmp and during.bmp), then destroys the window and waits for the saver to end.
//
//   preview_host <saver program> <picture folder>
// Its exit code is 0 when the stripes were on the screen, the saver made its preview window over
// the host's whole client area, reached its message loop, ran until the host's window was
// destroyed and then ended with 0.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screen_pixels.h"

namespace {

const int kLeft = 100;
const int kTop = 80;
const int kWidth = 320;
const int kHeight = 240;

COLORREF StripeColour(int x) {
    return (x / 8) % 2 == 0 ? RGB(200, 60, 60) : RGB(60, 200, 60);
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        for (int x = 0; x < kWidth; x += 8) {
            HBRUSH brush = CreateSolidBrush(StripeColour(x));
            RECT stripe = {x, 0, x + 8, kHeight};
            FillRect(dc, &stripe, brush);
            DeleteObject(brush);
        }
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Handles the host's messages until the condition holds, for at most 30 s; true when it held.
template <typename Condition>
bool PumpUntil(Condition condition) {
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&message);
        }
        if (condition()) {
            return true;
        }
        Sleep(10);
    } while (GetTickCount() - start < 30000);
    return false;
}

struct Counts {
    int stripes = 0;
    int black = 0;
    int other = 0;
};

// Reads the screen over the host's client area, counts its pixels by kind and, when a file is
// named, saves it there as a 24-bit BMP file.
Counts LookAtScreen(const std::string& file = "") {
    const std::vector<DWORD> pixels = ReadScreenPixels(kLeft, kTop, kWidth, kHeight);
    if (pixels.empty()) {
        return Counts{};
    }
    Counts counts;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const DWORD pixel = pixels[y * kWidth + x];
            const COLORREF stripe = StripeColour(x);
            const DWORD expected =
                (GetRValue(stripe) << 16) | (GetGValue(stripe) << 8) | GetBValue(stripe);
            if (pixel == expected) {
                ++counts.stripes;
            } else if (pixel == 0) {
                ++counts.black;
            } else {
                ++counts.other;
            }
        }
    }
    if (std::FILE* out = file.empty() ? nullptr : std::fopen(file.c_str(), "wb")) {
        const DWORD rowBytes = kWidth * 3;
        BITMAPFILEHEADER header = {};
        header.bfType = 0x4D42;
        header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
        header.bfSize = header.bfOffBits + rowBytes * kHeight;
        BITMAPINFOHEADER picture = {};
        picture.biSize = sizeof picture;
        picture.biWidth = kWidth;
        picture.biHeight = kHeight;
        picture.biPlanes = 1;
        picture.biBitCount = 24;
        picture.biCompression = BI_RGB;
        std::fwrite(&header, sizeof header, 1, out);
        std::fwrite(&picture, sizeof picture, 1, out);
        for (int y = kHeight - 1; y >= 0; --y) {
            for (int x = 0; x < kWidth; ++x) {
                std::fwrite(&pixels[y * kWidth + x], 3, 1, out);
            }
        }
        std::fclose(out);
    }
    return counts;
}

void Print(const char* when, const Counts& counts) {
    std::printf("%s stripes=%d black=%d other=%d\n", when, counts.stripes, counts.black,
                counts.other);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: preview_host <saver> <picture folder>\n");
        return 2;
    }
    const std::string folder = argv[2];
    WNDCLASSA hostClass = {};
    hostClass.lpfnWndProc = HostProc;
    hostClass.hInstance = GetModuleHandleA(nullptr);
    hostClass.lpszClassName = "PreviewHost";
    RegisterClassA(&hostClass);
    HWND host =
        CreateWindowExA(0, "PreviewHost", "Preview host", WS_POPUP | WS_VISIBLE, kLeft, kTop,
                        kWidth, kHeight, nullptr, nullptr, hostClass.hInstance, nullptr);
    UpdateWindow(host);
    if (!PumpUntil([] { return LookAtScreen().stripes == kWidth * kHeight; })) {
        std::printf("the host's stripes did not reach the screen within 30 s\n");
    }
    std::printf("host window %lu\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(host)));
    const Counts before = LookAtScreen(folder + "\\before.bmp");
    Print("before", before);

    std::string command =
        std::string("\"") + argv[1] + "\" /p " + std::to_string(reinterpret_cast<UINT_PTR>(host));
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::printf("could not start %s\n", command.c_str());
        return 1;
    }
    HWND preview = nullptr;
    RECT previewRect = {};
    const bool covers = PumpUntil([&] {
        preview = FindWindowExA(host, nullptr, "WindowsScreenSaverClass", "Preview");
        GetWindowRect(preview, &previewRect);
        return preview != nullptr && previewRect.left == kLeft && previewRect.top == kTop &&
               previewRect.right == kLeft + kWidth && previewRect.bottom == kTop + kHeight;
    });
    std::printf("preview window %s, %ld,%ld,%ld,%ld\n", preview != nullptr ? "found" : "missing",
                static_cast<long>(previewRect.left), static_cast<long>(previewRect.top),
                static_cast<long>(previewRect.right), static_cast<long>(previewRect.bottom));
    // The window is there from the start of its creation, before the saver's WM_CREATE has
    // run; a host destroyed that early leaves the saver without a window, and its run ends with
    // -1. So the host waits until the saver waits for input, that is until it is in its message
    // loop, before it looks and destroys.
    bool looping = false;
    const bool settled =
        covers && PumpUntil([&] {
            looping = WaitForInputIdle(process.hProcess, 0) == 0;
            return looping || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0;
        });
    if (covers && !settled) {
        std::printf("the saver did not reach its message loop within 30 s\n");
    }
    const Counts during = LookAtScreen(folder + "\\during.bmp");
    Print("during", during);
    const bool runningBefore = WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT;
    if (!runningBefore) {
        DWORD early = 0;
        GetExitCodeProcess(process.hProcess, &early);
        std::printf("the saver ended before the window was destroyed, with %ld\n",
                    static_cast<long>(early));
    }

    DestroyWindow(host);
    const bool ended =
        PumpUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; });
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    if (!ended) {
        TerminateProcess(process.hProcess, 1);
    }
    std::printf("running-before-destroy=%d ended=%d exit %ld\n", runningBefore, ended,
                static_cast<long>(code));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    const bool pictureBefore = before.stripes == kWidth * kHeight;
    return pictureBefore && covers && looping && runningBefore && ended && code == 0 ? 0 : 1;
}
