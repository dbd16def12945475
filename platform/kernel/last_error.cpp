// The calling thread's last error (the layer runs one thread).
#include "kernel/reset.h"
#include "w32/kernel.h"

namespace plat::kernel {
namespace {

DWORD& LastError() {
    static DWORD error = 0;
    return error;
}

}  // namespace

void ResetLastError() {
    LastError() = 0;
}

}  // namespace plat::kernel

DWORD WINAPI GetLastError() {
    return plat::kernel::LastError();
}

VOID WINAPI SetLastError(DWORD error) {
    plat::kernel::LastError() = error;
}
