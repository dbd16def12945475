// The exception guard's Windows frame, checked under a Windows peer: each
// case prints "ok <case>" or "FAIL <case>: <why>"; the exit code counts the
// failures.
#include <cstdio>

#include "platform/guard.h"

namespace {

int failures = 0;

void Check(bool good, const char* name, const char* why) {
    if (good) {
        std::printf("ok %s\n", name);
    } else {
        std::printf("FAIL %s: %s\n", name, why);
        ++failures;
    }
}

void* ChainHead() {
    void* head;
    asm volatile("movl %%fs:0, %0" : "=r"(head));
    return head;
}

struct Trace {
    int filterCalls = 0;
    int handlerCalls = 0;
    bool bodyFinished = false;
    DWORD code = 0;
    DWORD parameterCount = 0;
    ULONG_PTR parameters[2] = {0, 0};
    LONG answer = EXCEPTION_EXECUTE_HANDLER;
};

int* volatile lowAddress = reinterpret_cast<int*>(static_cast<ULONG_PTR>(0x10));

void WriteLowAddress(void* context) {
    *lowAddress = 1;
    static_cast<Trace*>(context)->bodyFinished = true;
}

void DivideByZero(void* context) {
    int dividend = 7;
    int divisor = 0;
    asm volatile("cltd\n\tidivl %1" : "+a"(dividend) : "r"(divisor) : "edx", "cc");
    static_cast<Trace*>(context)->bodyFinished = true;
}

void ReturnAtOnce(void* context) {
    static_cast<Trace*>(context)->bodyFinished = true;
}

LONG RecordingFilter(EXCEPTION_POINTERS* info, void* context) {
    auto* trace = static_cast<Trace*>(context);
    ++trace->filterCalls;
    trace->code = info->ExceptionRecord->ExceptionCode;
    trace->parameterCount = info->ExceptionRecord->NumberParameters;
    trace->parameters[0] = info->ExceptionRecord->ExceptionInformation[0];
    trace->parameters[1] = info->ExceptionRecord->ExceptionInformation[1];
    return trace->answer;
}

void RecordingHandler(void* context) {
    ++static_cast<Trace*>(context)->handlerCalls;
}

void CompletedBody() {
    void* before = ChainHead();
    Trace trace;
    const int result = RunGuarded(ReturnAtOnce, RecordingFilter, RecordingHandler, &trace);
    Check(result == GUARD_COMPLETED && trace.bodyFinished && trace.filterCalls == 0 &&
              trace.handlerCalls == 0,
          "completed", "the body did not complete alone");
    Check(ChainHead() == before, "completed-chain", "the handler chain was not restored");
}

void AccessViolation() {
    void* before = ChainHead();
    Trace trace;
    const int result = RunGuarded(WriteLowAddress, RecordingFilter, RecordingHandler, &trace);
    Check(result == GUARD_HANDLED && !trace.bodyFinished && trace.filterCalls == 1 &&
              trace.handlerCalls == 1,
          "access-violation", "the handler did not run once at the guard");
    Check(trace.code == EXCEPTION_ACCESS_VIOLATION && trace.parameterCount == 2 &&
              trace.parameters[0] == 1 && trace.parameters[1] == 0x10,
          "access-violation-record", "wrong exception record");
    Check(ChainHead() == before, "access-violation-chain", "the handler chain was not restored");
}

void IntegerDivision() {
    Trace trace;
    const int result = RunGuarded(DivideByZero, RecordingFilter, RecordingHandler, &trace);
    Check(result == GUARD_HANDLED && trace.code == EXCEPTION_INT_DIVIDE_BY_ZERO, "divide-by-zero",
          "not handled as an integer division by zero");
}

struct Nested {
    Trace inner;
    Trace outer;
    int innerResult = -1;
};

void InnerGuard(void* context) {
    auto* nested = static_cast<Nested*>(context);
    nested->innerResult =
        RunGuarded(WriteLowAddress, RecordingFilter, RecordingHandler, &nested->inner);
}

LONG OuterFilter(EXCEPTION_POINTERS* info, void* context) {
    return RecordingFilter(info, &static_cast<Nested*>(context)->outer);
}

void OuterHandler(void* context) {
    RecordingHandler(&static_cast<Nested*>(context)->outer);
}

void ContinueSearch() {
    Nested nested;
    nested.inner.answer = EXCEPTION_CONTINUE_SEARCH;
    const int result = RunGuarded(InnerGuard, OuterFilter, OuterHandler, &nested);
    Check(result == GUARD_HANDLED && nested.innerResult == -1 && nested.inner.filterCalls == 1 &&
              nested.inner.handlerCalls == 0 && nested.outer.filterCalls == 1 &&
              nested.outer.handlerCalls == 1,
          "continue-search", "the outer guard did not take the fault");
}

// A page that the filter opens, so that the faulting read runs again.
struct ClosedPage {
    int* page = nullptr;
    int filterCalls = 0;
    int valueRead = 0;
};

void ReadClosedPage(void* context) {
    auto* page = static_cast<ClosedPage*>(context);
    page->valueRead = *static_cast<volatile int*>(page->page);
}

LONG OpenAndContinue(EXCEPTION_POINTERS*, void* context) {
    auto* page = static_cast<ClosedPage*>(context);
    ++page->filterCalls;
    DWORD previous;
    VirtualProtect(page->page, 4096, PAGE_READWRITE, &previous);
    return EXCEPTION_CONTINUE_EXECUTION;
}

void NoHandler(void*) {
    Check(false, "continue-execution-handler", "the handler ran");
}

void ContinueExecution() {
    ClosedPage page;
    page.page =
        static_cast<int*>(VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    *page.page = 4711;
    DWORD previous;
    VirtualProtect(page.page, 4096, PAGE_NOACCESS, &previous);
    const int result = RunGuarded(ReadClosedPage, OpenAndContinue, NoHandler, &page);
    Check(result == GUARD_COMPLETED && page.filterCalls == 1 && page.valueRead == 4711,
          "continue-execution", "the read did not run again");
    VirtualFree(page.page, 0, MEM_RELEASE);
}

}  // namespace

int main() {
    CompletedBody();
    AccessViolation();
    IntegerDivision();
    ContinueSearch();
    ContinueExecution();
    // A second fault after the first shows that the guard left nothing behind.
    AccessViolation();
    return failures;
}
