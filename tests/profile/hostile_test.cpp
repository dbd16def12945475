// Files that no saver writes: each has a defined reading, and a write into
// it keeps its bytes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "profile_fixture.h"
#include "w32/profile.h"

namespace {

using namespace std::string_literals;
using HostileTest = ProfileTest;

struct HostileCase {
    const char* what;
    std::string bytes;
    const char* key;
    std::string value;         // what the key reads as; "(none)" is the default
    std::string afterWriting;  // the file after writing New=1 into []
};

std::string Repeated(char c, std::size_t n) {
    return std::string(n, c);
}

TEST_F(HostileTest, ContentsHaveADefinedReadingAndKeepTheirBytesOnWrite) {
    const std::string big = Repeated('x', 3u << 20);
    std::string manySections;
    for (int i = 0; i < 100000; ++i) {
        manySections += "[]\r\n";
    }
    const HostileCase cases[] = {
        {"binary bytes", "\xde\xad\xbe\xef\r\n[]\r\nKey=\x7f\xfe\x01\r\n", "Key", "\x7f\xfe\x01",
         "\xde\xad\xbe\xef\r\n[]\r\nKey=\x7f\xfe\x01\r\nNew=1\r\n"},
        {"NUL bytes", "[]\r\nKey=ab\0cd\r\nK\0ey=1\r\n"s, "Key", "ab",
         "[]\r\nKey=ab\0cd\r\nK\0ey=1\r\nNew=1\r\n"s},
        {"megabyte line", "[]\r\nBig=" + big + "\r\nKey=5\r\n", "Key", "5",
         "[]\r\nBig=" + big + "\r\nKey=5\r\nNew=1\r\n"},
        {"megabyte line without end", "[]\r\nBig=" + big, "Big", Repeated('x', 255),
         "[]\r\nBig=" + big + "\r\nNew=1\r\n"},
        {"no final line end", "[]\r\nKey=7", "Key", "7", "[]\r\nKey=7\r\nNew=1\r\n"},
        {"CR-only line ends", "[]\rKey=8\r", "Key", "8", "[]\rKey=8\rNew=1\r"},
        {"lone CR inside a line", "[]\r\nKey=a\rb\r\n", "Key", "a", "[]\r\nKey=a\rNew=1\r\nb\r\n"},
        {"empty file", "", "Key", "(none)", "[]\r\nNew=1\r\n"},
        {"only line ends", "\r\n\r\n\n\r", "Key", "(none)", "\r\n\r\n\n\r[]\r\nNew=1\r\n"},
        {"text without any structure", "garbage", "garbage", "(none)",
         "garbage\r\n[]\r\nNew=1\r\n"},
        {"header without bracket", "[\r\nKey=9\r\n", "Key", "9", "[\r\nKey=9\r\nNew=1\r\n"},
        {"many empty sections", manySections, "Key", "(none)",
         "[]\r\nNew=1\r\n" + manySections.substr(4)},
    };
    for (const HostileCase& c : cases) {
        PutFile(c.bytes);
        EXPECT_EQ(ReadString("", c.key), c.value) << c.what;
        EXPECT_TRUE(WritePrivateProfileStringA("", "New", "1", "control.ini")) << c.what;
        EXPECT_TRUE(FileBytes() == c.afterWriting) << c.what;
        EXPECT_EQ(ReadString("", "New"), "1") << c.what;
    }
}

// Things in the file's place that are not a readable regular file: reads
// give the default, writes fail and leave them as they were.
void ExpectReadsDefaultAndWriteFails() {
    EXPECT_EQ(GetPrivateProfileIntA("", "Key", 77, "control.ini"), 77u);
    EXPECT_FALSE(WritePrivateProfileStringA("", "Key", "1", "control.ini"));
}

TEST_F(HostileTest, FolderInThePlaceOfTheFile) {
    std::filesystem::create_directory(FilePath());
    ExpectReadsDefaultAndWriteFails();
    EXPECT_TRUE(std::filesystem::is_directory(FilePath()));
    EXPECT_TRUE(std::filesystem::is_empty(FilePath()));
}

TEST_F(HostileTest, DanglingLinkInThePlaceOfTheFile) {
    std::filesystem::create_symlink(dir_ / "nowhere.ini", FilePath());
    ExpectReadsDefaultAndWriteFails();
    EXPECT_TRUE(std::filesystem::is_symlink(FilePath()));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "nowhere.ini"));
}

TEST_F(HostileTest, PipeInThePlaceOfTheFileDoesNotBlock) {
    ASSERT_EQ(mkfifo(FilePath().c_str(), 0600), 0);
    ExpectReadsDefaultAndWriteFails();
    struct stat st {};
    ASSERT_EQ(lstat(FilePath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(HostileTest, OversizedFileIsRefusedNotLoaded) {
    PutFile("[]\r\nKey=1\r\n");
    const off_t size = (64 << 20) + 1;
    ASSERT_EQ(truncate(FilePath().c_str(), size), 0);
    ExpectReadsDefaultAndWriteFails();
    EXPECT_EQ(std::filesystem::file_size(FilePath()), static_cast<std::uintmax_t>(size));
}

TEST_F(HostileTest, LinkToARegularFileIsWrittenThroughAndStays) {
    std::filesystem::create_directory(dir_ / "real");
    PutFile("[]\r\nKey=1\r\n", "real/settings.ini");
    std::filesystem::create_symlink(dir_ / "real" / "settings.ini", FilePath());
    EXPECT_EQ(ReadString("", "Key"), "1");
    ASSERT_TRUE(WritePrivateProfileStringA("", "Key", "2", "control.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(FilePath()));
    EXPECT_EQ(FileBytes("real/settings.ini"), "[]\r\nKey=2\r\n");
}

}  // namespace
