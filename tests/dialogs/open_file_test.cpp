#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common_dialogs/chooser_ids.h"
#include "dialog_driver.h"
#include "platform/test_api.h"
#include "temporary_folder.h"
#include "win32.h"

namespace dialog_test {
namespace {

using namespace plat::common_dialogs::open_file_ids;

constexpr char kFilter[] = "Text files (*.txt)\0*.TXT\0All files\0*.*\0";

// A temporary folder with two files, a subfolder holding one more, and the record the
// terminal passes, pointing at a name in that folder.
class OpenFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::test::Reset();
        for (const char* name : {"notes.txt", "data.bin", "sub/inner.txt"}) {
            std::filesystem::create_directories(
                std::filesystem::path(folder_ + "/" + name).parent_path());
            std::ofstream(folder_ + "/" + name) << "x";
        }
        std::snprintf(file_, sizeof file_, "%s/start.txt", folder_.c_str());
        record_.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
        record_.lpstrFilter = kFilter;
        record_.nFilterIndex = 1;
        record_.lpstrFile = file_;
        record_.nMaxFile = sizeof file_;
        record_.lpstrDefExt = "TXT";
    }

    // Runs the chooser with each action 100 ms after the one before, on the chooser.
    BOOL Run(const std::vector<std::function<void(HWND)>>& actions) {
        std::uint64_t at = plat::test::Now();
        for (const auto& action : actions) {
            at += 100;
            plat::test::ScheduleAt(at, [action] { action(GetForegroundWindow()); });
        }
        return GetOpenFileNameA(&record_);
    }

    support::TemporaryFolder temporary_{"open-file-test"};
    const std::string folder_ = temporary_.Path();
    char file_[260] = {};
    OPENFILENAMEA record_{};
};

std::vector<std::string> ListTexts(HWND chooser) {
    return ListItems(GetDlgItem(chooser, kEntryList));
}

void DoubleClickItem(HWND chooser, const std::string& text) {
    ClickListItem(GetDlgItem(chooser, kEntryList), text, 2);
}

