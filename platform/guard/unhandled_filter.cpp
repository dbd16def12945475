// The system's last-chance filter, as the layer gives it: one line on
// standard error, then the guard's handler is chosen.
#include "win32.h"

#include <unistd.h>

#include <cstddef>

namespace plat::guard {
namespace {

// Appends "0x" and the value in hex; only async-signal-safe work here.
std::size_t AppendHex(char* out, unsigned long long value, int digits) {
    static const char kDigits[] = "0123456789ABCDEF";
    out[0] = '0';
    out[1] = 'x';
    for (int i = 0; i < digits; ++i) {
        out[2 + i] = kDigits[(value >> (4 * (digits - 1 - i))) & 0xF];
    }
    return 2 + static_cast<std::size_t>(digits);
}

std::size_t AppendText(char* out, const char* text) {
    std::size_t length = 0;
    for (; text[length] != '\0'; ++length) {
        out[length] = text[length];
    }
    return length;
}

}  // namespace
}  // namespace plat::guard

LONG WINAPI UnhandledExceptionFilter(EXCEPTION_POINTERS* exceptionInfo) {
    using namespace plat::guard;
    char line[96];
    std::size_t length = AppendText(line, "unhandled exception ");
    const EXCEPTION_RECORD* record =
        exceptionInfo != nullptr ? exceptionInfo->ExceptionRecord : nullptr;
    if (record != nullptr) {
        length += AppendHex(line + length, record->ExceptionCode, 8);
        length += AppendText(line + length, " at ");
        length += AppendHex(line + length, reinterpret_cast<ULONG_PTR>(record->ExceptionAddress),
                            static_cast<int>(2 * sizeof(void*)));
    } else {
        length += AppendText(line + length, "(no record)");
    }
    line[length++] = '\n';
    const ssize_t written = write(STDERR_FILENO, line, length);
    (void)written;
    return EXCEPTION_EXECUTE_HANDLER;
}
