// The headless backend: an in-memory screen and the virtual clock, driven by SAVER_*.
#pragma once

#include "core/backend.h"

namespace plat::headless {

extern const core::BackendDriver kHeadlessDriver;

}  // namespace plat::headless
