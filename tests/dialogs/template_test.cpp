// Templates read from bytes, and the pixel layout of IDD_LAYOUT worked out by hand.
// Its font is Arial 8 points: -MulDiv(8, 96, 72) = -11 pixels, Liberation Sans, whose cell
// is 12 pixels and whose 52 letters measure 334 pixels: base units 6 (334 / 52 = 6.42)
// by 12. x pixels = dlu * 6 / 4, y pixels = dlu * 12 / 8, rounded half away from zero.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "dialog_driver.h"
#include "dialog_ids.h"
#include "dialogs/dialog_template.h"
#include "dialogs/dialog_window.h"
#include "platform/test_api.h"
#include "resources/resource_file.h"

namespace dialog_test {
namespace {

using plat::dialogs::DialogTemplate;
using plat::dialogs::ParseDialogTemplate;

class Bytes {
  public:
    Bytes& Word(std::uint16_t w) {
        data.push_back(static_cast<std::uint8_t>(w & 0xFF));
        data.push_back(static_cast<std::uint8_t>(w >> 8));
        return *this;
    }
    Bytes& Dword(std::uint32_t d) { return Word(d & 0xFFFF).Word(d >> 16); }
    Bytes& Text(const char16_t* s) {
        for (; *s != 0; ++s) {
            Word(*s);
        }
        return Word(0);
    }
    Bytes& Align() {
        while (data.size() % 4 != 0) {
            data.push_back(0);
        }
        return *this;
    }
    std::vector<std::uint8_t> data;
};

std::vector<std::uint8_t> ClassicTemplate() {
    Bytes b;
    b.Dword(WS_POPUP | DS_SETFONT).Dword(0).Word(1);
    b.Word(1).Word(2).Word(30).Word(40);
    b.Word(0).Word(0).Text(u"Title");  // no menu, the dialog class
    b.Word(9).Text(u"Arial");
    b.Align().Dword(WS_VISIBLE | BS_DEFPUSHBUTTON).Dword(0);
    b.Word(3).Word(4).Word(20).Word(10).Word(IDOK);
    b.Word(0xFFFF).Word(0x0080).Text(u"OK").Word(0);
    return b.data;
}

TEST(ParseDialogTemplate, ReadsAClassicTemplate) {
    const std::vector<std::uint8_t> bytes = ClassicTemplate();
    const std::optional<DialogTemplate> t = ParseDialogTemplate(bytes);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->style, static_cast<DWORD>(WS_POPUP | DS_SETFONT));
    EXPECT_EQ(t->cx, 30);
    EXPECT_EQ(t->cy, 40);
    EXPECT_EQ(t->title, u"Title");
    EXPECT_TRUE(t->hasFont);
    EXPECT_EQ(t->pointSize, 9);
    EXPECT_EQ(t->faceName, u"Arial");
    ASSERT_EQ(t->items.size(), 1u);
    EXPECT_EQ(t->items[0].id, static_cast<DWORD>(IDOK));
    EXPECT_EQ(t->items[0].windowClass.ordinal, std::optional<WORD>(0x0080));
    EXPECT_EQ(t->items[0].text.name, u"OK");
    EXPECT_EQ(t->items[0].x, 3);
    EXPECT_EQ(t->items[0].cx, 20);
}

TEST(ParseDialogTemplate, ReadsAnExtendedTemplate) {
    Bytes b;
    b.Word(1).Word(0xFFFF).Dword(0).Dword(WS_EX_TOPMOST).Dword(WS_POPUP | DS_SETFONT).Word(1);
    b.Word(0).Word(0).Word(50).Word(20);
    b.Word(0).Word(0).Text(u"X");
    b.Word(10).Word(FW_BOLD).Word(0x0101).Text(u"Tahoma");  // italic 1, charset 1
    b.Align().Dword(0).Dword(0).Dword(WS_VISIBLE).Word(1).Word(2).Word(3).Word(4).Dword(70000);
    b.Text(u"MyClass").Word(0xFFFF).Word(5).Word(2).Word(0xABCD);
    const std::optional<DialogTemplate> t = ParseDialogTemplate(b.data);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->exStyle, static_cast<DWORD>(WS_EX_TOPMOST));
    EXPECT_EQ(t->weight, FW_BOLD);
    EXPECT_TRUE(t->italic);
    EXPECT_EQ(t->faceName, u"Tahoma");
    ASSERT_EQ(t->items.size(), 1u);
    EXPECT_EQ(t->items[0].id, 70000u);
    EXPECT_EQ(t->items[0].windowClass.name, u"MyClass");
    EXPECT_EQ(t->items[0].text.ordinal, std::optional<WORD>(5));
    EXPECT_EQ(t->items[0].creationData, (std::vector<std::uint8_t>{0xCD, 0xAB}));
}

TEST(ParseDialogTemplate, RefusesEveryTruncation) {
    const std::vector<std::uint8_t> bytes = ClassicTemplate();
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(size));
        EXPECT_FALSE(ParseDialogTemplate(cut)) << size;
    }
}

