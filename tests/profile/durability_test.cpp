// Nothing lost: a write is whole or absent, whatever stops it.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string>

#include "profile_fixture.h"
#include "w32/profile.h"

namespace {

using DurabilityTest = ProfileTest;

// Runs body in a child process (as user "nobody" when the tests run as root,
// so that permissions apply) and returns its exit code.
int RunInChild(const std::function<bool()>& body, bool dropPrivileges) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (dropPrivileges && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(2);
        }
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool TempFileLeft(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name != "control.ini" && name != "control.ini.lock") {
            return true;
        }
    }
    return false;
}

TEST_F(DurabilityTest, KilledWriterLeavesTheOldFileOrTheNewOne) {
    const std::string payloadA(65536, 'a');
    const std::string payloadB(65536, 'b');
    ASSERT_TRUE(WritePrivateProfileStringA("", "Payload", payloadA.c_str(), "control.ini"));
    ASSERT_TRUE(WritePrivateProfileStringA("z", "End", "1", "control.ini"));
    const std::string fileA = "[]\r\nPayload=" + payloadA + "\r\n[z]\r\nEnd=1\r\n";
    const std::string fileB = "[]\r\nPayload=" + payloadB + "\r\n[z]\r\nEnd=1\r\n";
    ASSERT_EQ(FileBytes(), fileA);
    std::mt19937 random(12345);
    for (int round = 0; round < 25; ++round) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (unsigned i = 0;; ++i) {
                WritePrivateProfileStringA("", "Payload", (i % 2 ? payloadA : payloadB).c_str(),
                                           "control.ini");
            }
        }
        usleep(random() % 20000);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        const std::string bytes = FileBytes();
        ASSERT_TRUE(bytes == fileA || bytes == fileB)
            << "round " << round << ": " << bytes.size() << " bytes";
    }
    // The lock died with the killed writers.
    EXPECT_TRUE(WritePrivateProfileStringA("", "Payload", "done", "control.ini"));
    EXPECT_EQ(ReadString("", "Payload"), "done");
}

TEST_F(DurabilityTest, FullDiskFailsTheWriteAndKeepsTheOldFile) {
    ASSERT_TRUE(WritePrivateProfileStringA("", "Key", "1", "control.ini"));
    const std::string big(10000, 'x');
    const int code = RunInChild(
        [&] {
            // Past this size every write fails as on a full disk.
            const rlimit limit{4096, 4096};
            signal(SIGXFSZ, SIG_IGN);
            return setrlimit(RLIMIT_FSIZE, &limit) == 0 &&
                   !WritePrivateProfileStringA("", "Big", big.c_str(), "control.ini");
        },
        false);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(FileBytes(), "[]\r\nKey=1\r\n");
    EXPECT_FALSE(TempFileLeft(dir_));
}

TEST_F(DurabilityTest, FolderThatCannotBeWrittenFailsTheWrite) {
    ASSERT_TRUE(WritePrivateProfileStringA("", "Key", "1", "control.ini"));
    std::filesystem::permissions(FilePath(), std::filesystem::perms(0666));
    std::filesystem::permissions(FilePath("control.ini.lock"), std::filesystem::perms(0666));
    std::filesystem::permissions(dir_, std::filesystem::perms(0555));
    const int code = RunInChild(
        [] {
            return GetPrivateProfileIntA("", "Key", 0, "control.ini") == 1 &&
                   !WritePrivateProfileStringA("", "Key", "2", "control.ini");
        },
        true);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(FileBytes(), "[]\r\nKey=1\r\n");
    EXPECT_FALSE(TempFileLeft(dir_));
}

TEST_F(DurabilityTest, FileThatCannotBeReadIsNeitherReadNorReplaced) {
    ASSERT_TRUE(WritePrivateProfileStringA("", "Key", "1", "control.ini"));
    std::filesystem::permissions(FilePath(), std::filesystem::perms::none);
    std::filesystem::permissions(FilePath("control.ini.lock"), std::filesystem::perms(0666));
    std::filesystem::permissions(dir_, std::filesystem::perms(0777));
    const int code = RunInChild(
        [] {
            return GetPrivateProfileIntA("", "Key", 5, "control.ini") == 5 &&
                   !WritePrivateProfileStringA("", "Other", "2", "control.ini");
        },
        true);
    EXPECT_EQ(code, 0);
    std::filesystem::permissions(FilePath(), std::filesystem::perms(0600));
    EXPECT_EQ(FileBytes(), "[]\r\nKey=1\r\n");
}

TEST_F(DurabilityTest, FolderBelowAFileCannotBeCreated) {
    PutFile("not a folder", "plain");
    setenv("SAVER_WINDIR", (dir_ / "plain" / "sub").c_str(), 1);
    EXPECT_EQ(GetPrivateProfileIntA("", "Key", 3, "control.ini"), 3u);
    EXPECT_FALSE(WritePrivateProfileStringA("", "Key", "1", "control.ini"));
    EXPECT_EQ(FileBytes("plain"), "not a folder");
}

TEST_F(DurabilityTest, ReplacedFileKeepsItsPermissions) {
    ASSERT_TRUE(WritePrivateProfileStringA("", "Key", "1", "control.ini"));
    std::filesystem::permissions(FilePath(), std::filesystem::perms(0640));
    ASSERT_TRUE(WritePrivateProfileStringA("", "Key", "2", "control.ini"));
    EXPECT_EQ(std::filesystem::status(FilePath()).permissions(), std::filesystem::perms(0640));
    EXPECT_FALSE(TempFileLeft(dir_));
}

TEST_F(DurabilityTest, ReadOnlyFileIsNotReplaced) {
    ASSERT_TRUE(WritePrivateProfileStringA("", "Key", "1", "control.ini"));
    std::filesystem::permissions(FilePath(), std::filesystem::perms(0444));
    EXPECT_FALSE(WritePrivateProfileStringA("", "Key", "2", "control.ini"));
    EXPECT_EQ(FileBytes(), "[]\r\nKey=1\r\n");
    EXPECT_EQ(std::filesystem::status(FilePath()).permissions(), std::filesystem::perms(0444));
}

TEST_F(DurabilityTest, NewFileTakesTheUmask) {
    const mode_t old = umask(027);
    const BOOL written = WritePrivateProfileStringA("", "Key", "1", "control.ini");
    umask(old);
    ASSERT_TRUE(written);
    EXPECT_EQ(std::filesystem::status(FilePath()).permissions(), std::filesystem::perms(0640));
}

}  // namespace
