// The registry area's entry in the layer's reset (see platform/README.md).
#pragma once

namespace plat::registry {

// No open keys, as in a new process.
void ResetArea();

}  // namespace plat::registry
