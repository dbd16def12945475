// A batch of profile calls: its calls read and change one held copy of the file, which
// reaches the disk once, at its end.
#include <sys/stat.h>

#include <string>

#include "platform/profile_batch.h"
#include "profile_fixture.h"
#include "w32/kernel.h"
#include "w32/profile.h"

namespace {

using BatchTest = ProfileTest;

TEST_F(BatchTest, CallsSeeTheCopyAndTheFileChangesAtTheEnd) {
    PutFile("[]\r\nKept=1\r\n");
    ASSERT_TRUE(BeginProfileBatch("control.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("", "New", "2", "control.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("", "Kept", nullptr, "control.ini"));
    EXPECT_EQ(GetPrivateProfileIntA("", "New", 0, "control.ini"), 2u);
    EXPECT_EQ(ReadString("", "Kept"), "(none)");
    // Another file is not in the batch.
    EXPECT_TRUE(WritePrivateProfileStringA("", "Other", "3", "other.ini"));
    EXPECT_EQ(FileBytes("other.ini"), "[]\r\nOther=3\r\n");
    EXPECT_EQ(FileBytes(), "[]\r\nKept=1\r\n");
    // A second batch is refused while the first is open.
    EXPECT_FALSE(BeginProfileBatch("other.ini"));
    EXPECT_TRUE(EndProfileBatch());
    EXPECT_EQ(FileBytes(), "[]\r\nNew=2\r\n");
    // Ended: the calls go to the file again.
    EXPECT_FALSE(EndProfileBatch());
    EXPECT_TRUE(WritePrivateProfileStringA("", "After", "4", "control.ini"));
    EXPECT_EQ(FileBytes(), "[]\r\nNew=2\r\nAfter=4\r\n");
}

TEST_F(BatchTest, ABatchThatChangesNothingWritesNothing) {
    PutFile("[]\r\nKey=1\r\n");
    struct stat before {};
    ASSERT_EQ(stat(FilePath().c_str(), &before), 0);
    ASSERT_TRUE(BeginProfileBatch("control.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("", "Key", "1", "control.ini"));
    EXPECT_TRUE(EndProfileBatch());
    struct stat after {};
    ASSERT_EQ(stat(FilePath().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(BatchTest, AFileThatCannotBeHeldLeavesEachCallToFailAlone) {
    PutFile("[]\r\nKey=1\r\n");
    chmod(FilePath().c_str(), 0444);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(BeginProfileBatch("control.ini"));
    EXPECT_FALSE(WritePrivateProfileStringA("", "Key", "2", "control.ini"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(EndProfileBatch());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "savers: " + FilePath().string() + " was not written: the file is read-only\n");
    EXPECT_EQ(FileBytes(), "[]\r\nKey=1\r\n");
}

TEST_F(BatchTest, AnEndThatCannotWriteSaysSo) {
    PutFile("[]\r\nKey=1\r\n");
    ASSERT_TRUE(BeginProfileBatch("control.ini"));
    EXPECT_TRUE(
        WritePrivateProfileStringA("", "Key", std::string(70 << 20, 'x').c_str(), "control.ini"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(EndProfileBatch());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_TOO_LARGE));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "savers: " + FilePath().string() +
                  " was not written: a profile file holds at most 64 MiB\n");
    EXPECT_EQ(FileBytes(), "[]\r\nKey=1\r\n");
}

}  // namespace
