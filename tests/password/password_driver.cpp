#include <gtest/gtest.h>

#include "password_driver.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "password/password_dialog.h"
#include "platform/test_api.h"
#include "typing.h"

namespace password_test {
namespace {

void Schedule(const std::vector<Action>& actions) {
    std::uint64_t at = plat::test::Now();
    for (const Action& action : actions) {
        at += 100;
        plat::test::ScheduleAt(at, [action] { action(GetForegroundWindow()); });
    }
}

template <class Function>
Function Find(const char* module, const char* name) {
    HMODULE loaded = LoadLibraryA(module);
    EXPECT_NE(loaded, nullptr) << module;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(loaded, name)));
}

}  // namespace

BOOL Verify(HWND owner, const std::vector<Action>& actions) {
    auto verify = Find<BOOL(WINAPI*)(HWND)>("PASSWORD.CPL", "VerifyScreenSavePwd");
    Schedule(actions);
    const BOOL result = verify(owner);
    FreeLibrary(GetModuleHandleA("PASSWORD.CPL"));
    return result;
}

DWORD Change(const std::vector<Action>& actions, const char* provider) {
    auto change = Find<DWORD(WINAPI*)(LPCSTR, HWND, DWORD, DWORD)>("MPR.DLL", "PwdChangePasswordA");
    Schedule(actions);
    const DWORD result = change(provider, nullptr, 0, 0);
    FreeLibrary(GetModuleHandleA("MPR.DLL"));
    return result;
}

std::string StatusOf(HWND dialog) {
    char text[512] = {};
    GetDlgItemTextA(dialog, plat::password::kStatusText, text, sizeof text);
    return text;
}

void TypeAndTab(const char* text) {
    support::TypeText(text);
    plat::test::PressKey(VK_TAB);
}

void TypeAndEnter(const char* text) {
    support::TypeText(text);
    plat::test::PressKey(VK_RETURN);
}

void PasswordTest::SetUp() {
    plat::test::Reset();
}

std::string PasswordTest::FilePath() const {
    return directory_.Path() + "/" + plat::password::kPasswordFileName;
}

std::string PasswordTest::FileBytes() const {
    std::ifstream file(FilePath(), std::ios::binary);
    if (!file) {
        return "(missing)";
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void PasswordTest::WriteFile(const std::string& bytes, unsigned mode) const {
    std::ofstream(FilePath(), std::ios::binary) << bytes;
    chmod(FilePath().c_str(), mode);
}

}  // namespace password_test
