// The exception guard of the layer on Linux: fatal signals inside the guarded
// body reach the filter as structured exceptions and the filter's answer
// decides.
#include "platform/guard.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// What the guard's callbacks saw.
struct Trace {
    std::vector<std::string> calls;
    DWORD code = 0;
    DWORD parameterCount = 0;
    ULONG_PTR parameters[2] = {0, 0};
    LONG answer = EXCEPTION_EXECUTE_HANDLER;
    void (*body)() = nullptr;
};

void RunBody(void* context) {
    auto* trace = static_cast<Trace*>(context);
    trace->calls.push_back("body");
    trace->body();
    trace->calls.push_back("body returned");
}

LONG RecordingFilter(EXCEPTION_POINTERS* info, void* context) {
    auto* trace = static_cast<Trace*>(context);
    trace->calls.push_back("filter");
    trace->code = info->ExceptionRecord->ExceptionCode;
    trace->parameterCount = info->ExceptionRecord->NumberParameters;
    trace->parameters[0] = info->ExceptionRecord->ExceptionInformation[0];
    trace->parameters[1] = info->ExceptionRecord->ExceptionInformation[1];
    return trace->answer;
}

void RecordingHandler(void* context) {
    static_cast<Trace*>(context)->calls.push_back("handler");
}

void WriteLowAddress() {
    *reinterpret_cast<volatile int*>(static_cast<ULONG_PTR>(0x10)) = 1;
}

int ReadLowAddress() {
    return *reinterpret_cast<volatile int*>(static_cast<ULONG_PTR>(0x20));
}

void ReadLowAddressBody() {
    (void)ReadLowAddress();
}

void TrapBody() {
    __builtin_trap();
}

void SendBusSignal() {
    raise(SIGBUS);
}

#if defined(__x86_64__)
// An integer division by zero done by the processor, out of the compiler's sight.
void DivideByZero() {
    int dividend = 7;
    int divisor = 0;
    asm volatile("cltd\n\tidivl %1" : "+a"(dividend) : "r"(divisor) : "edx", "cc");
}
#endif

void Nothing() {}

TEST(Guard, BodyThatReturnsCompletesAndLeavesTheSignalActionsAsTheyWere) {
    struct sigaction before {};
    sigaction(SIGSEGV, nullptr, &before);
    Trace trace;
    trace.body = Nothing;
    EXPECT_EQ(RunGuarded(RunBody, RecordingFilter, RecordingHandler, &trace), GUARD_COMPLETED);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"body", "body returned"}));
    struct sigaction after {};
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

struct FaultCase {
    const char* name;
    void (*body)();
    DWORD code;
    DWORD parameterCount;
    ULONG_PTR accessKind;
    ULONG_PTR address;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class GuardFault : public testing::TestWithParam<FaultCase> {};

TEST_P(GuardFault, FilterSeesTheExceptionAndTheHandlerRunsAtTheGuard) {
    const FaultCase& fault = GetParam();
    Trace trace;
    trace.body = fault.body;
    EXPECT_EQ(RunGuarded(RunBody, RecordingFilter, RecordingHandler, &trace), GUARD_HANDLED);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"body", "filter", "handler"}));
    EXPECT_EQ(trace.code, fault.code);
    EXPECT_EQ(trace.parameterCount, fault.parameterCount);
    if (fault.parameterCount == 2) {
        EXPECT_EQ(trace.parameters[0], fault.accessKind);
        EXPECT_EQ(trace.parameters[1], fault.address);
    }
}

const FaultCase kFaults[] = {
    {"Write", WriteLowAddress, EXCEPTION_ACCESS_VIOLATION, 2, 1, 0x10},
    {"Read", ReadLowAddressBody, EXCEPTION_ACCESS_VIOLATION, 2, 0, 0x20},
    {"Trap", TrapBody, EXCEPTION_ILLEGAL_INSTRUCTION, 0, 0, 0},
    {"SentBusSignal", SendBusSignal, EXCEPTION_IN_PAGE_ERROR, 0, 0, 0},
#if defined(__x86_64__)
    {"DivideByZero", DivideByZero, EXCEPTION_INT_DIVIDE_BY_ZERO, 0, 0, 0},
#endif
};

INSTANTIATE_TEST_SUITE_P(Faults, GuardFault, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             return std::string(info.param.name);
                         });