TEST_F(OpenFileTest, CancelLeavesTheRecordUnchanged) {
    const OPENFILENAMEA before = record_;
    const std::string name = file_;
    EXPECT_FALSE(
        Run({[](HWND) { TypeText("other"); }, [](HWND) { plat::test::PressKey(VK_ESCAPE); }}));
    EXPECT_EQ(std::string(file_), name);
    EXPECT_EQ(record_.nFileOffset, before.nFileOffset);
    EXPECT_EQ(record_.nFilterIndex, before.nFilterIndex);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(OpenFileTest, StartsInTheFolderOfTheNameWithTheNameTyped) {
    std::vector<std::string> listed;
    char typed[64] = {};
    Run({[&](HWND chooser) {
        listed = ListTexts(chooser);
        GetDlgItemTextA(chooser, kNameEdit, typed, sizeof typed);
        plat::test::PressKey(VK_ESCAPE);
    }});
    EXPECT_EQ(listed, (std::vector<std::string>{"[..]", "[sub]", "notes.txt"}));
    EXPECT_STREQ(typed, "start.txt");
}

TEST_F(OpenFileTest, OkWithATypedNameAddsTheDefaultExtension) {
    ASSERT_TRUE(Run({[](HWND chooser) {
                         SetDlgItemTextA(chooser, kNameEdit, "");
                         TypeText("report");
                     },
                     [](HWND) { plat::test::PressKey(VK_RETURN); }}));
    const std::string expected = folder_ + "/report.TXT";
    EXPECT_EQ(std::string(file_), expected);
    EXPECT_EQ(record_.nFileOffset, folder_.size() + 1);
    EXPECT_EQ(record_.nFileExtension, expected.size() - 3);
    EXPECT_EQ(record_.nFilterIndex, 1u);
}

TEST_F(OpenFileTest, ANameEndingWithADotKeepsItAndHasNoExtensionOffset) {
    ASSERT_TRUE(Run({[](HWND chooser) {
        SetDlgItemTextA(chooser, kNameEdit, "report.");
        plat::test::PressKey(VK_RETURN);
    }}));
    EXPECT_EQ(std::string(file_), folder_ + "/report.");
    EXPECT_EQ(record_.nFileExtension, 0u);
}

TEST_F(OpenFileTest, DoubleClickPicksAFile) {
    ASSERT_TRUE(Run({[](HWND chooser) { DoubleClickItem(chooser, "notes.txt"); }}));
    EXPECT_EQ(std::string(file_), folder_ + "/notes.txt");
}

TEST_F(OpenFileTest, DoubleClickEntersASubfolderAndTheWayUpLeavesIt) {
    std::vector<std::string> inSub;
    std::vector<std::string> backUp;
    ASSERT_TRUE(Run({[](HWND chooser) { DoubleClickItem(chooser, "[sub]"); },
                     [&](HWND chooser) {
                         inSub = ListTexts(chooser);
                         DoubleClickItem(chooser, "[..]");
                     },
                     [&](HWND chooser) {
                         backUp = ListTexts(chooser);
                         DoubleClickItem(chooser, "[sub]");
                     },
                     [](HWND chooser) {
                         // The keyboard: down to the file, then Enter.
                         SetFocus(GetDlgItem(chooser, kEntryList));
                         plat::test::PressKey(VK_END);
                         plat::test::PressKey(VK_RETURN);
                     }}));
    EXPECT_EQ(inSub, (std::vector<std::string>{"[..]", "inner.txt"}));
    EXPECT_EQ(backUp, (std::vector<std::string>{"[..]", "[sub]", "notes.txt"}));
    EXPECT_EQ(std::string(file_), folder_ + "/sub/inner.txt");
}

TEST_F(OpenFileTest, TheFilterHidesFilesAndItsIndexComesBack) {
    struct Case {
        DWORD startIndex;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {1, {"[..]", "[sub]", "notes.txt"}},
        {2, {"[..]", "[sub]", "data.bin", "notes.txt"}},
        {9, {"[..]", "[sub]", "notes.txt"}},  // out of range: the first pair
    };
    for (const Case& c : cases) {
        record_.nFilterIndex = c.startIndex;
        std::vector<std::string> listed;
        Run({[&](HWND chooser) {
            listed = ListTexts(chooser);
            plat::test::PressKey(VK_ESCAPE);
        }});
        EXPECT_EQ(listed, c.listed) << "filter index " << c.startIndex;
    }
    record_.nFilterIndex = 1;
    std::vector<std::string> afterChange;
    ASSERT_TRUE(Run({[](HWND chooser) {
                         SetFocus(GetDlgItem(chooser, kFilterCombo));
                         plat::test::PressKey(VK_DOWN);
                     },
                     [&](HWND chooser) {
                         afterChange = ListTexts(chooser);
                         DoubleClickItem(chooser, "data.bin");
                     }}));
    EXPECT_EQ(afterChange, (std::vector<std::string>{"[..]", "[sub]", "data.bin", "notes.txt"}));
    EXPECT_EQ(std::string(file_), folder_ + "/data.bin");
    EXPECT_EQ(record_.nFilterIndex, 2u);
}

TEST_F(OpenFileTest, APathTooLongForTheBufferIsRefusedWithItsSize) {
    record_.nMaxFile = static_cast<DWORD>(folder_.size() + 5);
    EXPECT_FALSE(Run({[](HWND chooser) { DoubleClickItem(chooser, "notes.txt"); }}));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    const std::size_t needed = folder_.size() + sizeof "/notes.txt";
    const auto* bytes = reinterpret_cast<const unsigned char*>(file_);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, static_cast<int>(needed));
    EXPECT_EQ(std::string(file_ + 2), folder_.substr(2) + "/start.txt");  // nothing else written
}

TEST_F(OpenFileTest, AnUnknownRecordSizeIsRefused) {
    for (DWORD size : {0u, 75u, static_cast<DWORD>(sizeof(OPENFILENAMEA) + 4)}) {
        record_.lStructSize = size;
        EXPECT_FALSE(GetOpenFileNameA(&record_)) << size;
        EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE)) << size;
    }
}

}  // namespace
}  // namespace dialog_test
