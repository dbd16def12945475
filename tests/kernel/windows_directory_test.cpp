// The folder that stands for the Windows directory.
#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "kernel/windows_directory.h"
#include "win32.h"

namespace {

// Sets three environment variables for each row and checks the folder chosen from them, through
// both the internal function and GetWindowsDirectoryA. A SAVER_WINDIR that is not empty wins and
// is used as it is, less a slash at its end; next comes an absolute XDG_CONFIG_HOME with /savers
// added, then HOME with /.config/savers. The fixture keeps the variables' earlier values and puts
// them back after each row.
struct DirCase {
    const char* windir;
    const char* xdg;
    const char* home;
    const char* expected;
};

void PrintTo(const DirCase& c, std::ostream* os) {
    *os << "expect " << c.expected;
}

class WindowsDirectoryTest : public ::testing::TestWithParam<DirCase> {
  protected:
    void SetUp() override {
        for (const char* name : {"SAVER_WINDIR", "XDG_CONFIG_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // Copied into a string, because a later setenv may invalidate the pointer from getenv.
            // An empty optional keeps an unset variable apart from one set to nothing.
            saved.emplace_back(name,
                               value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }
    static void Put(const char* name, const char* value) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_P(WindowsDirectoryTest, ChosenInOrder) {
    const DirCase& c = GetParam();
    Put("SAVER_WINDIR", c.windir);
    Put("XDG_CONFIG_HOME", c.xdg);
    Put("HOME", c.home);
    EXPECT_EQ(plat::kernel::WindowsDirectory(), c.expected);
    char buffer[64];
    UINT n = GetWindowsDirectoryA(buffer, sizeof buffer);
    EXPECT_EQ(n, std::strlen(c.expected));
    EXPECT_STREQ(buffer, c.expected);
    // Here n is the length without the terminator, one byte too few. For "/tmp/win" a size of 8 is
    // refused and 9 is returned.
    EXPECT_EQ(GetWindowsDirectoryA(buffer, n), n + 1);  // too small: the size needed
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsDirectoryTest,
    ::testing::Values(DirCase{"/tmp/win/", "/x", "/h", "/tmp/win"},
                      DirCase{nullptr, "/xdg", "/h", "/xdg/savers"},
                      DirCase{"", "/xdg/", "/h", "/xdg/savers"},
                      DirCase{nullptr, "relative", "/home/u", "/home/u/.config/savers"},
                      DirCase{nullptr, nullptr, "/home/u", "/home/u/.config/savers"}));

}  // namespace
