// The end of the process. What must happen before it (a backend's last snapshot, the
// display's close) is given from above, so that the kernel knows no backend.
#pragma once

namespace plat::kernel {

using ExitAction = void (*)();
// Runs first in ExitProcess; null for none.
void SetExitAction(ExitAction action);

}  // namespace plat::kernel
