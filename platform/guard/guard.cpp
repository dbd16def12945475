// Linux side of the exception guard: the fatal signals of a guarded region
// become structured exceptions that the guards' filters judge.
#include "platform/guard.h"

#include <setjmp.h>
#include <signal.h>
#include <ucontext.h>

#include <array>

namespace plat::guard {
namespace {

constexpr std::array<int, 4> kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

struct ActiveGuard {
    GuardFilter filter;
    GuardHandler handler;
    void* context;
    ActiveGuard* outer;
    sigjmp_buf resume;
};

// One thread per process: the innermost guard of the running region, and the
// signal dispositions from before the outermost guard.
ActiveGuard* innermost = nullptr;
std::array<struct sigaction, kFatalSignals.size()> hostActions{};

// A stack overflow leaves no stack to run the handler on.
constexpr std::size_t kAltStackSize = std::size_t{64} * 1024;
alignas(16) char altStack[kAltStackSize];

DWORD ExceptionCodeFor(int signalNumber, int signalCode) {
    switch (signalNumber) {
        case SIGSEGV:
            return EXCEPTION_ACCESS_VIOLATION;
        case SIGBUS:
            return signalCode == BUS_ADRALN ? EXCEPTION_DATATYPE_MISALIGNMENT
                                            : EXCEPTION_IN_PAGE_ERROR;
        case SIGILL:
            return signalCode == ILL_PRVOPC || signalCode == ILL_PRVREG
                       ? EXCEPTION_PRIV_INSTRUCTION
                       : EXCEPTION_ILLEGAL_INSTRUCTION;
        default:
            switch (signalCode) {
                case FPE_INTOVF:
                    return EXCEPTION_INT_OVERFLOW;
                case FPE_FLTDIV:
                    return EXCEPTION_FLT_DIVIDE_BY_ZERO;
                case FPE_FLTOVF:
                    return EXCEPTION_FLT_OVERFLOW;
                case FPE_FLTUND:
                    return EXCEPTION_FLT_UNDERFLOW;
                case FPE_FLTRES:
                    return EXCEPTION_FLT_INEXACT_RESULT;
                case FPE_FLTINV:
                    return EXCEPTION_FLT_INVALID_OPERATION;
                default:
                    return EXCEPTION_INT_DIVIDE_BY_ZERO;
            }
    }
}

void* InstructionAddress([[maybe_unused]] const siginfo_t* info, void* hostContext) {
#if defined(__x86_64__)
    return reinterpret_cast<void*>(
        static_cast<ucontext_t*>(hostContext)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
    return reinterpret_cast<void*>(
        static_cast<ucontext_t*>(hostContext)->uc_mcontext.gregs[REG_EIP]);
#else
    return info->si_addr;
#endif
}

// 1 when the faulting access was a write, as far as the host tells.
ULONG_PTR AccessWasWrite([[maybe_unused]] void* hostContext) {
#if defined(__x86_64__)
    return (static_cast<ucontext_t*>(hostContext)->uc_mcontext.gregs[REG_ERR] & 2) != 0;
#elif defined(__i386__)
    return (static_cast<ucontext_t*>(hostContext)->uc_mcontext.gregs[REG_ERR] & 2) != 0;
#else
    return 0;
#endif
}

void RestoreHostActions() {
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
        sigaction(kFatalSignals[i], &hostActions[i], nullptr);
    }
}

void OnFatalSignal(int signalNumber, siginfo_t* info, void* hostContext) {
    EXCEPTION_RECORD record{};
    record.ExceptionCode = ExceptionCodeFor(signalNumber, info->si_code);
    record.ExceptionFlags = EXCEPTION_NONCONTINUABLE;
    record.ExceptionAddress = InstructionAddress(info, hostContext);
    // Only a fault of the processor names the address it touched.
    if ((signalNumber == SIGSEGV || signalNumber == SIGBUS) && info->si_code > 0) {
        record.NumberParameters = 2;
        record.ExceptionInformation[0] = AccessWasWrite(hostContext);
        record.ExceptionInformation[1] = reinterpret_cast<ULONG_PTR>(info->si_addr);
    }
    CONTEXT context{};
    context.HostContext = hostContext;
    EXCEPTION_POINTERS pointers{&record, &context};

    for (ActiveGuard* guard = innermost; guard != nullptr; guard = guard->outer) {
        const LONG answer = guard->filter(&pointers, guard->context);
        if (answer < 0) {
            return;
        }
        if (answer > 0) {
            siglongjmp(guard->resume, 1);
        }
    }
    // No guard takes it: the fault runs its course as if no guard were there.
    // A fault of the processor happens again on return; a sent signal is
    // raised again and delivered once this handler returns.
    RestoreHostActions();
    if (info->si_code <= 0) {
        raise(signalNumber);
    }
}

void InstallSignalHandlers() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
        stack_t alternate{};
        alternate.ss_sp = altStack;
        alternate.ss_size = kAltStackSize;
        sigaltstack(&alternate, nullptr);
    }
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
        sigaction(kFatalSignals[i], &action, &hostActions[i]);
    }
}

}  // namespace
}  // namespace plat::guard

int RunGuarded(GuardBody body, GuardFilter filter, GuardHandler handler, void* context) {
    using namespace plat::guard;
    ActiveGuard guard{filter, handler, context, innermost, {}};
    if (innermost == nullptr) {
        InstallSignalHandlers();
    }
    innermost = &guard;
    // The signal handler jumps back here, with the signal mask of this point,
    // when the filter chooses the handler.
    const bool handled = sigsetjmp(guard.resume, 1) != 0;
    if (!handled) {
        body(context);
    }
    innermost = guard.outer;
    if (innermost == nullptr) {
        RestoreHostActions();
    }
    if (!handled) {
        return GUARD_COMPLETED;
    }
    handler(context);
    return GUARD_HANDLED;
}
