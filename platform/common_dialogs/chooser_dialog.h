// Runs a chooser's planned dialog as the choosers do: a dialog that cannot be made leaves
// the extended error CDERR_INITIALIZATION.
#pragma once

#include "dialogs/dialog_window.h"

namespace plat::common_dialogs {

// RunPlannedDialog's EndDialog value, or -1 with CDERR_INITIALIZATION when the chooser
// cannot be made.
INT_PTR RunChooser(const dialogs::DialogPlan& plan, HWND owner, DLGPROC proc, LPARAM param);

}  // namespace plat::common_dialogs
