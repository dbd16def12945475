#include "config_dialog_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "platform/test_api.h"
#include "saver_module.h"
#include "saver_process.h"

namespace support {

namespace {
constexpr int kConfigDialog = 2003;
constexpr std::uint64_t kStepMs = 100;
}  // namespace

INT_PTR RunConfigDialog(const char* caption, std::vector<DialogStep> steps) {
    FreshSaverProcess();
    std::uint64_t at = 0;
    for (DialogStep& step : steps) {
        at += kStepMs;
        plat::test::ScheduleAt(at, [caption, step = std::move(step)] {
            const HWND dialog = FindWindowA("#32770", caption);
            ASSERT_NE(dialog, nullptr) << "the dialog is not open";
            step(dialog);
        });
    }
    EXPECT_EQ(RegisterConfigClasses(appInstance), TRUE);
    return DialogBoxParamA(appInstance, MAKEINTRESOURCEA(kConfigDialog), nullptr, ConfigDialogProc,
                           0);
}

void ClickControl(HWND dialog, int id) {
    RECT rect{};
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    plat::test::Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

}  // namespace support
