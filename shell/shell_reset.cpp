#include "shell_reset.h"

#include "closing.h"
#include "password.h"
#include "random_source.h"
#include "saver_window.h"
#include "settings/setting_overrides.h"
#include "start_up.h"

void ResetShell() {
    appInstance = nullptr;
    isWin9x = FALSE;
    ResetSaverWindow();
    ResetClosing();
    ResetPasswordVerifier();
    ClearSettingOverrides();
    // A new process's generator starts from 0 until the saver seeds it.
    SeedRandomSource(0);
}
