#include "kernel/area.h"

#include "kernel/reset.h"

namespace plat::kernel {

void ResetArea() {
    ResetProcess();
    ResetClock();
    ResetModules();
    ResetCommandLine();
    ResetOldFiles();
    ResetLastError();
}

}  // namespace plat::kernel
