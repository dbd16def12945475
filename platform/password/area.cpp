#include "password/area.h"

#include "kernel/modules.h"
#include "password/password_dialog.h"

namespace plat::password {
namespace {

// Exported functions are taken as FARPROC and typed again by the caller, as on Windows.
template <class Function>
FARPROC Exported(Function function) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(function));
}

}  // namespace

void InitArea() {
    kernel::AddCarriedModule("PASSWORD.CPL",
                             {{"VerifyScreenSavePwd", Exported(&VerifyScreenSavePwd)}}, false);
    kernel::AddCarriedModule("MPR.DLL", {{"PwdChangePasswordA", Exported(&PwdChangePasswordA)}},
                             false);
}

}  // namespace plat::password
