// After the test reset, no registry key opened before is open.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/test_api.h"
#include "win32.h"

namespace {

TEST(RegistryReset, KeysOpenedBeforeAreClosed) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("registry_reset_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "registry.reg", std::ios::binary)
        << "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"
           "\"ScreenSaveActive\"=\"1\"\r\n";
    setenv("SAVER_WINDIR", dir.c_str(), 1);
    plat::test::Reset();
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Control Panel\\Desktop", &key), ERROR_SUCCESS);
    char value[8] = {};
    DWORD size = sizeof value;
    ASSERT_EQ(RegQueryValueExA(key, "ScreenSaveActive", nullptr, nullptr,
                               reinterpret_cast<BYTE*>(value), &size),
              ERROR_SUCCESS);
    plat::test::Reset();
    size = sizeof value;
    EXPECT_NE(RegQueryValueExA(key, "ScreenSaveActive", nullptr, nullptr,
                               reinterpret_cast<BYTE*>(value), &size),
              ERROR_SUCCESS);
    unsetenv("SAVER_WINDIR");
    std::filesystem::remove_all(dir);
}

}  // namespace
