// The resources area's entry in the layer's reset (see platform/README.md).
#pragma once

namespace plat::resources {

// No icons loaded, as in a new process (the program's own resources never change).
void ResetArea();

}  // namespace plat::resources
