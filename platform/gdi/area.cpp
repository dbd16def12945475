#include "gdi/area.h"

#include "gdi/objects.h"

namespace plat::gdi {

void ResetArea() {
    ResetObjectTable();
}

}  // namespace plat::gdi
