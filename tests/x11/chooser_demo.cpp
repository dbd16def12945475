// A program of the layer that opens one of the platform's choosers over an owner window,
// for looking at the choosers on a display and for the display tests.
//   chooser_demo color [flags [rgb]]   ChooseColorA; flags and rgb in C notation (0x...)
//   chooser_demo open [path]           GetOpenFileNameA, starting from the path
//   chooser_demo font height weight face
//                                      ChooseFontA, starting from that font
// It prints "owner <handle>" once the owner stands, "opening" before the chooser runs, and
// then what the chooser gave: "ok ..." or "cancel <extended error>". Its exit code is 0 for
// OK, 1 for Cancel, 2 for a bad command.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "win32.h"

namespace {

COLORREF customColors[16];

int ReportCancel() {
    std::printf("cancel %lu\n", static_cast<unsigned long>(CommDlgExtendedError()));
    return 1;
}

int RunColor(HWND owner, DWORD flags, COLORREF start) {
    CHOOSECOLORA record{};
    record.lStructSize = sizeof record;
    record.hwndOwner = owner;
    record.rgbResult = start;
    record.lpCustColors = customColors;
    record.Flags = flags;
    if (!ChooseColorA(&record)) {
        return ReportCancel();
    }
    std::printf("ok %06lx\n", static_cast<unsigned long>(record.rgbResult));
    return 0;
}

int RunOpen(HWND owner, const char* start) {
    char file[MAX_PATH] = "";
    std::snprintf(file, sizeof file, "%s", start);
    OPENFILENAMEA record{};
    record.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    record.hwndOwner = owner;
    record.lpstrFilter = "Text files (*.txt)\0*.TXT\0All files\0*.*\0";
    record.nFilterIndex = 1;
    record.lpstrFile = file;
    record.nMaxFile = sizeof file;
    if (!GetOpenFileNameA(&record)) {
        return ReportCancel();
    }
    std::printf("ok %s\n", file);
    return 0;
}

int RunFont(HWND owner, LONG height, LONG weight, const char* face) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", face);
    CHOOSEFONTA record{};
    record.lStructSize = sizeof record;
    record.hwndOwner = owner;
    record.lpLogFont = &font;
    record.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    if (!ChooseFontA(&record)) {
        return ReportCancel();
    }
    std::printf("ok %s %ld %ld %d %d\n", font.lfFaceName, static_cast<long>(font.lfHeight),
                static_cast<long>(font.lfWeight), font.lfItalic, record.iPointSize);
    return 0;
}

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateOwner() {
    WNDCLASSA cls{};
    cls.lpfnWndProc = OwnerProc;
    cls.hInstance = GetModuleHandleA(nullptr);
    cls.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1));
    cls.lpszClassName = "ChooserOwner";
    RegisterClassA(&cls);
    HWND owner = CreateWindowExA(0, "ChooserOwner", "Chooser owner", WS_POPUP | WS_VISIBLE, 40, 40,
                                 560, 400, nullptr, nullptr, cls.hInstance, nullptr);
    UpdateWindow(owner);
    return owner;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR tail, int) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    char which[16] = "";
    int used = 0;
    if (std::sscanf(tail, "%15s%n", which, &used) != 1) {
        std::printf("usage: chooser_demo color|open|font [arguments]\n");
        return 2;
    }
    const char* rest = tail + used;
    HWND owner = CreateOwner();
    std::printf("owner %lu\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(owner)));
    if (std::strcmp(which, "color") == 0) {
        char* end = nullptr;
        const auto flags = static_cast<DWORD>(std::strtoul(rest, &end, 0));
        const auto start = static_cast<COLORREF>(std::strtoul(end, nullptr, 0));
        std::printf("opening\n");
        return RunColor(owner, flags, start);
    }
    if (std::strcmp(which, "open") == 0) {
        while (*rest == ' ') {
            ++rest;
        }
        std::printf("opening\n");
        return RunOpen(owner, rest);
    }
    if (std::strcmp(which, "font") == 0) {
        long height = 0;
        long weight = 0;
        int faceAt = 0;
        if (std::sscanf(rest, "%ld %ld %n", &height, &weight, &faceAt) != 2) {
            std::printf("usage: chooser_demo font height weight face\n");
            return 2;
        }
        // A face of several words comes quoted as one argument.
        std::string face = rest + faceAt;
        if (face.size() >= 2 && face.front() == '"' && face.back() == '"') {
            face = face.substr(1, face.size() - 2);
        }
        std::printf("opening\n");
        return RunFont(owner, height, weight, face.c_str());
    }
    std::printf("unknown chooser [%s]\n", which);
    return 2;
}