// The inner guard passes the fault on; the outer one takes it.
struct Nested {
    Trace inner;
    Trace outer;
};

void InnerGuardBody(void* context) {
    auto* nested = static_cast<Nested*>(context);
    nested->outer.calls.push_back("inner guard");
    RunGuarded(RunBody, RecordingFilter, RecordingHandler, &nested->inner);
    nested->outer.calls.push_back("inner guard returned");
}

LONG OuterFilter(EXCEPTION_POINTERS* info, void* context) {
    return RecordingFilter(info, &static_cast<Nested*>(context)->outer);
}

void OuterHandler(void* context) {
    RecordingHandler(&static_cast<Nested*>(context)->outer);
}

TEST(Guard, ContinueSearchHandsTheFaultToTheOuterGuard) {
    Nested nested;
    nested.inner.body = WriteLowAddress;
    nested.inner.answer = EXCEPTION_CONTINUE_SEARCH;
    EXPECT_EQ(RunGuarded(InnerGuardBody, OuterFilter, OuterHandler, &nested), GUARD_HANDLED);
    EXPECT_EQ(nested.inner.calls, (std::vector<std::string>{"body", "filter"}));
    EXPECT_EQ(nested.outer.calls, (std::vector<std::string>{"inner guard", "filter", "handler"}));
    EXPECT_EQ(nested.outer.code, EXCEPTION_ACCESS_VIOLATION);
}

// A page that the filter makes readable, so the faulting read can run again.
struct ProtectedPage {
    int* page = nullptr;
    int filterCalls = 0;
    int valueRead = 0;
};

void ReadProtectedPage(void* context) {
    auto* page = static_cast<ProtectedPage*>(context);
    page->valueRead = *static_cast<volatile int*>(page->page);
}

LONG UnprotectAndContinue(EXCEPTION_POINTERS*, void* context) {
    auto* page = static_cast<ProtectedPage*>(context);
    ++page->filterCalls;
    mprotect(page->page, static_cast<size_t>(getpagesize()), PROT_READ | PROT_WRITE);
    return EXCEPTION_CONTINUE_EXECUTION;
}

void UnexpectedHandler(void*) {
    ADD_FAILURE() << "the handler ran";
}

TEST(Guard, ContinueExecutionRunsTheFaultingInstructionAgain) {
    const auto size = static_cast<size_t>(getpagesize());
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    ProtectedPage page;
    page.page = static_cast<int*>(memory);
    *page.page = 4711;
    mprotect(memory, size, PROT_NONE);
    EXPECT_EQ(RunGuarded(ReadProtectedPage, UnprotectAndContinue, UnexpectedHandler, &page),
              GUARD_COMPLETED);
    EXPECT_EQ(page.filterCalls, 1);
    EXPECT_EQ(page.valueRead, 4711);
    munmap(memory, size);
}

LONG SearchOn(EXCEPTION_POINTERS*, void*) {
    return EXCEPTION_CONTINUE_SEARCH;
}

void FaultBody(void*) {
    WriteLowAddress();
}

void MarkHandler(void*) {
    _exit(42);
}

// Neither the guard's handler (exit 42) nor the code after the guard (exit 0)
// runs: the fault ends the process the host's way.
bool EndedByTheFault(int status) {
    return !(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 42));
}

TEST(GuardDeathTest, ContinueSearchWithoutOuterGuardLeavesTheFaultToTheHost) {
    EXPECT_EXIT(
        {
            RunGuarded(FaultBody, SearchOn, MarkHandler, nullptr);
            _exit(0);
        },
        EndedByTheFault, "");
}

TEST(Guard, UnhandledExceptionFilterWritesOneLineAndChoosesTheHandler) {
    EXCEPTION_RECORD record{};
    record.ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
    record.ExceptionAddress = reinterpret_cast<PVOID>(static_cast<ULONG_PTR>(0x1234));
    CONTEXT context{};
    EXCEPTION_POINTERS pointers{&record, &context};
    testing::internal::CaptureStderr();
    const LONG answer = UnhandledExceptionFilter(&pointers);
    const std::string line = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, EXCEPTION_EXECUTE_HANDLER);
    const std::string address = sizeof(void*) == 8 ? "0x0000000000001234" : "0x00001234";
    EXPECT_EQ(line, "unhandled exception 0xC0000005 at " + address + "\n");
}

}  // namespace
