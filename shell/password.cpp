#include "password.h"

#include "module_function.h"
#include "start_up.h"

typedef DWORD(WINAPI* ChangePasswordFunction)(LPCSTR provider, HWND owner, DWORD, DWORD);

static HMODULE passwordModule;
VerifyPasswordFunction verifyPassword;

// The registry value is read into 4 bytes and taken as a little-endian number.
static bool PasswordCheckWanted() {
    HKEY key;
    if (RegOpenKeyA(HKEY_CURRENT_USER, "Control Panel\\Desktop", &key) != ERROR_SUCCESS) {
        return false;
    }
    BYTE value[4] = {0, 0, 0, 0};
    DWORD size = sizeof(value);
    const bool read = RegQueryValueExA(key, "ScreenSaveUsePassword", nullptr, nullptr, value,
                                       &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    const DWORD flag = static_cast<DWORD>(value[0]) | static_cast<DWORD>(value[1]) << 8 |
                       static_cast<DWORD>(value[2]) << 16 | static_cast<DWORD>(value[3]) << 24;
    return read && flag != 0;
}

void LoadPasswordVerifier() {
    if (!isWin9x || !PasswordCheckWanted()) {
        return;
    }
    passwordModule = LoadLibraryA("PASSWORD.CPL");
    if (passwordModule == nullptr) {
        return;
    }
    verifyPassword = ModuleFunction<VerifyPasswordFunction>(passwordModule, "VerifyScreenSavePwd");
    if (verifyPassword != nullptr) {
        SetSaverRunning(TRUE);
    } else {
        UnloadPasswordVerifier();
    }
}

void UnloadPasswordVerifier() {
    if (!isWin9x || passwordModule == nullptr) {
        return;
    }
    FreeLibrary(passwordModule);
    passwordModule = nullptr;
    if (verifyPassword != nullptr) {
        verifyPassword = nullptr;
        SetSaverRunning(FALSE);
    }
}

void ResetPasswordVerifier() {
    passwordModule = nullptr;
    verifyPassword = nullptr;
}

void SetSaverRunning(BOOL running) {
    if (!isWin9x) {
        return;
    }
    BOOL previous = running;
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, static_cast<UINT>(running), &previous, 0);
}

void ChangePassword(HWND owner) {
    HMODULE provider = LoadLibraryA("MPR.DLL");
    if (provider == nullptr) {
        return;
    }
    auto change = ModuleFunction<ChangePasswordFunction>(provider, "PwdChangePasswordA");
    if (change != nullptr) {
        change("SCRSAVE", owner, 0, 0);
    }
    FreeLibrary(provider);
}
