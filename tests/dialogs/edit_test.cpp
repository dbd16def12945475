// Single-line edits of IDD_EDITS (Arial 8 points: base units 6 x 12). Edit 40 is
// 24 dlu wide, 36 pixels: inside its 2-pixel sunken edge and 1-pixel margins 30 pixels
// take text, five digits of 6 pixels (1139 units at 11 pixels). Edit 41 scrolls
// (ES_AUTOHSCROLL) and lowers case (ES_LOWERCASE).
#include <gtest/gtest.h>

#include <string>

#include "dialog_driver.h"
#include "dialog_ids.h"
#include "platform/test_api.h"

namespace dialog_test {
namespace {

class EditTest : public ::testing::Test {
  protected:
    void SetUp() override { plat::test::Reset(); }

    // Runs the keys in the dialog and reads both edits and the selection of the focus.
    void Run(const std::function<void()>& keys, std::function<void(HWND)> before = nullptr) {
        run = RunDialog(IDD_EDITS,
                        {[before](HWND dialog) {
                             if (before) {
                                 before(dialog);
                             }
                         },
                         [keys](HWND) { keys(); },
                         [this](HWND dialog) {
                             char buffer[64] = {};
                             GetDlgItemTextA(dialog, IDC_FIXED, buffer, sizeof buffer);
                             fixed = buffer;
                             GetDlgItemTextA(dialog, IDC_SCROLLING, buffer, sizeof buffer);
                             scrolling = buffer;
                             DWORD start = 99;
                             DWORD end = 99;
                             SendMessageA(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                          reinterpret_cast<LPARAM>(&end));
                             selection = {start, end};
                             EndDialog(dialog, 0);
                         }});
    }

    bool Notified(WORD id, WORD code) const {
        for (const Command& c : run.commands) {
            if (c.id == id && c.code == code) {
                return true;
            }
        }
        return false;
    }

    DialogRun run;
    std::string fixed;
    std::string scrolling;
    std::pair<DWORD, DWORD> selection;
};

TEST_F(EditTest, WithoutAutoScrollTypingStopsAtTheBoxWidth) {
    Run([] { TypeText("1234567"); });
    EXPECT_EQ(fixed, "12345");
    EXPECT_TRUE(Notified(IDC_FIXED, EN_MAXTEXT));
    EXPECT_TRUE(Notified(IDC_FIXED, EN_CHANGE));
}

TEST_F(EditTest, TheWidthLimitsTypingNotSetText) {
    Run([] {}, [](HWND dialog) { SetDlgItemTextA(dialog, IDC_FIXED, "1234567890"); });
    EXPECT_EQ(fixed, "1234567890");
}

TEST_F(EditTest, AutoScrollTakesMoreThanFitsAndLowercaseLowers) {
    Run([] {
        plat::test::PressKey(VK_TAB);
        TypeText("ABCdefGHIJklmnOP");
    });
    EXPECT_EQ(scrolling, "abcdefghijklmnop");
}

TEST_F(EditTest, BackspaceAndDeleteRemoveAroundTheCaret) {
    Run([] {
        TypeText("12345");
        plat::test::PressKey(VK_BACK);
        plat::test::PressKey(VK_HOME);
        plat::test::PressKey(VK_DELETE);
        TypeText("9");
    });
    EXPECT_EQ(fixed, "9234");
    EXPECT_EQ(selection, (std::pair<DWORD, DWORD>{1, 1}));
}

TEST_F(EditTest, ShiftWithArrowsSelectsAndTypingReplacesTheSelection) {
    Run([] {
        TypeText("12345");
        plat::test::PressKey(VK_HOME);
        PressWith(VK_SHIFT, VK_RIGHT);
        PressWith(VK_SHIFT, VK_RIGHT);
        TypeText("7");
        PressWith(VK_SHIFT, VK_END);
    });
    EXPECT_EQ(fixed, "7345");
    EXPECT_EQ(selection, (std::pair<DWORD, DWORD>{1, 4}));
}

TEST_F(EditTest, TabIntoAnEditSelectsItsText) {
    // Through the scrolling edit, OK and the fixed edit back to the scrolling one.
    Run(
        [] {
            for (int i = 0; i < 4; ++i) {
                plat::test::PressKey(VK_TAB);
            }
        },
        [](HWND dialog) { SetDlgItemTextA(dialog, IDC_SCROLLING, "abc"); });
    EXPECT_EQ(selection, (std::pair<DWORD, DWORD>{0, 3}));
}

TEST_F(EditTest, TheMouseSelectsByDragging) {
    Run(
        [] {
            const HWND dialog = GetActiveWindow();
            RECT r{};
            GetWindowRect(GetDlgItem(dialog, IDC_FIXED), &r);
            const int y = (r.top + r.bottom) / 2;
            // Text starts 3 pixels in: two of edge, one of margin; "12345" ends 30 later.
            plat::test::MoveMouse(r.left + 3 + 13, y);
            plat::test::MouseDown(plat::test::MouseButton::Left);
            plat::test::MoveMouse(r.left + 3 + 30, y);
            plat::test::MouseUp(plat::test::MouseButton::Left);
        },
        [](HWND dialog) { SetDlgItemTextA(dialog, IDC_FIXED, "12345"); });
    // 13 pixels in is past the middle of the third digit (12..18): the caret goes after 2.
    EXPECT_EQ(selection, (std::pair<DWORD, DWORD>{2, 5}));
}

}  // namespace
}  // namespace dialog_test

