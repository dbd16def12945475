// The common dialogs' entries in the layer's init and reset (see platform/README.md).
#pragma once

namespace plat::common_dialogs {

// Registers the colour chooser's classes: its swatch grids and its spectrum.
void InitArea();
// Forgets the extended error of the last chooser.
void ResetArea();

}  // namespace plat::common_dialogs
