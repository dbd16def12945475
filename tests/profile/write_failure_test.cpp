// Writes that fail: the call returns FALSE with the error code of the cause, the file stays
// as it was, and one line on stderr names the file and the reason.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "profile_fixture.h"
#include "w32/kernel.h"
#include "w32/profile.h"

namespace {

using WriteFailureTest = ProfileTest;

constexpr char kOldText[] = "[]\r\nKey=1\r\n";

// What a write made in a child process whose files may hold at most limit bytes gave: its
// result and error code, and what it said on stderr (a pipe, which the limit spares).
struct LimitedWrite {
    BOOL written = FALSE;
    DWORD error = 0;
    std::string said;
};

LimitedWrite WriteUnderFileSizeLimit(rlim_t limit) {
    int pipes[2];
    EXPECT_EQ(pipe(pipes), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipes[1], STDERR_FILENO);
        signal(SIGXFSZ, SIG_IGN);
        rlimit now{};
        getrlimit(RLIMIT_FSIZE, &now);
        now.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &now);
        const BOOL written = WritePrivateProfileStringA("", "Key", "2", "control.ini");
        // The result and the error code travel as the exit status.
        _exit(written ? 255 : static_cast<int>(GetLastError() & 0xFF));
    }
    close(pipes[1]);
    LimitedWrite out;
    char buffer[512];
    ssize_t n;
    while ((n = read(pipes[0], buffer, sizeof buffer)) > 0) {
        out.said.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipes[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    out.written = code == 255;
    out.error = code == 255 ? 0 : static_cast<DWORD>(code);
    return out;
}

// The bytes of a file, or what stands there instead.
std::string WhatStandsAt(const std::filesystem::path& path) {
    if (std::filesystem::is_symlink(path)) {
        return "(link)";
    }
    if (std::filesystem::is_directory(path)) {
        return "(folder)";
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct FailureCase {
    const char* what;
    std::function<void(const std::filesystem::path& dir)> make;
    std::string file;  // the name written, relative to the Windows folder
    DWORD error;
    std::string reason;
    bool needsNoRoot = false;  // root may write where the permissions say no
};

TEST_F(WriteFailureTest, SaysWhyTheFileStaysAsItWas) {
    const FailureCase cases[] = {
        {"a read-only file", [](const auto& dir) { chmod((dir / "control.ini").c_str(), 0444); },
         "control.ini", ERROR_ACCESS_DENIED, "the file is read-only"},
        {"a file over the size limit",
         [](const auto& dir) {
             ASSERT_EQ(truncate((dir / "control.ini").c_str(), (64 << 20) + 1), 0);
         },
         "control.ini", ERROR_FILE_TOO_LARGE, "a profile file holds at most 64 MiB"},
        {"a folder in the file's place",
         [](const auto& dir) {
             std::filesystem::remove(dir / "control.ini");
             std::filesystem::create_directory(dir / "control.ini");
         },
         "control.ini", ERROR_ACCESS_DENIED, "it is not a regular file"},
        {"a folder path through a regular file", [](const auto&) {}, "control.ini/sub/x.ini",
         ERROR_PATH_NOT_FOUND, "Not a directory"},
        {"a dangling link in the file's place",
         [](const auto& dir) {
             std::filesystem::remove(dir / "control.ini");
             std::filesystem::create_symlink(dir / "nowhere", dir / "control.ini");
         },
         "control.ini", ERROR_ACCESS_DENIED, "it is not a regular file"},
        {"a read-only folder", [](const auto& dir) { chmod(dir.c_str(), 0555); }, "control.ini",
         ERROR_ACCESS_DENIED, "Permission denied", true},
    };
    // Next to each other, no two cases say the same line (the second would not be said).
    for (const FailureCase& c : cases) {
        if (c.needsNoRoot && geteuid() == 0) {
            continue;
        }
        PutFile(kOldText);
        c.make(dir_);
        const std::filesystem::path path = dir_ / c.file;
        const std::string before = WhatStandsAt(path);
        SetLastError(0);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(WritePrivateProfileStringA("", "Key", "2", path.c_str())) << c.what;
        const DWORD error = GetLastError();
        // The same failure again gets its code but no second line.
        SetLastError(0);
        EXPECT_FALSE(WritePrivateProfileStringA("", "Other", "3", path.c_str())) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_EQ(said, "savers: " + path.string() + " was not written: " + c.reason + "\n")
            << c.what;
        EXPECT_EQ(WhatStandsAt(path), before) << c.what;
        chmod(dir_.c_str(), 0700);
        std::filesystem::remove_all(dir_ / "control.ini");
    }
}

TEST_F(WriteFailureTest, AWriteCutShortLeavesTheOldFile) {
    PutFile(kOldText);
    const LimitedWrite limited = WriteUnderFileSizeLimit(8);
    EXPECT_FALSE(limited.written);
    EXPECT_EQ(limited.error, static_cast<DWORD>(ERROR_FILE_TOO_LARGE));
    EXPECT_EQ(limited.said,
              "savers: " + FilePath().string() + " was not written: File too large\n");
    EXPECT_EQ(FileBytes(), kOldText);
    // The next write that can be done is done, and says nothing.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(WritePrivateProfileStringA("", "Key", "2", "control.ini"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(FileBytes(), "[]\r\nKey=2\r\n");
}

}  // namespace
