// A dialog item's text is its window name at creation: what a class of the program reads
// from its creation record, and what the layer's controls start with, even when an item
// makes controls of its own while it is created.
#include <gtest/gtest.h>

#include <string>

#include "controls/common/controls.h"
#include "dialog_driver.h"
#include "dialog_ids.h"
#include "platform/test_api.h"

namespace dialog_test {
namespace {

constexpr int kInnerId = 1;

// What the holder's creation records saw, and the edit it makes inside itself.
struct HolderSeen {
    std::string atNcCreate;
    std::string atCreate;
};
HolderSeen seen;

std::string NameOf(LPARAM createStruct) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(createStruct);
    return cs->lpszName != nullptr ? cs->lpszName : "(none)";
}

LRESULT CALLBACK HolderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        seen.atNcCreate = NameOf(lParam);
    } else if (message == WM_CREATE) {
        seen.atCreate = NameOf(lParam);
        CreateWindowExA(0, "Edit", "inner", WS_CHILD | WS_VISIBLE, 0, 0, 40, 12, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kInnerId)), nullptr, nullptr);
        CreateWindowExA(0, "Button", "&Deep", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 40, 0, 40, 12,
                        window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kInnerId + 1)),
                        nullptr, nullptr);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

std::string WindowText(HWND window) {
    char text[64] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

TEST(DialogItemText, IsTheItemsNameAtCreationAndNotTheNameOfControlsItMakes) {
    plat::test::Reset();
    seen = {};
    WNDCLASSA cls{};
    cls.lpfnWndProc = HolderProc;
    cls.lpszClassName = "TextHolder";
    ASSERT_NE(RegisterClassA(&cls), 0);
    std::string holderText;
    std::string innerEdit;
    std::u32string innerButton;
    std::u32string last;
    RunDialog(IDD_NESTED, {[&](HWND dialog) {
                  HWND holder = GetDlgItem(dialog, IDC_HOLDER);
                  holderText = WindowText(holder);
                  innerEdit = WindowText(GetDlgItem(holder, kInnerId));
                  innerButton = plat::controls::LabelText(GetDlgItem(holder, kInnerId + 1));
                  last = plat::controls::LabelText(GetDlgItem(dialog, IDC_LAST));
                  EndDialog(dialog, 0);
              }});
    EXPECT_EQ(seen.atNcCreate, "Outer");
    EXPECT_EQ(seen.atCreate, "Outer");
    EXPECT_EQ(holderText, "Outer");
    // The controls made inside the item start with their own names; the item after it
    // with the template's text.
    EXPECT_EQ(innerEdit, "inner");
    EXPECT_EQ(innerButton, U"&Deep");
    EXPECT_EQ(last, U"&Last");
}

}  // namespace
}  // namespace dialog_test
