// Two processes writing the same file at once lose nothing.
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "profile_fixture.h"
#include "w32/profile.h"

extern char** environ;

namespace {

using TwoWritersTest = ProfileTest;

pid_t StartWriter(const char* prefix, int count) {
    std::string program = PROFILE_WRITER_PATH;
    std::string prefixArg = prefix;
    std::string countArg = std::to_string(count);
    char* argv[] = {program.data(), prefixArg.data(), countArg.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return -1;
    }
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(TwoWritersTest, EveryKeyOfBothWritersIsThere) {
    const int count = 150;
    ASSERT_TRUE(WritePrivateProfileStringA("other", "Kept", "yes", "control.ini"));
    const pid_t first = StartWriter("A", count);
    const pid_t second = StartWriter("B", count);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(Wait(first), 0);
    EXPECT_EQ(Wait(second), 0);
    for (const char* prefix : {"A", "B"}) {
        for (int i = 0; i < count; ++i) {
            const std::string key = prefix + std::to_string(i);
            EXPECT_EQ(ReadString("", key.c_str()), std::to_string(i)) << key;
        }
    }
    std::vector<char> keys(count * 2 * 6 + 1);
    const DWORD length = GetPrivateProfileStringA("", nullptr, "", keys.data(),
                                                  static_cast<DWORD>(keys.size()), "control.ini");
    int listed = 0;
    for (DWORD i = 0; i < length; ++i) {
        listed += keys[i] == '\0';
    }
    EXPECT_EQ(listed, 2 * count);
    EXPECT_EQ(ReadString("other", "Kept"), "yes");
}

}  // namespace
