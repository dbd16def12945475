// Reading registry.reg: every value form the savers meet, buffer sizes, missing keys.
#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "registry/reg_file.h"
#include "win32.h"

namespace {

constexpr const char* kDesktop = "Control Panel\\Desktop";

class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("registry_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        setenv("SAVER_WINDIR", dir.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SAVER_WINDIR");
        std::filesystem::remove_all(dir);
    }
    void WriteFile(const std::string& text) {
        std::ofstream(dir / "registry.reg", std::ios::binary) << text;
    }
    std::filesystem::path dir;
};

struct ReadCase {
    const char* name;
    const char* line;    // the value line under [HKEY_CURRENT_USER\Control Panel\Desktop]
    DWORD bufferSize;    // what the caller offers
    LONG result;         // RegQueryValueExA's answer
    DWORD reportedSize;  // the size it reports back
    DWORD type;
    std::vector<BYTE> bytes;  // the buffer after the read (starts as zeros)
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ValueForms : public RegistryTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ValueForms, ReadIntoABufferOfTheGivenSize) {
    const ReadCase& c = GetParam();
    WriteFile(std::string("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n") +
              c.line + "\r\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kDesktop, &key), ERROR_SUCCESS);
    std::vector<BYTE> buffer(8, 0);
    DWORD size = c.bufferSize;
    DWORD type = 99;
    EXPECT_EQ(RegQueryValueExA(key, "ScreenSaveUsePassword", nullptr, &type, buffer.data(), &size),
              c.result)
        << c.name;
    EXPECT_EQ(size, c.reportedSize) << c.name;
    if (c.result != ERROR_FILE_NOT_FOUND) {
        EXPECT_EQ(type, c.type) << c.name;
    }
    buffer.resize(c.bytes.size());
    EXPECT_EQ(buffer, c.bytes) << c.name;
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

INSTANTIATE_TEST_SUITE_P(Forms, ValueForms,
                         ::testing::Values(ReadCase{"dword one",
                                                    "\"ScreenSaveUsePassword\"=dword:00000001",
                                                    4,
                                                    ERROR_SUCCESS,
                                                    4,
                                                    REG_DWORD,
                                                    {1, 0, 0, 0}},
                                           ReadCase{"dword zero",
                                                    "\"ScreenSaveUsePassword\"=dword:00000000",
                                                    4,
                                                    ERROR_SUCCESS,
                                                    4,
                                                    REG_DWORD,
                                                    {0, 0, 0, 0}},
                                           ReadCase{"dword order",
                                                    "\"ScreenSaveUsePassword\"=dword:0a0b0c0d",
                                                    4,
                                                    ERROR_SUCCESS,
                                                    4,
                                                    REG_DWORD,
                                                    {0x0D, 0x0C, 0x0B, 0x0A}},
                                           ReadCase{"one-char string",
                                                    "\"ScreenSaveUsePassword\"=\"0\"",
                                                    4,
                                                    ERROR_SUCCESS,
                                                    2,
                                                    REG_SZ,
                                                    {'0', 0, 0, 0}},
                                           ReadCase{"three-char string",
                                                    "\"ScreenSaveUsePassword\"=\"abc\"",
                                                    4,
                                                    ERROR_SUCCESS,
                                                    4,
                                                    REG_SZ,
                                                    {'a', 'b', 'c', 0}},
                                           ReadCase{"four-char string fails",
                                                    "\"ScreenSaveUsePassword\"=\"abcd\"",
                                                    4,
                                                    ERROR_MORE_DATA,
                                                    5,
                                                    REG_SZ,
                                                    {0, 0, 0, 0}},
                                           ReadCase{"escaped string",
                                                    "\"ScreenSaveUsePassword\"=\"a\\\"\"",
                                                    4,
                                                    ERROR_SUCCESS,
                                                    3,
                                                    REG_SZ,
                                                    {'a', '"', 0, 0}},
                                           ReadCase{"binary of four",
                                                    "\"ScreenSaveUsePassword\"=hex:01,00,00,00",
                                                    4,
                                                    ERROR_SUCCESS,
                                                    4,
                                                    REG_BINARY,
                                                    {1, 0, 0, 0}},
                                           ReadCase{"binary of five fails",
                                                    "\"ScreenSaveUsePassword\"=hex:01,02,03,04,05",
                                                    4,
                                                    ERROR_MORE_DATA,
                                                    5,
                                                    REG_BINARY,
                                                    {0, 0, 0, 0}},
                                           ReadCase{
                                               "binary continued",
                                               "\"ScreenSaveUsePassword\"=hex:01,02,\\\r\n  03",
                                               4,
                                               ERROR_SUCCESS,
                                               3,
                                               REG_BINARY,
                                               {1, 2, 3, 0}},
                                           ReadCase{"typed hex",
                                                    "\"ScreenSaveUsePassword\"=hex(4):05,00,00,00",
                                                    4,
                                                    ERROR_SUCCESS,
                                                    4,
                                                    REG_DWORD,
                                                    {5, 0, 0, 0}},
                                           ReadCase{"name without case",
                                                    "\"screensaveusepassword\"=dword:00000002",
                                                    4,
                                                    ERROR_SUCCESS,
                                                    4,
                                                    REG_DWORD,
                                                    {2, 0, 0, 0}},
                                           ReadCase{"missing value",
                                                    "\"Other\"=dword:00000001",
                                                    4,
                                                    ERROR_FILE_NOT_FOUND,
                                                    4,
                                                    0,
                                                    {0, 0, 0, 0}},
                                           ReadCase{"malformed dword ignored",
                                                    "\"ScreenSaveUsePassword\"=dword:xyz",
                                                    4,
                                                    ERROR_FILE_NOT_FOUND,
                                                    4,
                                                    0,
                                                    {0, 0, 0, 0}}));

TEST_F(RegistryTest, SizeQueryWithoutBuffer) {
    WriteFile("[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n\"Wall\"=\"abcd\"\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kDesktop, &key), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "Wall", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 5u);
    BYTE buffer[8];
    EXPECT_EQ(RegQueryValueExA(key, "Wall", nullptr, nullptr, buffer, nullptr),
              ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST_F(RegistryTest, MissingKeyOrFileCannotBeOpened) {
    HKEY key = reinterpret_cast<HKEY>(std::uintptr_t{5});
    EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kDesktop, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    WriteFile("[HKEY_CURRENT_USER\\Control Panel\\Other]\n\"A\"=dword:1\n");
    EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kDesktop, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "Control Panel\\Other", &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, KeyPathsCompareWithoutCaseAndOpenStepByStep) {
    WriteFile("[hkey_current_user\\CONTROL PANEL\\desktop]\n\"A\"=dword:00000007\n");
    HKEY whole = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Control Panel\\Desktop\\", &whole), ERROR_SUCCESS);
    HKEY panel = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "control panel", &panel), ERROR_SUCCESS);
    HKEY desktop = nullptr;
    ASSERT_EQ(RegOpenKeyA(panel, "DESKTOP", &desktop), ERROR_SUCCESS);
    DWORD value = 0;
    DWORD size = sizeof value;
    EXPECT_EQ(
        RegQueryValueExA(desktop, "a", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(value, 7u);
    EXPECT_EQ(RegCloseKey(desktop), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyA(panel, "Nothing", &desktop), ERROR_FILE_NOT_FOUND);
    for (HKEY k : {whole, panel}) {
        EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
        EXPECT_EQ(RegCloseKey(k), ERROR_INVALID_HANDLE);
    }
}

TEST_F(RegistryTest, TheFileIsReadWhenTheKeyIsOpened) {
    WriteFile("[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n\"A\"=dword:00000001\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kDesktop, &key), ERROR_SUCCESS);
    WriteFile("[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n\"A\"=dword:00000002\n");
    DWORD value = 0;
    DWORD size = sizeof value;
    EXPECT_EQ(RegQueryValueExA(key, "A", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(value, 1u);
    RegCloseKey(key);
}

TEST_F(RegistryTest, AClosedOrUnknownKeyIsAnInvalidHandle) {
    DWORD size = 4;
    BYTE buffer[4];
    EXPECT_EQ(RegQueryValueExA(reinterpret_cast<HKEY>(std::uintptr_t{0x4321}), "A", nullptr,
                               nullptr, buffer, &size),
              ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(std::uintptr_t{0x4321})), ERROR_INVALID_HANDLE);
}

TEST(RegFileParser, DefaultValueCommentsAndBadLines) {
    plat::registry::Hive hive = plat::registry::ParseRegFile(
        "; comment\n[Key]\n@=\"dflt\"\n\"Q\"=\"x\\\\y\"\ngarbage line\n\"Unclosed=1\n"
        "[Bad\n\"Lost\"=dword:1\n");
    ASSERT_EQ(hive.keys.count("key"), 1u);
    const auto& values = hive.keys.at("key");
    ASSERT_EQ(values.count(""), 1u);
    EXPECT_EQ(values.at("").data, (std::vector<std::uint8_t>{'d', 'f', 'l', 't', 0}));
    EXPECT_EQ(values.at("q").data, (std::vector<std::uint8_t>{'x', '\\', 'y', 0}));
    EXPECT_EQ(values.size(), 2u);  // the line after a broken header belongs to no key
}

}  // namespace
