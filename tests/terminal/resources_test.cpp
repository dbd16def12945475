// The built resources of terminal on the layer: dialog template 2003 control by control, the
// dialog drawn where its template places the controls, and icon 100.
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialog_template.h"
#include "platform/picture.h"
#include "platform/test_api.h"
#include "resource_ids.h"
#include "resources/icons.h"
#include "resources/resource_file.h"
#include "saver_module.h"
#include "saver_process.h"
#include "win32.h"

namespace {

constexpr WORD kButton = 0x80;
constexpr WORD kEdit = 0x81;
constexpr WORD kStatic = 0x82;

struct ControlRow {
    int id;
    WORD kind;
    const char* text;
    short x, y, cx, cy;
    DWORD style;  // beyond WS_CHILD and WS_VISIBLE
};

// The tab order. The file-name edit has no ES_LOWERCASE here: the layer's hosts tell file
// names apart by case.
const ControlRow kControls[] = {
    {-1, kStatic, "File Name", 5, 9, 35, 11, SS_LEFT | WS_GROUP},
    {100, kEdit, "", 40, 6, 95, 14, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {101, kButton, "Browse&>>", 137, 6, 42, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {102, kButton, "&Foreground", 5, 25, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {103, kButton, "&Background", 5, 40, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {104, kButton, "&Change Font", 5, 55, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {-1, kButton, "Caret Style", 65, 25, 70, 45, BS_GROUPBOX | WS_GROUP},
    {105, kButton, "Vertical Line", 70, 35, 55, 10, BS_AUTORADIOBUTTON},
    {106, kButton, "Horizontal Line", 70, 45, 60, 10, BS_AUTORADIOBUTTON},
    {107, kButton, "Block", 70, 55, 30, 10, BS_AUTORADIOBUTTON},
    {-1, kStatic, "Scroll Speed", 5, 77, 45, 8, SS_LEFT | WS_GROUP},
    {108, kEdit, "", 55, 75, 25, 13, WS_BORDER | WS_TABSTOP},
    {-1, kStatic, "Typing Speed", 5, 93, 45, 8, SS_LEFT | WS_GROUP},
    {109, kEdit, "", 55, 90, 25, 13, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {-1, kStatic, "Prompt Wait", 5, 107, 40, 8, SS_LEFT | WS_GROUP},
    {110, kEdit, "", 55, 105, 25, 13, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {111, kButton, "Clear Screen at EOF", 95, 80, 80, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {1, kButton, "OK", 105, 105, 35, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {2, kButton, "CANCEL", 145, 105, 35, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

std::string Narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

std::optional<plat::dialogs::DialogTemplate> ConfigTemplate() {
    const auto bytes = plat::resources::Find(RT_DIALOG, MAKEINTRESOURCEA(IDD_CONFIGURE));
    return bytes ? plat::dialogs::ParseDialogTemplate(*bytes) : std::nullopt;
}

TEST(TerminalResources, DialogTemplateHoldsItsControlsInTabOrder) {
    const auto dialog = ConfigTemplate();
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->style, static_cast<DWORD>(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU |
                                                DS_MODALFRAME | DS_SETFONT));
    EXPECT_EQ(dialog->exStyle, 0u);
    EXPECT_EQ(dialog->x, 34);
    EXPECT_EQ(dialog->y, 32);
    EXPECT_EQ(dialog->cx, 186);
    EXPECT_EQ(dialog->cy, 124);
    EXPECT_EQ(Narrow(dialog->title), "Configlarion");
    EXPECT_EQ(dialog->pointSize, 8);
    EXPECT_EQ(Narrow(dialog->faceName), "Arial");
    ASSERT_EQ(dialog->items.size(), std::size(kControls));
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        const ControlRow& row = kControls[i];
        const plat::dialogs::DialogItemTemplate& item = dialog->items[i];
        SCOPED_TRACE(row.text[0] != '\0' ? row.text : std::to_string(row.id));
        EXPECT_EQ(static_cast<int>(static_cast<short>(item.id)), row.id);
        EXPECT_EQ(item.windowClass.ordinal.value_or(0), row.kind);
        EXPECT_EQ(Narrow(item.text.name), row.text);
        EXPECT_EQ(item.x, row.x);
        EXPECT_EQ(item.y, row.y);
        EXPECT_EQ(item.cx, row.cx);
        EXPECT_EQ(item.cy, row.cy);
        EXPECT_EQ(item.style, static_cast<DWORD>(WS_CHILD | WS_VISIBLE | row.style));
        EXPECT_EQ(item.exStyle, 0u);
    }
}

// The screen of configure mode, written beside the test program for looking at, against the
// template: each control's rectangle in dialog units, mapped to pixels of the dialog, holds
// the control's drawing to its edge. Edits have a sunken edge, push buttons a raised one
// (inside a black frame for the default button), labels and boxes their ink.
TEST(TerminalResources, TheDialogIsDrawnWhereItsTemplatePlacesTheControls) {
    const auto layout = ConfigTemplate();
    ASSERT_TRUE(layout.has_value());
    support::FreshSaverProcess();
    plat::Picture screen;
    RECT client{};
    POINT origin{};
    RECT size{0, 0, layout->cx, layout->cy};
    std::vector<RECT> controls;
    plat::test::ScheduleAt(100, [&] {
        const HWND dialog = FindWindowA("#32770", "Configlarion");
        ASSERT_NE(dialog, nullptr);
        // The focus rectangle of a focused button would cover its edge; the edit keeps it.
        screen = plat::test::ReadScreen();
        GetClientRect(dialog, &client);
        ClientToScreen(dialog, &origin);
        MapDialogRect(dialog, &size);
        for (const auto& item : layout->items) {
            // The position and the size are mapped each on its own, as the dialog places
            // its controls.
            RECT r{item.x, item.y, item.cx, item.cy};
            MapDialogRect(dialog, &r);
            controls.push_back(RECT{origin.x + r.left, origin.y + r.top,
                                    origin.x + r.left + r.right, origin.y + r.top + r.bottom});
        }
        EndDialog(dialog, 0);
    });
    DialogBoxParamA(appInstance, MAKEINTRESOURCEA(IDD_CONFIGURE), nullptr, ConfigDialogProc, 0);
    const std::string picture = std::string(TERMINAL_SNAPSHOTS) + "/terminal-dialog.png";
    EXPECT_TRUE(plat::WritePng(picture, screen)) << picture;
    std::cout << "snapshot: " << picture << "\n";

    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    ASSERT_EQ(controls.size(), std::size(kControls));
    const plat::Pixel face = plat::PixelFromColorRef(GetSysColor(COLOR_BTNFACE));
    auto at = [&](LONG x, LONG y) { return screen.At(static_cast<int>(x), static_cast<int>(y)); };
    auto colour = [](int index) { return plat::PixelFromColorRef(GetSysColor(index)); };
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlRow& row = kControls[i];
        const RECT& r = controls[i];
        SCOPED_TRACE(row.text[0] != '\0' ? row.text : std::to_string(row.id));
        const DWORD type = row.style & BS_TYPEMASK;
        if (row.kind == kEdit) {
            EXPECT_EQ(at(r.left, r.top), colour(COLOR_BTNSHADOW));
            EXPECT_EQ(at(r.right - 1, r.bottom - 1), colour(COLOR_BTNHIGHLIGHT));
        } else if (row.kind == kButton && type == BS_DEFPUSHBUTTON) {
            EXPECT_EQ(at(r.left, r.top), 0u);
            EXPECT_EQ(at(r.right - 1, r.bottom - 1), 0u);
            EXPECT_EQ(at(r.left + 1, r.top + 1), colour(COLOR_BTNHIGHLIGHT));
        } else if (row.kind == kButton && type == BS_PUSHBUTTON) {
            EXPECT_EQ(at(r.left, r.top), colour(COLOR_BTNHIGHLIGHT));
            EXPECT_EQ(at(r.right - 1, r.bottom - 1), colour(COLOR_3DDKSHADOW));
        } else {
            int ink = 0;
            for (LONG y = r.top; y < r.bottom; ++y) {
                for (LONG x = r.left; x < r.right; ++x) {
                    ink += at(x, y) != face ? 1 : 0;
                }
            }
            EXPECT_GT(ink, 0) << "nothing drawn in the control's rectangle";
        }
        if (row.kind == kEdit || type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
            EXPECT_EQ(at(r.left - 1, r.top - 1), face) << "drawn beyond the top-left corner";
            EXPECT_EQ(at(r.right, r.bottom), face) << "drawn beyond the bottom-right corner";
        }
    }
}

TEST(TerminalResources, IconIsOne32By32Image) {
    const HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(100));
    const plat::resources::IconImage* image = plat::resources::IconFromHandle(icon);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
}

}  // namespace
