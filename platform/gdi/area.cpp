#include "gdi/area.h"

#include "gdi/desktop.h"
#include "gdi/objects.h"

namespace plat::gdi {

void ResetArea() {
    ResetObjectTable();
    ForgetDesktopFailure();
}

}  // namespace plat::gdi
