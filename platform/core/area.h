// The core's entry in the layer's start and reset (see platform/README.md for the order).
#pragma once

namespace plat::core {

// Back to what a new process finds: no windows, classes, messages, timers, modules or
// scheduled actions; clock, tick count and calendar at 0; cursor at (0, 0), shown; no
// focus, foreground or hooks; the default screen; command line "program"; no backend.
void ResetArea();

}  // namespace plat::core
