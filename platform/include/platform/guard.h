// The layer's exception guard: runs a callback under a structured exception
// handler, the same way on every target.
//
// When an exception (on Linux: SIGSEGV, SIGBUS, SIGFPE or SIGILL) is raised
// inside the body, the filter is called with the exception information and
// its answer keeps the platform meaning:
//  - EXCEPTION_EXECUTE_HANDLER: the body is abandoned where it stands (the
//    frames above the guard are left without running their clean-ups), the
//    handler runs at the guard and RunGuarded returns GUARD_HANDLED.
//  - EXCEPTION_CONTINUE_SEARCH: the next outer guard's filter decides; with
//    none, the fault takes the host's default course.
//  - EXCEPTION_CONTINUE_EXECUTION: the faulting instruction is run again.
#pragma once

#include "win32.h"

typedef void (*GuardBody)(void* context);
typedef LONG (*GuardFilter)(EXCEPTION_POINTERS* exceptionInfo, void* context);
typedef void (*GuardHandler)(void* context);

#define GUARD_COMPLETED 0
#define GUARD_HANDLED 1

int RunGuarded(GuardBody body, GuardFilter filter, GuardHandler handler, void* context);
