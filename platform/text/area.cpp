#include "text/area.h"

#include "text/caret.h"
#include "text/font_object.h"

namespace plat::text {

void InitArea() {
    RegisterStockFonts();
    InitCaret();
}

void ResetArea() {
    ResetCaret();
}

}  // namespace plat::text
