#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common_dialogs/choose_color/swatch_grid.h"
#include "common_dialogs/chooser_ids.h"
#include "dialog_driver.h"
#include "platform/test_api.h"
#include "win32.h"

namespace dialog_test {
namespace {

using namespace plat::common_dialogs::choose_color_ids;

// Swatches of the basic grid, row by row of eight: the first three of the first row, the
// first of the second row (pure red) and the last (white).
constexpr COLORREF kFirstBasic = RGB(255, 128, 128);
constexpr COLORREF kSecondBasic = RGB(255, 255, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

using Action = std::function<void(HWND)>;

// The record the terminal passes, over an owner window, with custom colours that no basic
// swatch has.
class ChooseColorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::test::Reset();
        owner_ = CreateWindowExA(0, "Static", "owner", WS_POPUP | WS_VISIBLE, 100, 100, 600, 500,
                                 nullptr, nullptr, nullptr, nullptr);
        for (int i = 0; i < 16; ++i) {
            custom_[static_cast<std::size_t>(i)] = RGB(10 + i, 20, 30);
        }
        record_.lStructSize = sizeof record_;
        record_.hwndOwner = owner_;
        record_.lpCustColors = custom_.data();
        record_.Flags = CC_RGBINIT;
        record_.rgbResult = kFirstBasic;
    }

    // Runs the chooser with each action 100 ms after the one before, on the chooser.
    BOOL Run(const std::vector<Action>& actions) {
        std::uint64_t at = plat::test::Now();
        for (const auto& action : actions) {
            at += 100;
            plat::test::ScheduleAt(at, [action] { action(GetForegroundWindow()); });
        }
        return ChooseColorA(&record_);
    }

