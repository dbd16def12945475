// The stored password: what the file holds and who may read it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "password/password_file.h"
#include "password_driver.h"

namespace password_test {
namespace {

using plat::password::Matches;
using plat::password::ReadStoredPassword;
using plat::password::StoredState;
using plat::password::StorePassword;

class StoredFile : public PasswordTest {
  protected:
    unsigned Mode() const {
        struct stat st {};
        EXPECT_EQ(stat(FilePath().c_str(), &st), 0);
        return st.st_mode & 07777;
    }
};

TEST_F(StoredFile, HoldsOneSaltedYescryptLineAndNoClearText) {
    ASSERT_TRUE(StorePassword("Secret7"));
    const std::string bytes = FileBytes();
    EXPECT_EQ(bytes.rfind("$y$", 0), 0u) << bytes;
    EXPECT_EQ(bytes.find('\n'), bytes.size() - 1);
    EXPECT_EQ(bytes.find("Secret7"), std::string::npos);
    EXPECT_EQ(bytes.find("ecret"), std::string::npos);
    // A fresh salt each time: the same password never gives the same line.
    ASSERT_TRUE(StorePassword("Secret7"));
    EXPECT_NE(FileBytes(), bytes);
    EXPECT_TRUE(Matches(ReadStoredPassword(), "Secret7"));
}

TEST_F(StoredFile, OnlyItsOwnerMayReadItWhateverTheUmask) {
    const mode_t before = umask(0);
    const bool stored = StorePassword("a");
    umask(before);
    ASSERT_TRUE(stored);
    EXPECT_EQ(Mode(), 0600u);
}

TEST_F(StoredFile, AReplacedFileThatOthersCouldReadBecomesPrivate) {
    WriteFile("old\n", 0644);
    ASSERT_TRUE(StorePassword("a"));
    EXPECT_EQ(Mode(), 0600u);
}

TEST_F(StoredFile, MatchesTheStoredPasswordOnly) {
    ASSERT_TRUE(StorePassword("Secret7"));
    const plat::password::StoredPassword stored = ReadStoredPassword();
    ASSERT_EQ(stored.state, StoredState::kSet);
    struct Case {
        const char* typed;
        bool matches;
    };
    const Case cases[] = {{"Secret7", true},   {"secret7", false}, {"Secret", false},
                          {"Secret77", false}, {"", false},        {nullptr, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Matches(stored, c.typed), c.matches) << (c.typed ? c.typed : "(null)");
    }
}

TEST_F(StoredFile, NoFileMeansNoPassword) {
    EXPECT_EQ(ReadStoredPassword().state, StoredState::kNone);
    EXPECT_TRUE(Matches(ReadStoredPassword(), ""));
    EXPECT_FALSE(Matches(ReadStoredPassword(), "a"));
}

}  // namespace
}  // namespace password_test
