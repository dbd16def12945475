// Prints the text of every child window of the top-level window of this title, one a line, as
// the controls hold it (asked with WM_GETTEXT, which also reaches the controls of another
// process).
//   window_texts <title>
// Exit code 0; 1 when there is no such window; 2 for bad arguments.
#include <windows.h>

#include <cstdio>

namespace {

BOOL CALLBACK PrintText(HWND child, LPARAM) {
    char text[512] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutA(child, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                        5000, &length);
    std::printf("%s\n", text);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_texts <title>\n");
        return 2;
    }
    HWND window = FindWindowA(nullptr, argv[1]);
    if (window == nullptr) {
        std::fprintf(stderr, "window_texts: no window titled '%s'\n", argv[1]);
        return 1;
    }
    EnumChildWindows(window, PrintText, 0);
    return 0;
}