    HWND owner_ = nullptr;
    std::array<COLORREF, 16> custom_{};
    CHOOSECOLORA record_{};
};

void ClickAt(HWND window, POINT p) {
    ClientToScreen(window, &p);
    plat::test::Click(p.x, p.y);
}

void ClickControl(HWND chooser, int id) {
    HWND control = GetDlgItem(chooser, id);
    RECT r{};
    GetClientRect(control, &r);
    ClickAt(control, POINT{r.right / 2, r.bottom / 2});
}

void ClickSwatch(HWND chooser, int gridId, int index) {
    HWND grid = GetDlgItem(chooser, gridId);
    const RECT r = plat::common_dialogs::SwatchRect(grid, index);
    ASSERT_LT(r.left, r.right) << "no swatch " << index;
    ClickAt(grid, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

int Selected(HWND chooser, int gridId) {
    return static_cast<int>(
        SendDlgItemMessageA(chooser, gridId, plat::common_dialogs::kGridGetSelection, 0, 0));
}

void Alt(UINT vk) {
    PressWith(VK_MENU, vk);
}

// Types into a field in place of its text.
void TypeInto(HWND chooser, int id, const char* text) {
    SetFocus(GetDlgItem(chooser, id));
    SendDlgItemMessageA(chooser, id, EM_SETSEL, 0, -1);
    TypeText(text);
}

UINT FieldValue(HWND chooser, int id) {
    return GetDlgItemInt(chooser, id, nullptr, FALSE);
}

TEST_F(ChooseColorTest, OkGivesTheChosenSwatchByMouseOrKeyboard) {
    struct Case {
        const char* name;
        std::vector<Action> actions;
        COLORREF expected;
    };
    const Case cases[] = {
        {"click a swatch, click OK",
         {[](HWND c) { ClickSwatch(c, kBasicGrid, 8); }, [](HWND c) { ClickControl(c, IDOK); }},
         kRed},
        {"arrow right, Enter",
         {[](HWND) { plat::test::PressKey(VK_RIGHT); },
          [](HWND) { plat::test::PressKey(VK_RETURN); }},
         kSecondBasic},
        {"arrow down, Enter",
         {[](HWND) { plat::test::PressKey(VK_DOWN); },
          [](HWND) { plat::test::PressKey(VK_RETURN); }},
         kRed},
        {"End, Tab to OK, Space",
         {[](HWND) {
              plat::test::PressKey(VK_END);
              plat::test::PressKey(VK_TAB);
              plat::test::PressKey(VK_TAB);
              plat::test::PressKey(VK_TAB);
          },
          [](HWND) { plat::test::PressKey(VK_SPACE); }},
         kWhite},
        {"Alt+C to the custom colours, arrow right, Enter",
         {[](HWND) { Alt('C'); }, [](HWND) { plat::test::PressKey(VK_RIGHT); },
          [](HWND) { plat::test::PressKey(VK_RETURN); }},
         RGB(11, 20, 30)},
        {"a click on a custom swatch, then OK with Enter",
         {[](HWND c) { ClickSwatch(c, kCustomGrid, 15); },
          [](HWND) { plat::test::PressKey(VK_RETURN); }},
         RGB(25, 20, 30)},
    };
    for (const Case& c : cases) {
        record_.rgbResult = kFirstBasic;
        EXPECT_TRUE(Run(c.actions)) << c.name;
        EXPECT_EQ(record_.rgbResult, c.expected) << c.name;
        EXPECT_EQ(CommDlgExtendedError(), 0u) << c.name;
    }
}

TEST_F(ChooseColorTest, CancelEscapeAndCloseLeaveTheRecordAndCustomColoursUnchanged) {
    record_.Flags = CC_RGBINIT | CC_FULLOPEN;
    const std::vector<Action> changes = {
        [](HWND c) { ClickSwatch(c, kBasicGrid, 8); },
        [](HWND c) { ClickControl(c, kAddButton); },
    };
    struct Case {
        const char* name;
        Action end;
    };
    const Case cases[] = {
        {"Escape", [](HWND) { plat::test::PressKey(VK_ESCAPE); }},
        {"a click on Cancel", [](HWND c) { ClickControl(c, IDCANCEL); }},
        {"Alt+F4", [](HWND) { Alt(VK_F4); }},
        {"the close box", [](HWND c) { PostMessageA(c, WM_CLOSE, 0, 0); }},
    };
    for (const Case& c : cases) {
        const CHOOSECOLORA before = record_;
        const std::array<COLORREF, 16> customBefore = custom_;
        std::vector<Action> actions = changes;
        actions.push_back(c.end);
        EXPECT_FALSE(Run(actions)) << c.name;
        EXPECT_EQ(std::memcmp(&before, &record_, sizeof record_), 0) << c.name;
        EXPECT_EQ(custom_, customBefore) << c.name;
        EXPECT_EQ(CommDlgExtendedError(), 0u) << c.name;
    }
}

TEST_F(ChooseColorTest, TheChooserIsModalOverItsOwner) {
    bool ownerEnabled = true;
    HWND chooserOwner = nullptr;
    Run({[&](HWND c) {
        ownerEnabled = IsWindowEnabled(owner_) != FALSE;
        chooserOwner = GetWindow(c, GW_OWNER);
        plat::test::PressKey(VK_ESCAPE);
    }});
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(chooserOwner, owner_);
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

// The dialog's frame, with its caption, is the window made just below it.
RECT FrameRect(HWND chooser) {
    HWND frame = GetWindow(chooser, GW_HWNDNEXT);
    EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrA(frame, GWLP_USERDATA)), chooser);
    RECT r{};
    GetWindowRect(frame, &r);
    return r;
}

TEST_F(ChooseColorTest, TheFrameIsCentredOverTheOwnerOrTheScreenAndKeptOnTheScreen) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char* what;
        bool owned;
        RECT owner;
    };
    const Case cases[] = {
        {"no owner", false, {}},
        {"an owner in the middle", true, {100, 100, 700, 600}},
        // Centred over this owner, the frame would stand above the screen's top left corner.
        {"an owner at the top left", true, {0, 0, 100, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveWindow(owner_, c.owner.left, c.owner.top, c.owner.right - c.owner.left,
                   c.owner.bottom - c.owner.top, TRUE);
        record_.hwndOwner = c.owned ? owner_ : nullptr;
        RECT frame{};
        EXPECT_TRUE(Run({[&](HWND chooser) {
            frame = FrameRect(chooser);
            plat::test::PressKey(VK_RETURN);
        }}));
        EXPECT_GE(frame.left, 0);
        EXPECT_GE(frame.top, 0);
        const RECT area = c.owned ? c.owner : RECT{0, 0, screenWidth, screenHeight};
        if (frame.left > 0) {
            EXPECT_LE(std::abs((frame.left + frame.right) - (area.left + area.right)), 1);
        }
        if (frame.top > 0) {
            EXPECT_LE(std::abs((frame.top + frame.bottom) - (area.top + area.bottom)), 1);
        }
    }
    EXPECT_EQ(record_.rgbResult, kFirstBasic);
}

TEST_F(ChooseColorTest, AnOwnerThatIsNoLongerAWindowFailsTheChooser) {
    HWND stale = CreateWindowExA(0, "Static", "gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    DestroyWindow(stale);
    record_.hwndOwner = stale;
    const CHOOSECOLORA before = record_;
    EXPECT_FALSE(ChooseColorA(&record_));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
    EXPECT_EQ(std::memcmp(&before, &record_, sizeof record_), 0);
}

TEST_F(ChooseColorTest, RgbInitStartsOnTheColourAndSelectsItsSwatch) {
    struct Case {
        DWORD flags;
        COLORREF start;
        int basic;   // the swatch selected in the basic grid, -1 none
        int custom;  // in the custom grid
        COLORREF result;
    };
    const Case cases[] = {
        {CC_RGBINIT, kRed, 8, -1, kRed},
        {CC_RGBINIT, RGB(13, 20, 30), -1, 3, RGB(13, 20, 30)},
        // A colour that no swatch has is kept, with nothing selected.
        {CC_RGBINIT, RGB(1, 2, 3), -1, -1, RGB(1, 2, 3)},
        // The high byte (a palette index flag) is dropped.
        {CC_RGBINIT, 0x01000000 | kRed, 8, -1, kRed},
        // Without the flag the chooser starts on black, a basic swatch.
        {0, kRed, 40, -1, kBlack},
    };
    for (const Case& c : cases) {
        record_.Flags = c.flags;
        record_.rgbResult = c.start;
        int basic = -2;
        int custom = -2;
        EXPECT_TRUE(Run({[&](HWND chooser) {
            basic = Selected(chooser, kBasicGrid);
            custom = Selected(chooser, kCustomGrid);
            plat::test::PressKey(VK_RETURN);
        }})) << c.start;
        EXPECT_EQ(basic, c.basic) << std::hex << c.start;
        EXPECT_EQ(custom, c.custom) << std::hex << c.start;
        EXPECT_EQ(record_.rgbResult, c.result) << std::hex << c.start;
    }
}

TEST_F(ChooseColorTest, TheArrowsMoveTheSelectionWithinTheGrid) {
    // Each key is handled before the next action looks at the selection.
    std::vector<int> path;
    const auto step = [&path](UINT key) {
        return [&path, key](HWND chooser) {
            path.push_back(Selected(chooser, kBasicGrid));
            plat::test::PressKey(key);
        };
    };
    Run({step(VK_RIGHT), step(VK_DOWN), step(VK_LEFT), step(VK_LEFT), step(VK_UP), step(VK_UP),
         step(VK_END), step(VK_RIGHT), step(VK_DOWN), step(VK_HOME), step(VK_ESCAPE)});
    // Left from the start of a row goes on at the end of the row above; the edges hold.
    EXPECT_EQ(path, (std::vector<int>{0, 1, 9, 8, 7, 7, 7, 47, 47, 47, 0}));
}

TEST_F(ChooseColorTest, OneSwatchIsSelectedAcrossBothGrids) {
    std::vector<int> selections;
    Run({[](HWND c) { ClickSwatch(c, kCustomGrid, 2); },
         [&](HWND c) {
             selections.push_back(Selected(c, kBasicGrid));
             selections.push_back(Selected(c, kCustomGrid));
             ClickSwatch(c, kBasicGrid, 5);
         },
         [&](HWND c) {
             selections.push_back(Selected(c, kBasicGrid));
             selections.push_back(Selected(c, kCustomGrid));
             plat::test::PressKey(VK_ESCAPE);
         }});
    EXPECT_EQ(selections, (std::vector<int>{-1, 2, 5, -1}));
}

TEST_F(ChooseColorTest, TabGoesThroughTheControlsInOrder) {
    struct Case {
        DWORD flags;
        std::vector<int> order;
    };
    const Case cases[] = {
        {CC_RGBINIT, {kCustomGrid, kDefineButton, IDOK, IDCANCEL, kBasicGrid}},
        {CC_RGBINIT | CC_FULLOPEN,
         {kCustomGrid, IDOK, IDCANCEL, kSpectrum, kLumBar, kHueField, kSatField, kLumField,
          kRedField, kGreenField, kBlueField, kAddButton, kBasicGrid}},
    };
    for (const Case& c : cases) {
        record_.Flags = c.flags;
        std::vector<int> order;
        std::vector<Action> actions;
        for (std::size_t i = 0; i <= c.order.size(); ++i) {
            const UINT key = i < c.order.size() ? VK_TAB : VK_ESCAPE;
            actions.push_back([&order, i, key](HWND) {
                if (i > 0) {
                    order.push_back(GetDlgCtrlID(GetFocus()));
                }
                plat::test::PressKey(key);
            });
        }
        Run(actions);
        EXPECT_EQ(order, c.order) << c.flags;
    }
}

TEST_F(ChooseColorTest, TheDefineButtonOpensTheFieldsUnlessPrevented) {
    struct Case {
        const char* name;
        DWORD flags;
        Action open;
        bool opened;
    };
    const Case cases[] = {
        {"a click on Define", CC_RGBINIT, [](HWND c) { ClickControl(c, kDefineButton); }, true},
        {"Alt+D", CC_RGBINIT, [](HWND) { Alt('D'); }, true},
        {"a click, prevented", CC_RGBINIT | CC_PREVENTFULLOPEN,
         [](HWND c) { ClickControl(c, kDefineButton); }, false},
        {"Alt+D, prevented", CC_RGBINIT | CC_PREVENTFULLOPEN, [](HWND) { Alt('D'); }, false},
    };
    for (const Case& c : cases) {
        record_.Flags = c.flags;
        bool shownBefore = true;
        bool shownAfter = false;
        bool defineEnabled = true;
        int widthBefore = 0;
        int widthAfter = 0;
        const auto width = [](HWND w) {
            RECT r{};
            GetWindowRect(w, &r);
            return static_cast<int>(r.right - r.left);
        };
        Run({[&](HWND chooser) {
                 shownBefore = IsWindowVisible(GetDlgItem(chooser, kRedField)) != FALSE;
                 widthBefore = width(chooser);
                 c.open(chooser);
             },
             [&](HWND chooser) {
                 shownAfter = IsWindowVisible(GetDlgItem(chooser, kRedField)) != FALSE;
                 defineEnabled = IsWindowEnabled(GetDlgItem(chooser, kDefineButton)) != FALSE;
                 widthAfter = width(chooser);
                 plat::test::PressKey(VK_ESCAPE);
             }});
        EXPECT_FALSE(shownBefore) << c.name;
        EXPECT_EQ(shownAfter, c.opened) << c.name;
        EXPECT_FALSE(defineEnabled) << c.name;  // opened, or prevented
        EXPECT_EQ(widthAfter > widthBefore, c.opened) << c.name;
    }
}

TEST_F(ChooseColorTest, OpeningGrowsToTheRightAndStaysOnTheScreen) {
    struct Case {
        int ownerLeft;
        bool moved;  // the chooser had to move left to open
    };
    const Case cases[] = {{100, false}, {GetSystemMetrics(SM_CXSCREEN) - 300, true}};
    for (const Case& c : cases) {
        SetWindowPos(owner_, nullptr, c.ownerLeft, 100, 300, 400, SWP_NOZORDER);
        RECT closed{};
        RECT opened{};
        Run({[&](HWND chooser) {
                 GetWindowRect(chooser, &closed);
                 ClickControl(chooser, kDefineButton);
             },
             [&](HWND chooser) {
                 GetWindowRect(chooser, &opened);
                 plat::test::PressKey(VK_ESCAPE);
             }});
        EXPECT_EQ(opened.top, closed.top) << c.ownerLeft;
        EXPECT_EQ(opened.left != closed.left, c.moved) << c.ownerLeft;
        EXPECT_GT(opened.right - opened.left, closed.right - closed.left) << c.ownerLeft;
        EXPECT_LE(opened.right, GetSystemMetrics(SM_CXSCREEN)) << c.ownerLeft;
    }
}

TEST_F(ChooseColorTest, FullOpenShowsTheFieldsOfTheStartingColour) {
    record_.Flags = CC_RGBINIT | CC_FULLOPEN;
    record_.rgbResult = kRed;
    std::vector<UINT> values;
    bool defineEnabled = true;
    Run({[&](HWND c) {
        for (int id : {kRedField, kGreenField, kBlueField, kHueField, kSatField, kLumField}) {
            values.push_back(FieldValue(c, id));
        }
        defineEnabled = IsWindowEnabled(GetDlgItem(c, kDefineButton)) != FALSE;
        plat::test::PressKey(VK_ESCAPE);
    }});
    EXPECT_EQ(values, (std::vector<UINT>{255, 0, 0, 0, 240, 120}));
    EXPECT_FALSE(defineEnabled);
}

TEST_F(ChooseColorTest, TypedFieldsMakeTheColour) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> typed;
        COLORREF expected;
        std::vector<std::pair<int, UINT>> shown;  // fields that follow
    };
    const Case cases[] = {
        {"red, green, blue",
         {{kRedField, "10"}, {kGreenField, "200"}, {kBlueField, "30"}},
         RGB(10, 200, 30),
         {{kHueField, 84}, {kSatField, 217}, {kLumField, 99}}},
        {"a value past 255 is held at 255",
         {{kRedField, "999"}},
         RGB(255, 0, 0),
         {{kRedField, 255}}},
        {"hue, saturation, luminosity: pure blue",
         {{kHueField, "160"}, {kSatField, "240"}, {kLumField, "120"}},
         RGB(0, 0, 255),
         {{kRedField, 0}, {kBlueField, 255}}},
        {"no saturation is grey",
         {{kSatField, "0"}, {kLumField, "240"}},
         kWhite,
         {{kGreenField, 255}}},
    };
    for (const Case& c : cases) {
        record_.Flags = CC_RGBINIT | CC_FULLOPEN;
        record_.rgbResult = kBlack;
        std::vector<Action> actions;
        for (const auto& [id, text] : c.typed) {
            actions.push_back(
                [id = id, text = text](HWND chooser) { TypeInto(chooser, id, text); });
        }
        COLORREF sample = CLR_INVALID;
        std::vector<std::pair<int, UINT>> shown;
        actions.push_back([&](HWND chooser) {
            sample = static_cast<COLORREF>(
                SendDlgItemMessageA(chooser, kSample, plat::common_dialogs::kGridGetColor, 0, 0));
            for (const auto& [id, value] : c.shown) {
                shown.emplace_back(id, FieldValue(chooser, id));
            }
            plat::test::PressKey(VK_RETURN);
        });
        EXPECT_TRUE(Run(actions)) << c.name;
        EXPECT_EQ(record_.rgbResult, c.expected) << c.name;
        EXPECT_EQ(sample, c.expected) << c.name;
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

// A point of a control's client area: at a fraction of its width and height.
POINT Within(HWND control, int xPercent, int yPercent) {
    RECT r{};
    GetClientRect(control, &r);
    return POINT{(r.right - 1) * xPercent / 100, (r.bottom - 1) * yPercent / 100};
}

TEST_F(ChooseColorTest, TheSpectrumPicksHueAndSaturationAndTheBarLuminosity) {
    struct Case {
        const char* name;
        int control;
        int xPercent;
        int yPercent;
        COLORREF start;
        std::vector<std::pair<int, UINT>> fields;
        COLORREF result;
    };
    const Case cases[] = {
        // The spectrum's corners are the ends of its scales, at the luminosity there was.
        {"spectrum, top left",
         kSpectrum,
         0,
         0,
         RGB(0, 0, 255),
         {{kHueField, 0}, {kSatField, 240}, {kLumField, 120}},
         kRed},
        {"spectrum, bottom right",
         kSpectrum,
         100,
         100,
         RGB(0, 0, 255),
         {{kHueField, 239}, {kSatField, 0}, {kLumField, 120}},
         RGB(128, 128, 128)},
        {"spectrum, top right, dark",
         kSpectrum,
         100,
         0,
         RGB(128, 0, 0),
         {{kHueField, 239}, {kSatField, 240}, {kLumField, 60}},
         RGB(128, 0, 3)},
        // The bar's ends are full luminosity and none, with the hue and saturation kept.
        {"bar, top", kLumBar, 10, 0, kRed, {{kHueField, 0}, {kLumField, 240}}, kWhite},
        {"bar, bottom", kLumBar, 10, 100, kRed, {{kHueField, 0}, {kLumField, 0}}, kBlack},
    };
    for (const Case& c : cases) {
        record_.Flags = CC_RGBINIT | CC_FULLOPEN;
        record_.rgbResult = c.start;
        std::vector<std::pair<int, UINT>> fields;
        EXPECT_TRUE(Run({[&](HWND chooser) {
                             HWND control = GetDlgItem(chooser, c.control);
                             ClickAt(control, Within(control, c.xPercent, c.yPercent));
                         },
                         [&](HWND chooser) {
                             for (const auto& [id, value] : c.fields) {
                                 fields.emplace_back(id, FieldValue(chooser, id));
                             }
                             plat::test::PressKey(VK_RETURN);
                         }}))
            << c.name;
        EXPECT_EQ(fields, c.fields) << c.name;
        EXPECT_EQ(record_.rgbResult, c.result) << c.name;
    }
}

TEST_F(ChooseColorTest, TheArrowsStepTheSpectrumAndTheBar) {
    record_.Flags = CC_RGBINIT | CC_FULLOPEN;
    record_.rgbResult = kRed;  // hue 0, saturation 240, luminosity 120
    std::vector<UINT> values;
    const auto read = [&values](HWND c) {
        for (int id : {kHueField, kSatField, kLumField}) {
            values.push_back(FieldValue(c, id));
        }
    };
    EXPECT_TRUE(Run({[](HWND c) {
                         SetFocus(GetDlgItem(c, kSpectrum));
                         plat::test::PressKey(VK_RIGHT);
                         plat::test::PressKey(VK_RIGHT);
                         plat::test::PressKey(VK_DOWN);
                     },
                     [&](HWND c) {
                         read(c);
                         // The edges hold: no hue below 0, no saturation above 240.
                         for (UINT key : {VK_LEFT, VK_LEFT, VK_LEFT, VK_UP, VK_UP}) {
                             plat::test::PressKey(key);
                         }
                     },
                     [&](HWND c) {
                         read(c);
                         plat::test::PressKey(VK_TAB);  // to the bar
                         plat::test::PressKey(VK_DOWN);
                         plat::test::PressKey(VK_DOWN);
                         plat::test::PressKey(VK_LEFT);  // nothing in the bar
                     },
                     [&](HWND c) {
                         read(c);
                         plat::test::PressKey(VK_RETURN);
                     }}));
    EXPECT_EQ(values, (std::vector<UINT>{2, 239, 120, 0, 240, 120, 0, 240, 118}));
    // Hue 0 at luminosity 118 and full saturation: red at 236 of 240, the others none.
    EXPECT_EQ(record_.rgbResult, RGB(251, 0, 0));
}

TEST_F(ChooseColorTest, DraggingAlongTheBarFollowsThePointer) {
    record_.Flags = CC_RGBINIT | CC_FULLOPEN;
    record_.rgbResult = kRed;
    std::vector<UINT> lums;
    const auto moveTo = [](HWND chooser, int yPercent) {
        HWND bar = GetDlgItem(chooser, kLumBar);
        POINT p = Within(bar, 10, yPercent);
        ClientToScreen(bar, &p);
        plat::test::MoveMouse(p.x, p.y);
    };
    EXPECT_TRUE(Run({[&](HWND c) {
                         moveTo(c, 0);
                         plat::test::MouseDown(plat::test::MouseButton::Left);
                     },
                     [&](HWND c) {
                         lums.push_back(FieldValue(c, kLumField));
                         // Past the bar's end the luminosity holds at none.
                         moveTo(c, 150);
                     },
                     [&](HWND c) {
                         lums.push_back(FieldValue(c, kLumField));
                         plat::test::MouseUp(plat::test::MouseButton::Left);
                         moveTo(c, 0);
                     },
                     [&](HWND c) {
                         lums.push_back(FieldValue(c, kLumField));
                         plat::test::PressKey(VK_RETURN);
                     }}));
    // After the button is up, moving over the bar changes nothing.
    EXPECT_EQ(lums, (std::vector<UINT>{240, 0, 0}));
    EXPECT_EQ(record_.rgbResult, kBlack);
}

TEST_F(ChooseColorTest, AltLettersReachTheFieldsOnlyWhenOpen) {
    struct Case {
        DWORD flags;
        int focused;  // after Alt+G
        COLORREF result;
    };
    const Case cases[] = {
        {CC_RGBINIT | CC_FULLOPEN, kGreenField, RGB(255, 77, 0)},
        // The hidden fields take no mnemonic: the letters go nowhere.
        {CC_RGBINIT, kBasicGrid, kRed},
    };
    for (const Case& c : cases) {
        record_.Flags = c.flags;
        record_.rgbResult = kRed;
        int focused = 0;
        EXPECT_TRUE(Run({[](HWND) { Alt('G'); },
                         [&](HWND) {
                             focused = GetDlgCtrlID(GetFocus());
                             TypeText("77");
                         },
                         [](HWND) { plat::test::PressKey(VK_RETURN); }}));
        EXPECT_EQ(focused, c.focused) << c.flags;
        EXPECT_EQ(record_.rgbResult, c.result) << c.flags;
    }
}

TEST_F(ChooseColorTest, AddedCustomColoursComeBackOnOkOnly) {
    record_.Flags = CC_RGBINIT | CC_FULLOPEN;
    const std::vector<Action> addTwo = {
        [](HWND c) { ClickSwatch(c, kCustomGrid, 4); },
        [](HWND c) { TypeInto(c, kRedField, "200"); },
        [](HWND) { Alt('A'); },
        [](HWND c) { TypeInto(c, kGreenField, "100"); },
        [](HWND c) { ClickControl(c, kAddButton); },
    };
    // An entry with a high byte (a palette index flag) comes back as it was.
    custom_[9] = 0x01000000 | RGB(19, 20, 30);
    const std::array<COLORREF, 16> before = custom_;
    std::vector<Action> cancelled = addTwo;
    cancelled.push_back([](HWND) { plat::test::PressKey(VK_ESCAPE); });
    EXPECT_FALSE(Run(cancelled));
    EXPECT_EQ(custom_, before);

    std::vector<Action> accepted = addTwo;
    accepted.push_back([](HWND c) { ClickControl(c, IDOK); });
    EXPECT_TRUE(Run(accepted));
    std::array<COLORREF, 16> expected = before;
    expected[4] = RGB(200, 20, 30);  // the chosen custom swatch's colour with red changed
    expected[5] = RGB(200, 100, 30);
    EXPECT_EQ(custom_, expected);
    EXPECT_EQ(record_.rgbResult, RGB(200, 100, 30));
}

TEST_F(ChooseColorTest, NoCustomColourArrayIsReadOrWritten) {
    record_.lpCustColors = nullptr;
    record_.Flags = CC_RGBINIT | CC_FULLOPEN;
    EXPECT_TRUE(Run({[](HWND c) { ClickControl(c, kAddButton); },
                     [](HWND c) { ClickSwatch(c, kCustomGrid, 1); },
                     [](HWND) { plat::test::PressKey(VK_RETURN); }}));
    EXPECT_EQ(record_.rgbResult, kBlack);
}

// The hook sees the chooser's WM_INITDIALOG with the caller's record, and a message it
// handles never reaches the chooser: here every OK, so that only Escape can end it.
CHOOSECOLORA* hookedRecord = nullptr;
int hookedOks = 0;
UINT_PTR CALLBACK SwallowOk(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        hookedRecord = reinterpret_cast<CHOOSECOLORA*>(lParam);
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        ++hookedOks;
        return 1;
    }
    return 0;
}

TEST_F(ChooseColorTest, AHookSeesTheRecordAndCanKeepMessagesFromTheChooser) {
    hookedRecord = nullptr;
    hookedOks = 0;
    record_.Flags = CC_RGBINIT | CC_ENABLEHOOK;
    record_.lpfnHook = &SwallowOk;
    record_.lCustData = 42;
    bool openAfterOk = false;
    EXPECT_FALSE(Run({[](HWND) { plat::test::PressKey(VK_RETURN); },
                      [&](HWND c) {
                          openAfterOk = IsWindow(c) && GetDlgItem(c, kBasicGrid) != nullptr;
                          plat::test::PressKey(VK_ESCAPE);
                      }}));
    EXPECT_EQ(hookedRecord, &record_);
    EXPECT_EQ(hookedOks, 1);
    EXPECT_TRUE(openAfterOk);

    record_.lpfnHook = nullptr;
    EXPECT_FALSE(ChooseColorA(&record_));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_NOHOOK));
}

