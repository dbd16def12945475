// The stored password: what the file holds and who may read it.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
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

// Counts the opens and reads of one file, whatever name they went through.
class OpenWatch {
  public:
    explicit OpenWatch(const std::string& path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(inotify_add_watch(fd_, path.c_str(), IN_OPEN | IN_ACCESS | IN_MODIFY), 0) << path;
    }
    ~OpenWatch() { close(fd_); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    struct Seen {
        int opens = 0;
        int readsOrWrites = 0;
    };
    // What happened since the last call; the kernel queues it before the call that caused
    // it returns.
    Seen Take() {
        Seen seen;
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + n;) {
                auto* event = reinterpret_cast<inotify_event*>(p);
                ((event->mask & IN_OPEN) != 0 ? seen.opens : seen.readsOrWrites) += 1;
                p += sizeof(inotify_event) + event->len;
            }
        }
        return seen;
    }

  private:
    int fd_;
};

std::string BytesOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// What may stand at the file's name instead of the user's own file: the verifier takes no
// password from it and opens nothing a link names; a new password replaces the name, and
// what a link named keeps every byte.
class InThePlaceOfTheFile : public StoredFile {
  protected:
    void SetUp() override {
        StoredFile::SetUp();
        elsewhere_ = directory_.Path() + "/elsewhere";
        std::filesystem::create_directory(elsewhere_);
        // A sound hash of "Target1", the user's own: taken, were it read through a link.
        ASSERT_TRUE(StorePassword("Target1"));
        std::filesystem::rename(FilePath(), elsewhere_ / "hash");
    }
    std::filesystem::path elsewhere_;
};

TEST_F(InThePlaceOfTheFile, NothingButTheUsersOwnRegularFileIsReadOrFollowed) {
    std::filesystem::create_directory(elsewhere_ / "folder");
    ASSERT_EQ(mkfifo((elsewhere_ / "fifo").c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::function<void()> make;
        std::filesystem::path watched;  // what must be neither opened nor changed
        bool replaceable;
    };
    const std::string name = FilePath();
    const Case cases[] = {
        {"a link to a sound hash",
         [&] { std::filesystem::create_symlink(elsewhere_ / "hash", name); }, elsewhere_ / "hash",
         true},
        {"a link to a link to it",
         [&] {
             std::filesystem::create_symlink(elsewhere_ / "hash", elsewhere_ / "link");
             std::filesystem::create_symlink(elsewhere_ / "link", name);
         },
         elsewhere_ / "hash", true},
        {"a link to a pipe", [&] { std::filesystem::create_symlink(elsewhere_ / "fifo", name); },
         elsewhere_ / "fifo", true},
        {"a link to a folder",
         [&] { std::filesystem::create_symlink(elsewhere_ / "folder", name); },
         elsewhere_ / "folder", true},
        {"a dangling link", [&] { std::filesystem::create_symlink(elsewhere_ / "none", name); },
         elsewhere_, true},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(name.c_str(), 0600), 0); }, elsewhere_, true},
        {"a folder", [&] { std::filesystem::create_directory(name); }, elsewhere_, false},
    };
    const std::string hash = BytesOf(elsewhere_ / "hash");
    for (const Case& c : cases) {
        c.make();
        OpenWatch watch(c.watched);
        EXPECT_EQ(ReadStoredPassword().state, StoredState::kDamaged) << c.what;
        EXPECT_FALSE(Matches(ReadStoredPassword(), "Target1")) << c.what;
        EXPECT_FALSE(Matches(ReadStoredPassword(), "")) << c.what;
        EXPECT_EQ(StorePassword("New2"), c.replaceable) << c.what;
        const OpenWatch::Seen seen = watch.Take();
        EXPECT_EQ(seen.opens + seen.readsOrWrites, 0) << c.what << ": what it names was opened";
        EXPECT_EQ(BytesOf(elsewhere_ / "hash"), hash) << c.what;
        if (c.replaceable) {
            EXPECT_FALSE(std::filesystem::is_symlink(name)) << c.what;
            EXPECT_EQ(Mode(), 0600u) << c.what;
            EXPECT_TRUE(Matches(ReadStoredPassword(), "New2")) << c.what;
        } else {
            EXPECT_TRUE(std::filesystem::is_directory(name)) << c.what;
        }
        std::filesystem::remove_all(name);
        std::filesystem::remove(elsewhere_ / "link");
    }
    EXPECT_TRUE(std::filesystem::exists(elsewhere_ / "fifo"));
    EXPECT_TRUE(std::filesystem::is_directory(elsewhere_ / "folder"));
}

TEST_F(InThePlaceOfTheFile, AFileOfAnotherOwnerIsRefusedUnread) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    std::filesystem::rename(elsewhere_ / "hash", FilePath());
    ASSERT_EQ(chown(FilePath().c_str(), 65534, 65534), 0);
    OpenWatch watch(FilePath());
    EXPECT_EQ(ReadStoredPassword().state, StoredState::kDamaged);
    EXPECT_FALSE(Matches(ReadStoredPassword(), "Target1"));
    // Opened to see whose it is (the kernel merges the two opens in a row), and nothing of
    // it read.
    const OpenWatch::Seen seen = watch.Take();
    EXPECT_GE(seen.opens, 1);
    EXPECT_EQ(seen.readsOrWrites, 0);
}

TEST_F(StoredFile, NoFileMeansNoPassword) {
    EXPECT_EQ(ReadStoredPassword().state, StoredState::kNone);
    EXPECT_TRUE(Matches(ReadStoredPassword(), ""));
    EXPECT_FALSE(Matches(ReadStoredPassword(), "a"));
}

}  // namespace
}  // namespace password_test
