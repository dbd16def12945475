#include "dialog_driver.h"

#include <gtest/gtest.h>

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