TEST_F(ChooseColorTest, AWrongRecordSizeOrNoRecordIsRefused) {
    for (DWORD size : {0u, static_cast<DWORD>(sizeof(CHOOSECOLORA) - 4),
                       static_cast<DWORD>(sizeof(CHOOSECOLORA) + 4)}) {
        record_.lStructSize = size;
        const CHOOSECOLORA before = record_;
        EXPECT_FALSE(ChooseColorA(&record_)) << size;
        EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE)) << size;
        EXPECT_EQ(std::memcmp(&before, &record_, sizeof record_), 0) << size;
    }
    EXPECT_FALSE(ChooseColorA(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
}

TEST_F(ChooseColorTest, TheSnapshotShowsTheSwatchesTheSelectionTheSampleAndTheSpectrum) {
    record_.Flags = CC_RGBINIT | CC_FULLOPEN;
    record_.rgbResult = kRed;
    plat::Picture screen;
    RECT redSwatch{};
    RECT sample{};
    RECT spectrum{};
    RECT bar{};
    Run({[&](HWND c) {
        GetWindowRect(GetDlgItem(c, kSpectrum), &spectrum);
        GetWindowRect(GetDlgItem(c, kLumBar), &bar);
        HWND grid = GetDlgItem(c, kBasicGrid);
        redSwatch = plat::common_dialogs::SwatchRect(grid, 8);
        MapWindowPoints(grid, nullptr, reinterpret_cast<POINT*>(&redSwatch), 2);
        GetWindowRect(GetDlgItem(c, kSample), &sample);
        screen = plat::test::ReadScreen();
        plat::WritePng(std::string(SNAPSHOTS) + "/choose-color.png", screen);
        plat::test::PressKey(VK_ESCAPE);
    }});
    const auto at = [&screen](int x, int y) { return plat::ColorRefFromPixel(screen.At(x, y)); };
    const int midY = (redSwatch.top + redSwatch.bottom) / 2;
    EXPECT_EQ(at((redSwatch.left + redSwatch.right) / 2, midY), kRed);
    // The selected swatch is framed in black, two pixels inside its cell.
    EXPECT_EQ(at(redSwatch.left + 1, midY), kBlack);
    EXPECT_EQ(at(redSwatch.left + 2, midY), kBlack);
    EXPECT_EQ(at((sample.left + sample.right) / 2, (sample.top + sample.bottom) / 2), kRed);
    // Inside their sunken edges: the spectrum runs from full saturation at the top (the
    // last hue at the right, just short of red) to grey at the bottom; the bar from white
    // at the top to black.
    EXPECT_EQ(at(spectrum.right - 4, spectrum.top + 3), RGB(255, 0, 6));
    EXPECT_EQ(at((spectrum.left + spectrum.right) / 2, spectrum.bottom - 4), RGB(128, 128, 128));
    EXPECT_EQ(at(bar.left + 4, bar.top + 3), kWhite);
    EXPECT_EQ(at(bar.left + 4, bar.bottom - 4), kBlack);
}

}  // namespace
}  // namespace dialog_test
