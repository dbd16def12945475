// The verifier and the changer as the shell reaches them, driven with keys.
#include <gtest/gtest.h>

#include <crypt.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "password/password_dialog.h"
#include "password/password_file.h"
#include "password_driver.h"
#include "platform/test_api.h"
#include "typing.h"

namespace password_test {
namespace {

using plat::password::StorePassword;

constexpr const char* kPassword = "Secret7";

// --- the verifier ---

class Verifier : public PasswordTest {};

TEST_F(Verifier, RefusesAWrongPasswordInTheDialogAndThenAcceptsTheRightOne) {
    ASSERT_TRUE(StorePassword(kPassword));
    std::string said;
    bool openAfterRefusal = false;
    EXPECT_FALSE(Verify(nullptr, {[](HWND) { TypeAndEnter("secret7"); },
                                  [&](HWND dialog) {
                                      said = StatusOf(dialog);
                                      openAfterRefusal = IsWindowVisible(dialog) != FALSE;
                                  }}));
    EXPECT_EQ(said, "The password is wrong.");
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_TRUE(Verify(nullptr, {[](HWND) { TypeAndEnter(kPassword); }}));
}

TEST_F(Verifier, EnterAfterARefusalClosesAtOnce) {
    ASSERT_TRUE(StorePassword(kPassword));
    const std::uint64_t start = plat::test::Now();
    EXPECT_FALSE(Verify(
        nullptr, {[](HWND) { TypeAndEnter("x"); }, [](HWND) { plat::test::PressKey(VK_RETURN); }}));
    EXPECT_EQ(plat::test::Now() - start, 200u);
}

TEST_F(Verifier, CancelRefusesEvenTheRightPassword) {
    ASSERT_TRUE(StorePassword(kPassword));
    EXPECT_FALSE(Verify(nullptr, {[](HWND) { support::TypeText(kPassword); },
                                  [](HWND) { plat::test::PressKey(VK_ESCAPE); }}));
}

TEST_F(Verifier, WithoutAPasswordTakesOnlyTheEmptyEntry) {
    EXPECT_TRUE(Verify(nullptr, {[](HWND) { plat::test::PressKey(VK_RETURN); }}));
    EXPECT_FALSE(Verify(nullptr, {[](HWND) { TypeAndEnter("a"); }}));
    EXPECT_EQ(FileBytes(), "(missing)");
}

TEST_F(Verifier, ComesOverTheTopmostWindowItIsAskedFor) {
    WNDCLASSA cls{};
    cls.lpfnWndProc = DefWindowProcA;
    cls.lpszClassName = "FullScreen";
    cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RegisterClassA(&cls);
    HWND saver = CreateWindowExA(WS_EX_TOPMOST, "FullScreen", "", WS_POPUP | WS_VISIBLE, 0, 0, 1024,
                                 768, nullptr, nullptr, nullptr, nullptr);
    UpdateWindow(saver);
    plat::Picture screen;
    RECT box{};
    Verify(saver, {[&](HWND dialog) {
               UpdateWindow(dialog);
               GetWindowRect(dialog, &box);
               screen = plat::test::ReadScreen();
               plat::test::PressKey(VK_ESCAPE);
           }});
    ASSERT_GT(box.right, box.left);
    // The dialog's face, not the black of the window under it.
    const plat::Pixel face = plat::PixelFromColorRef(GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(screen.At(box.left + 4, box.bottom - 4), face);
    EXPECT_EQ(screen.At(box.left - 20, box.top), 0u);
    EXPECT_TRUE(IsWindowEnabled(saver));
}

// A file that takes no entry, the right password typed all the same.
struct DamagedCase {
    const char* name;
    std::function<std::string(const std::string& hash)> bytes;  // from a sound file's line
    unsigned mode;
};

void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

std::string Md5HashOf(const char* password) {
    crypt_data data{};
    return crypt_r(password, "$1$saltsalt$", &data);
}

class DamagedFile : public PasswordTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFile, RefusesEveryEntryAndSaysSo) {
    ASSERT_TRUE(StorePassword(kPassword));
    std::string line = FileBytes();
    line.pop_back();
    WriteFile(GetParam().bytes(line), GetParam().mode);
    std::string atStart;
    std::string afterEntry;
    EXPECT_FALSE(Verify(nullptr, {[&](HWND dialog) {
                                      atStart = StatusOf(dialog);
                                      TypeAndEnter(kPassword);
                                  },
                                  [&](HWND dialog) { afterEntry = StatusOf(dialog); }}));
    const std::string said = "The password file " + FilePath() + " is damaged or cannot be read.";
    EXPECT_EQ(atStart.rfind(said, 0), 0u) << atStart;
    EXPECT_EQ(afterEntry, atStart);
    EXPECT_FALSE(Verify(nullptr, {[](HWND) { plat::test::PressKey(VK_RETURN); }}));
}

const DamagedCase kDamaged[] = {
    {"Empty", [](const std::string&) { return std::string(); }, 0600},
    {"Garbage", [](const std::string&) { return std::string("garbage\n"); }, 0600},
    {"NoLineEnd", [](const std::string& h) { return h; }, 0600},
    {"TwoLines", [](const std::string& h) { return h + "\n" + h + "\n"; }, 0600},
    {"CutShort", [](const std::string& h) { return h.substr(0, h.size() / 2) + "\n"; }, 0600},
    {"HashOfAnotherMethod", [](const std::string&) { return Md5HashOf(kPassword) + "\n"; }, 0600},
    {"WritableByOthers", [](const std::string& h) { return h + "\n"; }, 0622},
    {"BinaryBytes", [](const std::string& h) { return h + std::string("\0\n", 2); }, 0600},
};

INSTANTIATE_TEST_SUITE_P(Forms, DamagedFile, testing::ValuesIn(kDamaged),
                         [](const testing::TestParamInfo<DamagedCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Verifier, AFolderInThePlaceOfTheFileRefusesEveryEntry) {
    std::filesystem::create_directory(FilePath());
    std::string said;
    EXPECT_FALSE(Verify(nullptr, {[&](HWND dialog) {
                            said = StatusOf(dialog);
                            TypeAndEnter("");
                        }}));
    EXPECT_NE(said.find("is damaged or cannot be read"), std::string::npos) << said;
}

// --- the changer ---

class Changer : public PasswordTest {};

TEST_F(Changer, StoresTheNewPasswordTypedTwice) {
    EXPECT_EQ(Change({[](HWND) {
                  TypeAndTab(kPassword);
                  TypeAndEnter(kPassword);
              }}),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(Verify(nullptr, {[](HWND) { TypeAndEnter(kPassword); }}));
}

TEST_F(Changer, AWrongOldPasswordIsSaidAndTheDialogStaysOpen) {
    ASSERT_TRUE(StorePassword("old1"));
    const std::string before = FileBytes();
    std::string said;
    bool open = false;
    std::string afterWrongOld;
    const DWORD result = Change({[](HWND) {
                                     TypeAndTab("old2");
                                     TypeAndTab("new1");
                                     TypeAndEnter("new1");
                                 },
                                 [&](HWND dialog) {
                                     said = StatusOf(dialog);
                                     open = IsWindowVisible(dialog) != FALSE;
                                     afterWrongOld = FileBytes();
                                     // The focus is back in the emptied old field.
                                     TypeAndEnter("old1");
                                 }});
    EXPECT_EQ(said, "The old password is wrong.");
    EXPECT_TRUE(open);
    EXPECT_EQ(afterWrongOld, before);
    EXPECT_EQ(result, static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(Verify(nullptr, {[](HWND) { TypeAndEnter("new1"); }}));
}

TEST_F(Changer, AConfirmationThatDiffersIsSaidAndNothingIsStored) {
    std::string said;
    bool open = false;
    const DWORD result = Change({[](HWND) {
                                     TypeAndTab("abc1");
                                     TypeAndEnter("abc2");
                                 },
                                 [&](HWND dialog) {
                                     said = StatusOf(dialog);
                                     open = IsWindowVisible(dialog) != FALSE;
                                     plat::test::PressKey(VK_ESCAPE);
                                 }});
    EXPECT_EQ(said, "The new password and its confirmation differ. Type them again.");
    EXPECT_TRUE(open);
    EXPECT_EQ(result, static_cast<DWORD>(ERROR_CANCELLED));
    EXPECT_EQ(FileBytes(), "(missing)");
}

TEST_F(Changer, CancelKeepsTheOldPassword) {
    ASSERT_TRUE(StorePassword("old1"));
    const std::string before = FileBytes();
    EXPECT_EQ(Change({[](HWND) {
                          TypeAndTab("old1");
                          TypeAndTab("new1");
                          support::TypeText("new1");
                      },
                      [](HWND) { plat::test::PressKey(VK_ESCAPE); }}),
              static_cast<DWORD>(ERROR_CANCELLED));
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(Changer, ReplacesADamagedFileOnlyAfterTheUserConfirms) {
    WriteFile("garbage\n");
    std::string atStart;
    std::string afterNo;
    const DWORD result = Change({[&](HWND dialog) {
                                     atStart = StatusOf(dialog);
                                     TypeAndTab("new1");
                                     TypeAndEnter("new1");
                                 },
                                 [](HWND) { plat::test::PressKey('N'); },
                                 [&](HWND dialog) {
                                     afterNo = StatusOf(dialog);
                                     plat::test::PressKey(VK_RETURN);
                                 },
                                 [](HWND) { plat::test::PressKey('Y'); }});
    EXPECT_NE(atStart.find("OK replaces it with the new password once you confirm."),
              std::string::npos)
        << atStart;
    EXPECT_EQ(afterNo, "The damaged password file was kept.");
    EXPECT_EQ(result, static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(Verify(nullptr, {[](HWND) { TypeAndEnter("new1"); }}));
}

TEST_F(Changer, AnotherProviderIsRefusedWithoutADialog) {
    const std::uint64_t start = plat::test::Now();
    EXPECT_EQ(Change({}, "LANMAN"), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(plat::test::Now(), start);
    EXPECT_EQ(FileBytes(), "(missing)");
}

// --- how they look: snapshots for a person to look at, in the build folder ---

void Snapshot(const char* name) {
    plat::WritePng(std::string(SNAPSHOTS) + "/" + name + ".png", plat::test::ReadScreen());
}

TEST_F(PasswordTest, SnapshotsOfBothDialogs) {
    ASSERT_TRUE(StorePassword(kPassword));
    plat::test::SetScreenSize(640, 480);
    Verify(nullptr, {[](HWND) { support::TypeText("abc"); },
                     [](HWND dialog) {
                         UpdateWindow(dialog);
                         Snapshot("password_verify");
                         plat::test::PressKey(VK_RETURN);
                     },
                     [](HWND dialog) {
                         UpdateWindow(dialog);
                         Snapshot("password_verify_refused");
                         plat::test::PressKey(VK_RETURN);
                     }});
    Change({[](HWND) { TypeAndTab("x"); },
            [](HWND dialog) {
                UpdateWindow(dialog);
                Snapshot("password_change");
                plat::test::PressKey(VK_ESCAPE);
            }});
    for (const char* name : {"password_verify", "password_verify_refused", "password_change"}) {
        std::string reason;
        EXPECT_TRUE(plat::ReadPng(std::string(SNAPSHOTS) + "/" + name + ".png", reason)) << name;
    }
}

}  // namespace
}  // namespace password_test