namespace dialog_test {
namespace {

std::string EditText(HWND edit) {
    char buffer[64] = {};
    GetWindowTextA(edit, buffer, sizeof buffer);
    return buffer;
}

HWND MakeEdit(const char* text, DWORD style) {
    return CreateWindowA("Edit", text, WS_POPUP | WS_VISIBLE | style, 0, 0, 120, 20, nullptr,
                         nullptr, nullptr, nullptr);
}

TEST_F(EditTest, CaseStylesChangeTextAtCreationSetAndReplaced) {
    HWND lower = MakeEdit("MiXed \xC9", ES_LOWERCASE);
    EXPECT_EQ(EditText(lower), "mixed \xE9");
    SetWindowTextA(lower, "ABC");
    EXPECT_EQ(EditText(lower), "abc");
    SendMessageA(lower, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("XY"));
    EXPECT_EQ(EditText(lower), "xyabc");
    HWND upper = MakeEdit("MiXed", ES_UPPERCASE);
    EXPECT_EQ(EditText(upper), "MIXED");
}

// A glyph's ink may start in its first column: where the selection reaches the text area's
// left edge, the margin before it is highlighted too, so that the first glyph is not seen cut
// off against the background.
TEST_F(EditTest, ASelectionAtTheTextsLeftEdgeHighlightsTheMarginBeforeIt) {
    struct MarginCase {
        const char* what;
        const char* text;
        DWORD style;
        int start;
        int end;
        bool highlighted;
    };
    const MarginCase cases[] = {
        {"all of a short text", "64", 0, 0, -1, true},
        {"from the second character", "64", 0, 1, -1, false},
        {"nothing", "64", 0, 2, 2, false},
        {"all of a text scrolled to its end", "/srv/Scripts/Night Shift/Typed at dusk.TXT",
         ES_AUTOHSCROLL, 0, -1, true},
    };
    const plat::Pixel highlight = plat::PixelFromColorRef(GetSysColor(COLOR_HIGHLIGHT));
    constexpr int kMarginColumn = 2;  // inside the 2-pixel sunken edge
    for (const MarginCase& c : cases) {
        HWND edit = MakeEdit(c.text, WS_BORDER | c.style);
        SetFocus(edit);
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
        plat::test::RunUntilIdle();
        const plat::Picture shown = plat::test::ReadWindow(edit);
        int marked = 0;
        for (int y = 0; y < shown.height; ++y) {
            marked += shown.At(kMarginColumn, y) == highlight ? 1 : 0;
        }
        EXPECT_EQ(marked > 0, c.highlighted) << c.what << ": " << marked << " pixels";
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, APasswordEditShowsAMaskForEachCharacterAndKeepsItsText) {
    HWND edit = MakeEdit("", ES_PASSWORD | ES_AUTOHSCROLL);
    EXPECT_EQ(SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0), '*');
    SetFocus(edit);
    TypeText("abc");
    plat::test::RunUntilIdle();
    EXPECT_EQ(EditText(edit), "abc");
    // Masked, "abc" and later "xyz" look alike; without the mask "abc" looks otherwise.
    const plat::Picture masked = plat::test::ReadWindow(edit);
    SendMessageA(edit, EM_SETPASSWORDCHAR, 0, 0);
    plat::test::RunUntilIdle();
    const plat::Picture plain = plat::test::ReadWindow(edit);
    EXPECT_NE(masked.pixels, plain.pixels);
    SetWindowTextA(edit, "xyz");
    SendMessageA(edit, EM_SETPASSWORDCHAR, '*', 0);
    plat::test::RunUntilIdle();
    SetFocus(nullptr);
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 3, 3);
    plat::test::RunUntilIdle();
    EXPECT_EQ(plat::test::ReadWindow(edit).pixels, masked.pixels);
}

}  // namespace
}  // namespace dialog_test
