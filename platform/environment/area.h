// The environment area's entries in the layer's start and reset (see platform/README.md).
#pragma once

namespace plat::environment {

// Reads the values that the layer takes once per process: the ANSI code page.
void InitArea();
// Back to the values of an environment that sets none of them.
void ResetArea();

}  // namespace plat::environment
