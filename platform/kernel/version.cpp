// GetVersionExA: the NT family unless SAVER_PLATFORM=9x asks for the Windows 9x family.
#include <cstring>

#include "environment/environment.h"
#include "w32/kernel.h"

namespace {

// Only the exact text "9x" selects the 9x family; an unset variable or any other spelling falls to
// NT.
bool Is9x() {
    const char* platform = plat::environment::Value(plat::environment::Variable::Platform);
    return platform != nullptr && std::strcmp(platform, "9x") == 0;
}

}  // namespace

BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA info) {
    if (info == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The caller states which record it passed through this field, so it is read before anything
    // is written. A size that matches neither record is refused with the buffer untouched.
    DWORD size = info->dwOSVersionInfoSize;
    bool extended = size == sizeof(OSVERSIONINFOEXA);
    // The 9x family knows only the short record.
    if (size != sizeof(OSVERSIONINFOA) && !(extended && !Is9x())) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // Clears everything after the size field, which keeps the caller's value. Only the stated size
    // is cleared, since a short record has no room for the extended fields.
    std::memset(reinterpret_cast<char*>(info) + sizeof(DWORD), 0, size - sizeof(DWORD));
    if (Is9x()) {
        // Windows 98 Second Edition: 4.10.2222 A
        info->dwMajorVersion = 4;
        info->dwMinorVersion = 10;
        // On the 9x family the high word repeats the version and the low word holds the build:
        // 0x040A is 4.10 and 0x08AE is 2222.
        info->dwBuildNumber = 0x040A08AE;
        info->dwPlatformId = VER_PLATFORM_WIN32_WINDOWS;
        std::strcpy(info->szCSDVersion, " A");
        return TRUE;
    }
    info->dwMajorVersion = 5;
    info->dwMinorVersion = 1;
    info->dwBuildNumber = 2600;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    std::strcpy(info->szCSDVersion, "Service Pack 3");
    if (extended) {
        reinterpret_cast<OSVERSIONINFOEXA*>(info)->wServicePackMajor = 3;
        reinterpret_cast<OSVERSIONINFOEXA*>(info)->wProductType = 1;  // VER_NT_WORKSTATION
    }
    return TRUE;
}