struct Box {
    LONG left, top, right, bottom;
};

void ExpectRect(const RECT& r, const Box& b, const char* what) {
    EXPECT_EQ(r.left, b.left) << what;
    EXPECT_EQ(r.top, b.top) << what;
    EXPECT_EQ(r.right, b.right) << what;
    EXPECT_EQ(r.bottom, b.bottom) << what;
}

TEST(DialogLayout, ControlsAreLaidOutFromTheFontsBaseUnits) {
    plat::test::Reset();
    const auto bytes = plat::resources::Find(RT_DIALOG, MAKEINTRESOURCEA(IDD_LAYOUT));
    ASSERT_TRUE(bytes);
    const std::optional<DialogTemplate> t = ParseDialogTemplate(*bytes);
    ASSERT_TRUE(t);
    const std::optional<plat::dialogs::DialogPlan> plan =
        plat::dialogs::PlanFromTemplate(*t, nullptr);
    ASSERT_TRUE(plan);
    // 10, 20 -> 15, 30 for the frame's corner; the client area is inside the frame's
    // 3-pixel border and 19-pixel caption; 100 x 60 -> 150 x 90.
    ExpectRect(plan->client, {18, 52, 168, 142}, "client");
    const Box expected[] = {
        {6, 9, 51, 21},      // label 4, 6, 30 x 8
        {54, 6, 77, 24},     // edit 36, 4, 15 x 12: 22.5 rounds to 23
        {6, 30, 144, 63},    // group box 4, 20, 92 x 22
        {12, 45, 57, 60},    // 8, 30, 30 x 10
        {60, 45, 101, 60},   // 40, 30, 27 x 10: 40.5 -> 41
        {105, 45, 143, 60},  // 70, 30, 25 x 10: 37.5 -> 38
        {6, 66, 66, 81},     // 4, 44, 40 x 10
        {75, 66, 105, 87},   // 50, 44, 20 x 14
        {111, 66, 144, 87},  // 74, 44, 22 x 14
    };
    ASSERT_EQ(plan->controls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        ExpectRect(plan->controls[i].rect, expected[i], plan->controls[i].className.c_str());
    }
    DeleteObject(plan->font);
}

TEST(DialogLayout, TheWindowsLandWhereTheLayoutSays) {
    plat::test::Reset();
    RECT dialogRect{};
    RECT client{};
    RECT edit{};
    RECT mapped{4, 6, 30, 8};
    char text[16] = {};
    RunDialog(IDD_LAYOUT, {[&](HWND dialog) {
                  GetWindowRect(dialog, &dialogRect);
                  GetClientRect(dialog, &client);
                  GetWindowRect(GetDlgItem(dialog, IDC_NAME), &edit);
                  MapDialogRect(dialog, &mapped);
                  GetDlgItemTextA(dialog, IDC_ALPHA, text, sizeof text);
                  EndDialog(dialog, 0);
              }});
    ExpectRect(dialogRect, {18, 52, 168, 142}, "dialog");
    ExpectRect(client, {0, 0, 150, 90}, "client");
    ExpectRect(edit, {72, 58, 95, 76}, "edit");
    ExpectRect(mapped, {6, 9, 45, 12}, "MapDialogRect");
    EXPECT_STREQ(text, "&Alpha");
}

TEST(DialogLayout, ThePositionIsRelativeToTheOwnersClientAreaAndStaysOnScreen) {
    plat::test::Reset();
    WNDCLASSA cls{};
    cls.lpfnWndProc = DefWindowProcA;
    cls.lpszClassName = "LayoutOwner";
    RegisterClassA(&cls);
    HWND near = CreateWindowExA(0, "LayoutOwner", "", WS_POPUP | WS_VISIBLE, 100, 200, 400, 300,
                                nullptr, nullptr, nullptr, nullptr);
    HWND far = CreateWindowExA(0, "LayoutOwner", "", WS_POPUP | WS_VISIBLE, 900, 700, 100, 50,
                               nullptr, nullptr, nullptr, nullptr);
    RECT nearRect{};
    RECT farRect{};
    BOOL ownerDisabled = TRUE;
    RunDialog(IDD_LAYOUT, {[&](HWND dialog) {
                  GetWindowRect(dialog, &nearRect);
                  ownerDisabled = !IsWindowEnabled(near);
                  EndDialog(dialog, 0);
              }},
              near);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(near));
    RunDialog(IDD_LAYOUT, {[&](HWND dialog) {
                  GetWindowRect(dialog, &farRect);
                  EndDialog(dialog, 0);
              }},
              far);
    // The frame's corner at the owner's client (100, 200) + (15, 30).
    ExpectRect(nearRect, {118, 252, 268, 342}, "near");
    // (915, 730) would put the 156 x 115 frame past the 1024 x 768 screen.
    ExpectRect(farRect, {868 + 3, 653 + 22, 868 + 3 + 150, 653 + 22 + 90}, "far");
}

}  // namespace
}  // namespace dialog_test
