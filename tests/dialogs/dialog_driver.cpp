#include "dialog_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/test_api.h"

namespace dialog_test {
namespace {

DialogRun* current = nullptr;

INT_PTR CALLBACK RecordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            current->dialog = dialog;
            return TRUE;
        case WM_COMMAND:
            current->commands.push_back({LOWORD(wParam), HIWORD(wParam)});
            if (wParam == IDOK || wParam == IDCANCEL) {
                EndDialog(dialog, static_cast<INT_PTR>(wParam));
            }
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

DialogRun RunDialog(int id, const std::vector<std::function<void(HWND)>>& actions, HWND owner) {
    DialogRun run;
    current = &run;
    std::uint64_t at = plat::test::Now();
    for (const auto& action : actions) {
        at += 100;
        plat::test::ScheduleAt(at, [&run, action] { action(run.dialog); });
    }
    run.result =
        DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), owner, &RecordingProc, 0);
    current = nullptr;
    return run;
}

std::vector<std::string> ListItems(HWND list) {
    std::vector<std::string> items;
    const auto count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        std::string text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(text.data()));
        text.resize(std::strlen(text.c_str()));
        items.push_back(std::move(text));
    }
    return items;
}

void ClickListItem(HWND list, const std::string& text, int clicks) {
    const LRESULT index = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text.c_str()));
    ASSERT_NE(index, LB_ERR) << text << " is not listed";
    SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    RECT r{};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    for (int i = 0; i < clicks; ++i) {
        plat::test::Click(p.x, p.y);
    }
}

std::vector<WORD> ClickedIds(const DialogRun& run) {
    std::vector<WORD> ids;
    for (const Command& c : run.commands) {
        if (c.code == BN_CLICKED) {
            ids.push_back(c.id);
        }
    }
    return ids;
}

}  // namespace dialog_test
