// The code that CommDlgExtendedError gives: set by each chooser as it ends.
#pragma once

#include "w32/base.h"

namespace plat::common_dialogs {

void SetExtendedError(DWORD code);
DWORD ExtendedError();

}  // namespace plat::common_dialogs
