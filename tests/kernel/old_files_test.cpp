// The old file calls: only regular files open, reads stop at the end, seeks stay in range.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "platform/test_api.h"
#include "temporary_folder.h"
#include "win32.h"

namespace {

// Runs the old file calls on real files in a temporary folder. Write creates a file and returns
// its path for _lopen, and the tests then follow the handle through reads, seeks and the close.
// The layer is reset around each test, which also closes handles that a test left open. Refused
// opens come from a table whose rows build their own path inside the folder.
class OldFilesTest : public ::testing::Test {
  protected:
    void SetUp() override { plat::test::Reset(); }
    void TearDown() override { plat::test::Reset(); }

    // Writes the bytes unchanged and closes the file before returning, so they are all in place
    // when the path is handed to _lopen.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = folder_ + "/" + name;
        std::FILE* out = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
        return path;
    }

    // Has to stay above folder_: members are initialised in the order of their declaration, and
    // folder_ takes its value from this one.
    support::TemporaryFolder temporary_{"old-files"};
    const std::string folder_ = temporary_.Path();
};

struct RefusedCase {
    const char* what;
    // Called from the running test, because the folder does not exist yet when the table is built.
    // As a plain function pointer it accepts only lambdas without captures, so the folder comes in
    // as an argument.
    std::string (*make)(const std::string& folder);
    DWORD error;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.what;
}

class RefusedOpen : public OldFilesTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedOpen, GivesHfileErrorAtOnce) {
    const std::string path = GetParam().make(folder_);
    // Cleared after make has run, so the code checked below cannot be one left from earlier.
    SetLastError(0);
    EXPECT_EQ(_lopen(path.c_str(), OF_READ), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), GetParam().error);
}

// The error tells where the path failed: a missing last name gives ERROR_FILE_NOT_FOUND, a file in
// the place of a folder gives ERROR_PATH_NOT_FOUND, and something that exists but is not a regular
// file gives ERROR_ACCESS_DENIED.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedOpen,
    ::testing::Values(RefusedCase{"missing file",
                                  [](const std::string& f) { return f + "/none.txt"; },
                                  ERROR_FILE_NOT_FOUND},
                      RefusedCase{"the folder itself", [](const std::string& f) { return f; },
                                  ERROR_ACCESS_DENIED},
                      RefusedCase{"a file used as a folder",
                                  [](const std::string& f) {
                                      std::fclose(std::fopen((f + "/plain").c_str(), "wb"));
                                      return f + "/plain/inner.txt";
                                  },
                                  ERROR_PATH_NOT_FOUND},
                      // A pipe nobody writes to would block a blocking open and every read.
                      RefusedCase{"a named pipe",
                                  [](const std::string& f) {
                                      const std::string path = f + "/pipe";
                                      // The mode lets the owner read and write, so the refusal
                                      // comes from the kind of file and not from its permissions.
                                      mkfifo(path.c_str(), 0600);
                                      return path;
                                  },
                                  ERROR_ACCESS_DENIED},
                      // A device that never ends would keep a reader busy for ever.
                      RefusedCase{"a device",
                                  [](const std::string&) { return std::string("/dev/zero"); },
                                  ERROR_ACCESS_DENIED},
                      RefusedCase{"an empty name", [](const std::string&) { return std::string(); },
                                  ERROR_FILE_NOT_FOUND}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(OldFilesTest, NameBytesAreTakenAsGivenWithTheirCase) {
    Write("Script.TXT", "x");
    // Relies on a file system that tells upper case from lower case; on one that does not, this
    // open would find the file.
    EXPECT_EQ(_lopen((folder_ + "/script.txt").c_str(), OF_READ), HFILE_ERROR);
    const HFILE file = _lopen((folder_ + "/Script.TXT").c_str(), OF_READ);
    EXPECT_NE(file, HFILE_ERROR);
    // Zero is not a handle: the test of unknown handles below passes it to _lclose and expects a
    // refusal.
    EXPECT_NE(file, 0);
    EXPECT_EQ(_lclose(file), 0);
}

TEST_F(OldFilesTest, WritingModesAreRefused) {
    // The file exists and can be read, which leaves the mode as the reason for the refusal.
    const std::string path = Write("a.txt", "x");
    EXPECT_EQ(_lopen(path.c_str(), OF_WRITE), HFILE_ERROR);
    EXPECT_EQ(_lopen(path.c_str(), OF_READWRITE), HFILE_ERROR);
}

TEST_F(OldFilesTest, ReadsInPiecesUpToTheEndThenNothing) {
    const HFILE file = _lopen(Write("a.txt", "abcdefg").c_str(), OF_READ);
    char buffer[16] = {};
    EXPECT_EQ(_lread(file, buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    // Ten bytes are asked for and four are left of the seven, so the read is short without being
    // an error.
    EXPECT_EQ(_lread(file, buffer, 10), 4u);
    EXPECT_EQ(std::string(buffer, 4), "defg");
    // At the end a read gives 0, not HFILE_ERROR, and goes on doing so when repeated.
    EXPECT_EQ(_lread(file, buffer, 10), 0u);
    EXPECT_EQ(_lread(file, buffer, 1), 0u);
    EXPECT_EQ(_lclose(file), 0);
}

TEST_F(OldFilesTest, SeeksBackToTheStartAndRefusesANegativePosition) {
    const HFILE file = _lopen(Write("a.txt", "abcdefg").c_str(), OF_READ);
    char byte = 0;
    _lread(file, &byte, 1);
    // A seek returns the new position counted from the start, so the end of seven bytes is 7.
    EXPECT_EQ(_llseek(file, 0, FILE_END), 7);
    EXPECT_EQ(_llseek(file, 0, FILE_BEGIN), 0);
    EXPECT_EQ(_lread(file, &byte, 1), 1u);
    EXPECT_EQ(byte, 'a');
    // The position is 1 after the read, so this would lead to -4. The refused seek leaves the
    // position alone, which the next one shows: 1 + 2 is 3, where the byte is 'd'.
    EXPECT_EQ(_llseek(file, -5, FILE_CURRENT), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    EXPECT_EQ(_llseek(file, 2, FILE_CURRENT), 3);
    EXPECT_EQ(_lread(file, &byte, 1), 1u);
    EXPECT_EQ(byte, 'd');
    // 7 is none of the three origins, so the call fails although the offset is 0.
    EXPECT_EQ(_llseek(file, 0, 7), HFILE_ERROR);
    _lclose(file);
}

TEST_F(OldFilesTest, ClosedAndUnknownHandlesAreRefused) {
    const HFILE file = _lopen(Write("a.txt", "abc").c_str(), OF_READ);
    EXPECT_EQ(_lclose(file), 0);
    char byte = 0;
    // _lread returns an unsigned count, so its failure is HFILE_ERROR converted to UINT and has to
    // be compared in that form.
    EXPECT_EQ(_lread(file, &byte, 1), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(_llseek(file, 0, FILE_BEGIN), HFILE_ERROR);
    EXPECT_EQ(_lclose(file), HFILE_ERROR);
    EXPECT_EQ(_lclose(0), HFILE_ERROR);
    EXPECT_EQ(_lread(HFILE_ERROR, &byte, 1), static_cast<UINT>(HFILE_ERROR));
}

TEST_F(OldFilesTest, ResetClosesWhatIsOpen) {
    const HFILE file = _lopen(Write("a.txt", "abc").c_str(), OF_READ);
    // The handle from before the reset is unknown afterwards, so closing it is refused like a
    // second close.
    plat::test::Reset();
    EXPECT_EQ(_lclose(file), HFILE_ERROR);
}

}  // namespace
