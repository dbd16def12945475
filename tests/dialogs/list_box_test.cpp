// The "ListBox" class: its messages on a bare list, and the keyboard, the mouse and the
// scroll bar on the list of IDD_LISTS (Arial 8 points, 60 x 40 dialog units with a
// border and a scroll bar, LBS_NOTIFY).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_driver.h"
#include "dialog_ids.h"
#include "platform/test_api.h"

namespace dialog_test {
namespace {

class ListBoxTest : public ::testing::Test {
  protected:
    void SetUp() override { plat::test::Reset(); }

    HWND MakeList(DWORD style) {
        return CreateWindowA("ListBox", "", WS_POPUP | WS_VISIBLE | style, 0, 0, 100, 100, nullptr,
                             nullptr, nullptr, nullptr);
    }

    static LRESULT Add(HWND list, const char* text) {
        return SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }

    static std::vector<std::string> Texts(HWND list) {
        std::vector<std::string> texts;
        const auto count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char buffer[64] = {};
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(buffer));
            texts.push_back(buffer);
        }
        return texts;
    }
};

TEST_F(ListBoxTest, SortedListsKeepTheirTextsInOrderWithoutRegardToCase) {
    HWND list = MakeList(LBS_SORT);
    EXPECT_EQ(Add(list, "pear"), 0);
    EXPECT_EQ(Add(list, "Apple"), 0);
    EXPECT_EQ(Add(list, "banana"), 1);
    EXPECT_EQ(Add(list, "apple"), 0);  // before its equal
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"apple", "Apple", "banana", "pear"}));
}

// Without LBS_NOINTEGRALHEIGHT the box shows whole rows only, as one shrunk to whole rows
// would; with it, the part of the row that fits shows too.
TEST_F(ListBoxTest, OnlyWholeRowsShowUnlessTheHeightNeedNotBeWholeRows) {
    const plat::Pixel window = plat::PixelFromColorRef(GetSysColor(COLOR_WINDOW));
    for (const DWORD style : {DWORD{0}, DWORD{LBS_NOINTEGRALHEIGHT}}) {
        HWND list = MakeList(style);
        const auto row = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
        ASSERT_GT(row, 2);
        SetWindowPos(list, nullptr, 0, 0, 100, 2 * row + row / 2, SWP_NOMOVE | SWP_NOZORDER);
        for (const char* t : {"WWWW", "MMMM", "HHHH", "NNNN"}) {
            Add(list, t);
        }
        plat::test::RunUntilIdle();
        const plat::Picture shown = plat::test::ReadWindow(list);
        int inkBelowTwoRows = 0;
        for (int y = 2 * row; y < shown.height; ++y) {
            for (int x = 0; x < shown.width; ++x) {
                inkBelowTwoRows += shown.At(x, y) != window ? 1 : 0;
            }
        }
        if (style == 0) {
            EXPECT_EQ(inkBelowTwoRows, 0) << "a part of the third row shows";
        } else {
            EXPECT_GT(inkBelowTwoRows, 0) << "the part of the third row that fits is missing";
        }
        DestroyWindow(list);
    }
}

TEST_F(ListBoxTest, InsertAndDeleteMoveTheSelectionWithItsItem) {
    HWND list = MakeList(0);
    for (const char* t : {"a", "b", "c"}) {
        Add(list, t);
    }
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SendMessageA(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("z")), 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>("end")),
              4);
    EXPECT_EQ(SendMessageA(list, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 0, 0), 4);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 1, 0), 3);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 3, 0), LB_ERR);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "c", "end"}));
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 5, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBoxTest, FindingStartsAfterTheGivenItemAndWrapsRound) {
    HWND list = MakeList(0);
    for (const char* t : {"notes.txt", "Notes", "readme", "NOTES.TXT"}) {
        Add(list, t);
    }
    struct Row {
        UINT message;
        int start;
        const char* text;
        LRESULT found;
    };
    const Row rows[] = {
        {LB_FINDSTRING, -1, "notes", 0},         {LB_FINDSTRING, 0, "notes", 1},
        {LB_FINDSTRING, 3, "NOTES", 0},          {LB_FINDSTRING, -1, "READ", 2},
        {LB_FINDSTRING, -1, "x", LB_ERR},        {LB_FINDSTRINGEXACT, -1, "notes", 1},
        {LB_FINDSTRINGEXACT, 0, "Notes.Txt", 3}, {LB_FINDSTRINGEXACT, -1, "note", LB_ERR},
        {LB_FINDSTRING, 17, "readme", 2},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(SendMessageA(list, row.message, static_cast<WPARAM>(row.start),
                               reinterpret_cast<LPARAM>(row.text)),
                  row.found)
            << row.text << " after " << row.start;
    }
    EXPECT_EQ(SendMessageA(list, LB_SELECTSTRING, 1, reinterpret_cast<LPARAM>("no")), 3);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
}

