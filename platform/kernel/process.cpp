// ExitProcess: the action set from above, then the end, without the run-time library's exit
// processing, as on Windows.
#include "kernel/process.h"

#include <cstdio>
#include <unistd.h>

#include "kernel/reset.h"
#include "w32/kernel.h"

namespace plat::kernel {
namespace {

ExitAction& Action() {
    static ExitAction action = nullptr;
    return action;
}

}  // namespace

void SetExitAction(ExitAction action) {
    Action() = action;
}

void ResetProcess() {
    Action() = nullptr;
}

}  // namespace plat::kernel

VOID WINAPI ExitProcess(UINT exitCode) {
    if (plat::kernel::ExitAction action = plat::kernel::Action()) {
        action();
    }
    std::fflush(nullptr);
    _exit(static_cast<int>(exitCode & 0xFF));
}
