// The end of the process. What must happen before it (a backend's last snapshot, the
// display's close) is given from above, so that the kernel knows no backend.
#pragma once

namespace plat::kernel {

using ExitAction = void (*)();
// Runs first in ExitProcess; null for none.
void SetExitAction(ExitAction action);

// The run was ended by this signal (a SIGTERM that a backend turned into a close): after its
// clean-up, ExitProcess ends the process by that signal with its default action, as a Unix
// program that the signal stopped, instead of with the exit code. 0 for none.
void EndBySignal(int signal);

}  // namespace plat::kernel
