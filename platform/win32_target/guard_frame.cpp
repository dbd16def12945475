// Windows side of the exception guard: an i686 frame-based exception handler.
// The compiler has no __try, so the guard pushes its own registration record
// on the thread's handler chain (fs:[0]) and resumes after an unwind with a
// non-local jump.
#include "platform/guard.h"

namespace plat::guard {
namespace {

struct RegistrationRecord {
    RegistrationRecord* next;
    void* handler;
};

// The record must come first: the system hands the handler its address.
struct GuardFrame {
    RegistrationRecord registration;
    void* resume[5];
    GuardFilter filter;
    void* context;
};

constexpr DWORD kUnwinding = 0x2;
constexpr DWORD kExitUnwind = 0x4;
constexpr int kContinueExecution = 0;
constexpr int kContinueSearch = 1;

RegistrationRecord* ChainHead() {
    RegistrationRecord* head;
    asm volatile("movl %%fs:0, %0" : "=r"(head));
    return head;
}

void SetChainHead(RegistrationRecord* head) {
    asm volatile("movl %0, %%fs:0" : : "r"(head) : "memory");
}

// Calls every handler above the frame with the unwinding flag and takes
// their records off the chain. The system's unwinder does not keep ebx, esi
// and edi, so the call is made with those marked as lost.
void UnwindTo(GuardFrame* frame, EXCEPTION_RECORD* record) {
    asm volatile(
        "movl %0, %%eax\n\t"
        "movl %1, %%ecx\n\t"
        "pushl $0\n\t"
        "pushl %%ecx\n\t"
        "pushl $0\n\t"
        "pushl %%eax\n\t"
        "call _RtlUnwind@16\n\t"
        :
        : "m"(frame), "m"(record)
        : "eax", "ebx", "ecx", "edx", "esi", "edi", "memory", "cc");
}

extern "C" int __cdecl GuardFrameHandler(EXCEPTION_RECORD* record, void* establisherFrame,
                                         CONTEXT* processorState, void* /*dispatcher*/) {
    if ((record->ExceptionFlags & (kUnwinding | kExitUnwind)) != 0) {
        return kContinueSearch;
    }
    auto* frame = static_cast<GuardFrame*>(establisherFrame);
    EXCEPTION_POINTERS pointers = {record, processorState};
    const LONG answer = frame->filter(&pointers, frame->context);
    if (answer < 0) {
        return kContinueExecution;
    }
    if (answer == 0) {
        return kContinueSearch;
    }
    UnwindTo(frame, record);
    __builtin_longjmp(frame->resume, 1);
}

}  // namespace
}  // namespace plat::guard

int RunGuarded(GuardBody body, GuardFilter filter, GuardHandler handler, void* context) {
    using namespace plat::guard;
    GuardFrame frame = {
        {ChainHead(), reinterpret_cast<void*>(&GuardFrameHandler)}, {}, filter, context};
    if (__builtin_setjmp(frame.resume) != 0) {
        SetChainHead(frame.registration.next);
        handler(context);
        return GUARD_HANDLED;
    }
    SetChainHead(&frame.registration);
    body(context);
    SetChainHead(frame.registration.next);
    return GUARD_COMPLETED;
}