TEST_F(ListBoxTest, TextsAndItemDataAreReadBackByIndex) {
    HWND list = MakeList(0);
    Add(list, "caf\xE9");
    EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 0, 0), 4);
    EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 1, 0), LB_ERR);
    EXPECT_EQ(Texts(list), std::vector<std::string>{"caf\xE9"});
    EXPECT_EQ(SendMessageA(list, LB_SETITEMDATA, 0, 1234), TRUE);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 0, 0), 1234);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 1, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_SETITEMDATA, 1, 5), LB_ERR);
}

// The list of IDD_LISTS with twenty items "item 0" ... "item 19" and the focus.
void FillList(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_LIST);
    for (int i = 0; i < 20; ++i) {
        const std::string text = "item " + std::to_string(i);
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SetFocus(list);
}

struct ListState {
    LRESULT selected = -2;
    LRESULT top = -2;
    int selChanges = 0;
    int doubleClicks = 0;
};

// Runs the actions, each with the messages of the one before handled, and reads the list.
ListState RunList(const std::vector<std::function<void(HWND)>>& acts) {
    ListState state;
    std::vector<std::function<void(HWND)>> actions{FillList};
    actions.insert(actions.end(), acts.begin(), acts.end());
    actions.push_back([&state](HWND dialog) {
        HWND list = GetDlgItem(dialog, IDC_LIST);
        state.selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
        state.top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
        EndDialog(dialog, 0);
    });
    const DialogRun run = RunDialog(IDD_LISTS, actions);
    for (const Command& c : run.commands) {
        state.selChanges += c.id == IDC_LIST && c.code == LBN_SELCHANGE;
        state.doubleClicks += c.id == IDC_LIST && c.code == LBN_DBLCLK;
    }
    return state;
}

POINT ItemPoint(HWND dialog, int index) {
    HWND list = GetDlgItem(dialog, IDC_LIST);
    RECT r{};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    return p;
}

TEST_F(ListBoxTest, ArrowsPagesAndEndsChooseItemsAndNotify) {
    struct Row {
        std::vector<UINT> keys;
        LRESULT selected;
        int changes;
    };
    const Row rows[] = {
        {{VK_DOWN}, 0, 1},
        {{VK_DOWN, VK_DOWN, VK_DOWN}, 2, 3},
        {{VK_DOWN, VK_UP}, 0, 2},
        {{VK_END}, 19, 1},
        {{VK_END, VK_HOME}, 0, 2},
        {{VK_END, VK_DOWN}, 19, 2},  // a key at an end notifies too
        {{VK_DOWN, VK_UP, VK_UP}, 0, 3},
    };
    for (const Row& row : rows) {
        const ListState state = RunList({[&row](HWND) {
            for (UINT key : row.keys) {
                plat::test::PressKey(key);
            }
        }});
        EXPECT_EQ(state.selected, row.selected) << row.keys.size() << " keys";
        EXPECT_EQ(state.selChanges, row.changes) << row.keys.size() << " keys";
    }
}

TEST_F(ListBoxTest, TheEndKeyScrollsTheLastItemIntoView) {
    const ListState state = RunList({[](HWND) { plat::test::PressKey(VK_END); }});
    EXPECT_GT(state.top, 0);
    EXPECT_EQ(state.selected, 19);
    // Page Down moves a page less one row and keeps the chosen item on the bottom row.
    const ListState paged = RunList({[](HWND) {
        plat::test::PressKey(VK_DOWN);
        plat::test::PressKey(VK_NEXT);
        plat::test::PressKey(VK_NEXT);
    }});
    EXPECT_GT(paged.selected, 2);
    EXPECT_GT(paged.top, 0);
    EXPECT_EQ(paged.selected - paged.top, paged.selected / 2);
}

TEST_F(ListBoxTest, ATypedLetterChoosesTheNextItemStartingWithIt) {
    struct Row {
        const char* typed;
        LRESULT selected;
    };
    // "item 0" ... "item 19" in the order of adding; the focus starts on item 0.
    const Row rows[] = {{"i", 1}, {"ii", 2}, {"I", 1}, {"ix", 1}, {"x", LB_ERR}};
    for (const Row& row : rows) {
        const ListState state = RunList({[&row](HWND) { TypeText(row.typed); }});
        EXPECT_EQ(state.selected, row.selected) << row.typed;
    }
}

