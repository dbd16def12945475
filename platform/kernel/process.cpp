// ExitProcess: the action set from above, then the end, without the run-time library's exit
// processing, as on Windows; by the signal that ended the run, when one did.
#include "kernel/process.h"

#include <csignal>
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

int& EndSignal() {
    static int signal = 0;
    return signal;
}

// The default action of the signal, which ends the process; it was handled until now.
void RaiseWithDefaultAction(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
}

}  // namespace

void SetExitAction(ExitAction action) {
    Action() = action;
}

void EndBySignal(int signal) {
    EndSignal() = signal;
}

void ResetProcess() {
    Action() = nullptr;
    EndSignal() = 0;
}

}  // namespace plat::kernel

VOID WINAPI ExitProcess(UINT exitCode) {
    if (plat::kernel::ExitAction action = plat::kernel::Action()) {
        action();
    }
    std::fflush(nullptr);
    if (const int signal = plat::kernel::EndSignal(); signal != 0) {
        plat::kernel::RaiseWithDefaultAction(signal);
    }
    _exit(static_cast<int>(exitCode & 0xFF));
}
