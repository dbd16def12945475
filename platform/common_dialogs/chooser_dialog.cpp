/*
 * Runs a planned dialog and turns a missing result into -1 with an extended error, so that a
 * caller can test one number against IDOK.
 */
#include "common_dialogs/chooser_dialog.h"

#include "common_dialogs/extended_error.h"
#include "dialogs/planned_dialog.h"
#include "w32/common_dialogs.h"

namespace plat::common_dialogs {

INT_PTR RunChooser(const dialogs::DialogPlan& plan, HWND owner, DLGPROC proc, LPARAM param) {
    const std::optional<INT_PTR> result = dialogs::RunPlannedDialog(plan, owner, proc, param);
    if (!result) {
        SetExtendedError(CDERR_INITIALIZATION);
        return -1;
    }
    return *result;
}

}  // namespace plat::common_dialogs
