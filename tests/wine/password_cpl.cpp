// A stand-in for the system's password verifier: refuses the first call and accepts every later
// one. Each call adds a line to verify_calls.txt beside the library: "space down" or "space up",
// the state of the space key (the key that the checks press) for the saver's thread at the call,
// then the cursor position and whether the saver's window was in front, to tell what happened.
// A check can tell from it how often the saver asked and whether that key made it ask: the saver
// asks while it handles the close that the key's WM_KEYDOWN posted, before it takes the key-up.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

HMODULE thisModule;

void CallsFilePath(char* path, DWORD size) {
    const DWORD length = GetModuleFileNameA(thisModule, path, size);
    char* slash = std::strrchr(path, '\\');
    if (length == 0 || slash == nullptr || static_cast<DWORD>(slash - path) + 17 >= size) {
        std::snprintf(path, size, "verify_calls.txt");
        return;
    }
    std::strcpy(slash + 1, "verify_calls.txt");
}

int CountLines(const char* path) {
    int lines = 0;
    if (std::FILE* in = std::fopen(path, "r")) {
        char line[64];
        while (std::fgets(line, sizeof line, in) != nullptr) {
            ++lines;
        }
        std::fclose(in);
    }
    return lines;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        thisModule = instance;
    }
    return TRUE;
}

extern "C" __declspec(dllexport) BOOL WINAPI VerifyScreenSavePwd(HWND window) {
    char path[MAX_PATH];
    CallsFilePath(path, sizeof path);
    const int calls = CountLines(path) + 1;
    POINT cursor = {};
    GetCursorPos(&cursor);
    if (std::FILE* out = std::fopen(path, "a")) {
        std::fprintf(out, "space %s (cursor %ld,%ld, %s)\n",
                     GetKeyState(VK_SPACE) < 0 ? "down" : "up", static_cast<long>(cursor.x),
                     static_cast<long>(cursor.y),
                     GetForegroundWindow() == window ? "in front" : "not in front");
        std::fclose(out);
    }
    return calls >= 2;
}
