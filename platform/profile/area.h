// The profile area's entry in the layer's reset (see platform/README.md).
#pragma once

namespace plat::profile {

// No batch open and no write failure said yet, as in a new process.
void ResetArea();

}  // namespace plat::profile