TEST_F(ListBoxTest, AClickChoosesTheItemAndADoubleClickNotifies) {
    const ListState clicked = RunList({[](HWND dialog) {
        const POINT p = ItemPoint(dialog, 2);
        plat::test::Click(p.x, p.y);
    }});
    EXPECT_EQ(clicked.selected, 2);
    EXPECT_EQ(clicked.selChanges, 1);
    EXPECT_EQ(clicked.doubleClicks, 0);
    const ListState twice = RunList({[](HWND dialog) {
        const POINT p = ItemPoint(dialog, 1);
        plat::test::Click(p.x, p.y);
        plat::test::Click(p.x, p.y);
    }});
    EXPECT_EQ(twice.selected, 1);
    EXPECT_EQ(twice.doubleClicks, 1);
}

// The scroll bar's parts, at the list's right edge inside the 2-pixel border.
POINT BarPoint(HWND dialog, int fromTop, bool fromBottom = false) {
    HWND list = GetDlgItem(dialog, IDC_LIST);
    RECT client{};
    GetClientRect(list, &client);
    POINT p{client.right - 2 - 8, fromBottom ? client.bottom - 2 - fromTop : 2 + fromTop};
    ClientToScreen(list, &p);
    return p;
}

TEST_F(ListBoxTest, TheScrollBarsArrowsAndTrackMoveTheTopItem) {
    const ListState line = RunList({[](HWND dialog) {
        const POINT p = BarPoint(dialog, 8, true);
        plat::test::Click(p.x, p.y);
        plat::test::Click(p.x, p.y);
    }});
    EXPECT_EQ(line.top, 2);
    EXPECT_EQ(line.selected, LB_ERR);  // scrolling chooses nothing
    const ListState back = RunList({[](HWND dialog) {
        const POINT down = BarPoint(dialog, 8, true);
        plat::test::Click(down.x, down.y);
        const POINT up = BarPoint(dialog, 8);
        plat::test::Click(up.x, up.y);
    }});
    EXPECT_EQ(back.top, 0);
    const ListState page = RunList({[](HWND dialog) {
        const POINT p = BarPoint(dialog, 20, true);  // the track above the down arrow
        plat::test::Click(p.x, p.y);
    }});
    EXPECT_GT(page.top, 2);
}

TEST_F(ListBoxTest, DraggingTheThumbToTheBottomShowsTheLastItems) {
    const ListState state = RunList({[](HWND dialog) {
                                         // the thumb, just below the up arrow
                                         const POINT thumb = BarPoint(dialog, 20);
                                         plat::test::MoveMouse(thumb.x, thumb.y);
                                         plat::test::MouseDown(plat::test::MouseButton::Left);
                                     },
                                     [](HWND dialog) {
                                         const POINT below = BarPoint(dialog, -40, true);
                                         plat::test::MoveMouse(below.x, below.y);
                                         plat::test::MouseUp(plat::test::MouseButton::Left);
                                     }});
    EXPECT_GT(state.top, 10);
    EXPECT_EQ(state.selected, LB_ERR);
}

TEST_F(ListBoxTest, TheSnapshotShowsTheChosenItemAndTheScrollBar) {
    plat::Picture picture;
    RunDialog(IDD_LISTS, {FillList, [](HWND) { plat::test::PressKey(VK_DOWN); },
                          [&picture](HWND dialog) {
                              picture = plat::test::ReadWindow(GetDlgItem(dialog, IDC_LIST));
                              plat::WritePng(std::string(SNAPSHOTS) + "/list-box.png",
                                             plat::test::ReadScreen());
                              EndDialog(dialog, 0);
                          }});
    ASSERT_GT(picture.width, 20);
    // The first row is highlighted, the rest of the items area is the window colour, and
    // the scroll bar's face is button-coloured.
    const plat::Pixel highlight = plat::PixelFromColorRef(GetSysColor(COLOR_HIGHLIGHT));
    const plat::Pixel window = plat::PixelFromColorRef(GetSysColor(COLOR_WINDOW));
    const plat::Pixel face = plat::PixelFromColorRef(GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(picture.At(picture.width - 30, 5), highlight);
    EXPECT_EQ(picture.At(picture.width - 30, picture.height - 5), window);
    EXPECT_EQ(picture.At(picture.width - 6, 6), face);
}

}  // namespace
}  // namespace dialog_test
