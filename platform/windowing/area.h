// The window manager's entry in the layer's start and reset (see platform/README.md for the
// order).
#pragma once

namespace plat::windowing {

// Back to what a new process finds: no windows (and with them what the classes and the
// backend kept on them), classes, messages or timers; cursor at (0, 0), shown; no focus,
// foreground or hooks; the default screen; no backend.
void ResetArea();

}  // namespace plat::windowing
