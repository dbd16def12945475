// The common dialogs' entries in the layer's init and reset (see platform/README.md).
#pragma once

namespace plat::common_dialogs {

// Registers the choosers' own classes: the colour chooser's swatch grids and spectrum, the
// font chooser's sample.
void InitArea();
// Forgets the extended error of the last chooser.
void ResetArea();

}  // namespace plat::common_dialogs
