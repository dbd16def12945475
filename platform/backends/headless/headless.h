// The headless backend: an in-memory screen and the virtual clock, driven by SAVER_*.
#pragma once

#include "windowing/backend.h"

namespace plat::headless {

extern const windowing::BackendDriver kHeadlessDriver;

}  // namespace plat::headless
