// Where a profile file name leads on the host.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "profile/profile_file.h"

namespace {

using plat::profile::ResolveProfilePath;

class ProfilePathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) {
                setenv(kVariables[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kVariables[i]);
            }
        }
    }
    // The host path of a bare name, which must resolve into the Windows directory.
    static std::filesystem::path Bare(const char* name) {
        const auto location = ResolveProfilePath(name);
        EXPECT_TRUE(location && location->inWindowsDirectory);
        return location ? location->path : std::filesystem::path();
    }

    static constexpr const char* kVariables[] = {"SAVER_WINDIR", "XDG_CONFIG_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(ProfilePathTest, BareNameLiesInSaverWindirFirst) {
    setenv("SAVER_WINDIR", "/srv/win", 1);
    setenv("XDG_CONFIG_HOME", "/home/u/.cfg", 1);
    EXPECT_EQ(Bare("control.ini"), "/srv/win/control.ini");
}

TEST_F(ProfilePathTest, ThenInTheXdgConfigFolder) {
    unsetenv("SAVER_WINDIR");
    setenv("XDG_CONFIG_HOME", "/home/u/.cfg", 1);
    EXPECT_EQ(Bare("control.ini"), "/home/u/.cfg/savers/control.ini");
}

TEST_F(ProfilePathTest, ThenInTheHomeConfigFolder) {
    unsetenv("SAVER_WINDIR");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(Bare("control.ini"), "/home/u/.config/savers/control.ini");
}

TEST_F(ProfilePathTest, NameWithAFolderPartIsAHostPath) {
    setenv("SAVER_WINDIR", "/srv/win", 1);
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
