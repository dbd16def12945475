// The "ComboBox" class on IDD_COMBOS: a sorted drop-down with an edit (IDC_TYPED) and a
// drop-down list (IDC_PICKED), each filled with the same five fruit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "dialog_ids.h"
#include "platform/test_api.h"

namespace dialog_test {
namespace {

const char* const kFruit[] = {"pear", "apple", "cherry", "banana", "plum"};

void Fill(HWND dialog) {
    for (const int id : {IDC_TYPED, IDC_PICKED}) {
        for (const char* fruit : kFruit) {
            SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fruit));
        }
    }
}

struct ComboState {
    LRESULT selected = -2;
    bool dropped = false;
    std::string text;
    std::vector<WORD> codes;  // the combo's notifications
    INT_PTR result = 0;
};

// Fills both combo boxes, gives `id` the focus, runs the actions and reads that combo box.
ComboState RunCombo(int id, const std::vector<std::function<void(HWND)>>& acts) {
    ComboState state;
    std::vector<std::function<void(HWND)>> actions{[id](HWND dialog) {
        Fill(dialog);
        SetFocus(GetDlgItem(dialog, id));
    }};
    actions.insert(actions.end(), acts.begin(), acts.end());
    actions.push_back([&state, id](HWND dialog) {
        state.selected = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
        state.dropped = SendDlgItemMessageA(dialog, id, CB_GETDROPPEDSTATE, 0, 0) != 0;
        char buffer[64] = {};
        GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
        state.text = buffer;
        EndDialog(dialog, 5);
    });
    const DialogRun run = RunDialog(IDD_COMBOS, actions);
    for (const Command& c : run.commands) {
        if (c.id == id) {
            state.codes.push_back(c.code);
        }
    }
    state.result = run.result;
    return state;
}

int CountOf(const ComboState& state, WORD code) {
    return static_cast<int>(std::count(state.codes.begin(), state.codes.end(), code));
}

class ComboBoxTest : public ::testing::Test {
  protected:
    void SetUp() override { plat::test::Reset(); }
};

TEST_F(ComboBoxTest, ItemsAreSortedFoundAndChosenIntoTheField) {
    const ComboState state = RunCombo(
        IDC_TYPED, {[](HWND dialog) {
            HWND combo = GetDlgItem(dialog, IDC_TYPED);
            EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 5);
            char buffer[32] = {};
            EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 5);
            EXPECT_STREQ(buffer, "apple");
            EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, 9, 0), CB_ERR);
            EXPECT_EQ(SendMessageA(combo, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>("P")),
                      3);
            EXPECT_EQ(SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>("PLUM")),
                      4);
            EXPECT_EQ(SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>("ch")),
                      2);
        }});
    EXPECT_EQ(state.selected, 2);
    EXPECT_EQ(state.text, "cherry");
    EXPECT_EQ(CountOf(state, CBN_SELCHANGE), 0);  // chosen by message, not by the user
}

TEST_F(ComboBoxTest, ArrowsChooseWithoutDroppingTheList) {
    for (const int id : {IDC_TYPED, IDC_PICKED}) {
        const ComboState state = RunCombo(id, {[](HWND) {
                                              plat::test::PressKey(VK_DOWN);
                                              plat::test::PressKey(VK_DOWN);
                                              plat::test::PressKey(VK_DOWN);
                                              plat::test::PressKey(VK_UP);
                                          }});
        EXPECT_EQ(state.selected, 1) << id;
        EXPECT_FALSE(state.dropped) << id;
        EXPECT_EQ(CountOf(state, CBN_SELCHANGE), 4) << id;
        EXPECT_EQ(state.text, id == IDC_TYPED ? "banana" : "apple") << id;
    }
}

TEST_F(ComboBoxTest, F4DropsTheListAndAClickOnAnItemChoosesItAndClosesIt) {
    const ComboState state = RunCombo(
        IDC_PICKED, {[](HWND) { plat::test::PressKey(VK_F4); },
                     [](HWND dialog) {
                         EXPECT_NE(
                             SendDlgItemMessageA(dialog, IDC_PICKED, CB_GETDROPPEDSTATE, 0, 0), 0);
                         // The list lies below the field: its third row.
                         RECT field{};
                         GetWindowRect(GetDlgItem(dialog, IDC_PICKED), &field);
                         const int row = 14;
                         plat::test::Click(field.left + 20, field.bottom + 2 + row * 2 + row / 2);
                     }});
    EXPECT_FALSE(state.dropped);
    EXPECT_EQ(state.selected, 2);
    EXPECT_EQ(state.text, "cherry");
    EXPECT_EQ(CountOf(state, CBN_DROPDOWN), 1);
    EXPECT_EQ(CountOf(state, CBN_CLOSEUP), 1);
    EXPECT_EQ(CountOf(state, CBN_SELCHANGE), 1);
}

TEST_F(ComboBoxTest, EscapeClosesADroppedListAndLeavesTheDialogOpen) {
    const ComboState state = RunCombo(IDC_TYPED, {[](HWND) { PressWith(VK_MENU, VK_DOWN); },
                                                  [](HWND) { plat::test::PressKey(VK_ESCAPE); }});
    EXPECT_FALSE(state.dropped);
    EXPECT_EQ(state.result, 5);  // ended by the test, not by IDCANCEL
    EXPECT_EQ(CountOf(state, CBN_DROPDOWN), 1);
    EXPECT_EQ(CountOf(state, CBN_CLOSEUP), 1);
}

TEST_F(ComboBoxTest, TypingIntoTheFieldChangesItsTextAndNotifies) {
    const ComboState state = RunCombo(IDC_TYPED, {[](HWND) { TypeText("Kiwi"); }});
    EXPECT_EQ(state.text, "Kiwi");
    EXPECT_EQ(CountOf(state, CBN_EDITCHANGE), 4);
    EXPECT_EQ(state.selected, CB_ERR);
}

TEST_F(ComboBoxTest, TheDroppedListCoversTheDialogBelowTheField) {
    plat::Picture screen;
    RECT field{};
    RunCombo(IDC_PICKED, {[](HWND) { plat::test::PressKey(VK_DOWN); },
                          [](HWND) { plat::test::PressKey(VK_F4); },
                          [&](HWND dialog) {
                              GetWindowRect(GetDlgItem(dialog, IDC_PICKED), &field);
                              screen = plat::test::ReadScreen();
                              plat::WritePng(std::string(SNAPSHOTS) + "/combo-box.png", screen);
                          }});
    // The chosen first item is highlighted on the list's first row, over the dialog's face.
    const plat::Pixel highlight = plat::PixelFromColorRef(GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(screen.At(field.right - 30, field.bottom + 6), highlight);
    EXPECT_EQ(screen.At(field.right - 30, field.bottom + 40),
              plat::PixelFromColorRef(GetSysColor(COLOR_WINDOW)));
}

}  // namespace
}  // namespace dialog_test
