#include "common_dialogs/area.h"

#include "common_dialogs/choose_color/swatch_grid.h"
#include "common_dialogs/extended_error.h"
#include "w32/user.h"

namespace plat::common_dialogs {

void InitArea() {
    WNDCLASSA cls{};
    cls.lpfnWndProc = &SwatchGridProc;
    cls.lpszClassName = kSwatchGridClass;
    RegisterClassA(&cls);
}

void ResetArea() {
    SetExtendedError(0);
}

}  // namespace plat::common_dialogs
