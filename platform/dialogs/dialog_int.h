// The number in a control's text, as GetDlgItemInt reads it.
#pragma once

#include <string_view>

#include "w32/base.h"

namespace plat::dialogs {

struct DialogInt {
    UINT value = 0;
    bool translated = false;
};

// Blanks skipped, an optional sign (a minus only when signed), then the decimal digits up to
// the first other character: no digit, a minus in an unsigned read, or a value outside the
// range fails with 0.
DialogInt ParseDialogInt(std::string_view text, bool isSigned);

}  // namespace plat::dialogs
