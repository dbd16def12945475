/*
 * Resets layer, then shell, and sets appInstance last, so neither reset undoes it.
 */
#include "saver_process.h"

#include "platform/test_api.h"
#include "shell_reset.h"
#include "start_up.h"

namespace support {

void FreshSaverProcess() {
    plat::test::Reset();
    ResetShell();
    appInstance = GetModuleHandleA(nullptr);
}

}  // namespace support
