// Where control.ini lives on the host.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "profile/profile_file.h"
#include "profile/windows_directory.h"

namespace {

class WindowsDirectoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"SAVER_WINDIR", "XDG_CONFIG_HOME", "HOME"}) {
            const char* value = getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        const char* names[] = {"SAVER_WINDIR", "XDG_CONFIG_HOME", "HOME"};
        for (int i = 0; i < 3; ++i) {
            if (saved_[i]) {
                setenv(names[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(names[i]);
            }
        }
    }
    std::vector<std::optional<std::string>> saved_;
};

using plat::profile::WindowsDirectory;

TEST_F(WindowsDirectoryTest, SaverWindirComesFirst) {
    setenv("SAVER_WINDIR", "/srv/win", 1);
    setenv("XDG_CONFIG_HOME", "/home/u/.cfg", 1);
    EXPECT_EQ(WindowsDirectory(), "/srv/win");
}

TEST_F(WindowsDirectoryTest, ThenTheXdgConfigFolder) {
    setenv("SAVER_WINDIR", "", 1);
    setenv("XDG_CONFIG_HOME", "/home/u/.cfg", 1);
    EXPECT_EQ(WindowsDirectory(), "/home/u/.cfg/savers");
}

TEST_F(WindowsDirectoryTest, ThenTheHomeConfigFolder) {
    unsetenv("SAVER_WINDIR");
    setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(WindowsDirectory(), "/home/u/.config/savers");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(WindowsDirectory(), "/home/u/.config/savers");
}

TEST_F(WindowsDirectoryTest, OnlyABareNameResolvesIntoIt) {
    setenv("SAVER_WINDIR", "/srv/win", 1);
    using plat::profile::ResolveProfilePath;
    const auto bare = ResolveProfilePath("control.ini");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->path, "/srv/win/control.ini");
    EXPECT_TRUE(bare->inWindowsDirectory);
    const auto absolute = ResolveProfilePath("/etc/x.ini");
    ASSERT_TRUE(absolute);
    EXPECT_EQ(absolute->path, "/etc/x.ini");
    EXPECT_FALSE(absolute->inWindowsDirectory);
    const auto relative = ResolveProfilePath("sub\\x.ini");
    ASSERT_TRUE(relative);
    EXPECT_EQ(relative->path, "sub/x.ini");
    EXPECT_FALSE(relative->inWindowsDirectory);
    EXPECT_FALSE(ResolveProfilePath(""));
    EXPECT_FALSE(ResolveProfilePath(nullptr));
}

}  // namespace
