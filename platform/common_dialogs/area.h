// The common dialogs' entry in the layer's reset (see platform/README.md).
#pragma once

namespace plat::common_dialogs {

// Forgets the extended error of the last chooser.
void ResetArea();

}  // namespace plat::common_dialogs
