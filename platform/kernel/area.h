// The kernel's entry in the layer's start and reset (see platform/README.md for the order).
#pragma once

namespace plat::kernel {

// Back to what a new process finds: no modules but the program, no scheduled actions, no
// open files of _lopen; clock, tick count and calendar at 0; command line "program"; last
// error 0; nothing to run at ExitProcess.
void ResetArea();

}  // namespace plat::kernel
