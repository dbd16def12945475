// Calendar time of the layer's clock, the seed of the savers' random source.
#pragma once

#include "win32.h"

// Whole seconds since 1970-01-01 UTC. On Windows the C library's time();
// elsewhere the layer's calendar, which tests can fix and which advances with
// the virtual clock of the headless backend.
DWORD CalendarSeconds(void);
