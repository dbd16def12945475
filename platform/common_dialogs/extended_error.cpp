/*
 * Keeps one error code for the whole program, which the choosers set and CommDlgExtendedError
 * returns without clearing it.
 */
#include "common_dialogs/extended_error.h"

#include "w32/common_dialogs.h"

namespace plat::common_dialogs {
namespace {

DWORD lastError = 0;

}  // namespace

void SetExtendedError(DWORD code) {
    lastError = code;
}

DWORD ExtendedError() {
    return lastError;
}

}  // namespace plat::common_dialogs

DWORD WINAPI CommDlgExtendedError() {
    return plat::common_dialogs::ExtendedError();
}
