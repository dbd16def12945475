// A stand-in for the system's password verifier: refuses the first call and accepts every later
// one. Each call is counted in verify_calls.txt beside the library, so that a check can tell how
// often the saver asked.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

HMODULE thisModule;

void CountFilePath(char* path, DWORD size) {
    const DWORD length = GetModuleFileNameA(thisModule, path, size);
    char* slash = std::strrchr(path, '\\');
    if (length == 0 || slash == nullptr || static_cast<DWORD>(slash - path) + 17 >= size) {
        std::snprintf(path, size, "verify_calls.txt");
        return;
    }
    std::strcpy(slash + 1, "verify_calls.txt");
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        thisModule = instance;
    }
    return TRUE;
}

extern "C" __declspec(dllexport) BOOL WINAPI VerifyScreenSavePwd(HWND) {
    char path[MAX_PATH];
    CountFilePath(path, sizeof path);
    int calls = 0;
    if (std::FILE* in = std::fopen(path, "r")) {
        if (std::fscanf(in, "%d", &calls) != 1) {
            calls = 0;
        }
        std::fclose(in);
    }
    ++calls;
    if (std::FILE* out = std::fopen(path, "w")) {
        std::fprintf(out, "%d\n", calls);
        std::fclose(out);
    }
    return calls >= 2;
}
