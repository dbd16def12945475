// The backends built into the layer, in the order of preference, and the choice of one.
#pragma once

#include "windowing/backend.h"

namespace plat::backends {

// The backend named by SAVER_VIDEO, else the first one that can run here; the last one
// (headless) always can. When the named backend is not built or cannot run, or when one
// that something points at cannot (DISPLAY names a display that does not answer), the
// program ends here with a line on stderr and the exit code 255.
const windowing::BackendDriver& ChooseBackend();
// The backend of that name, or null.
const windowing::BackendDriver* FindBackend(const char* name);

// The test reset: the current backend forgets its run and the window manager its backend.
void ResetArea();

}  // namespace plat::backends
