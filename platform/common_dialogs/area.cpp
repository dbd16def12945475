#include "common_dialogs/area.h"

#include <utility>

#include "common_dialogs/choose_color/hue_plane.h"
#include "common_dialogs/choose_color/swatch_grid.h"
#include "common_dialogs/choose_font/font_sample.h"
#include "common_dialogs/extended_error.h"
#include "w32/user.h"

namespace plat::common_dialogs {

void InitArea() {
    for (auto [name, proc] :
         {std::pair{kSwatchGridClass, &SwatchGridProc}, std::pair{kSpectrumClass, &SpectrumProc},
          std::pair{kFontSampleClass, &FontSampleProc}}) {
        WNDCLASSA cls{};
        cls.lpfnWndProc = proc;
        cls.lpszClassName = name;
        RegisterClassA(&cls);
    }
}

void ResetArea() {
    SetExtendedError(0);
}

}  // namespace plat::common_dialogs
