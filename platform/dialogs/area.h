// The dialog manager's entry in the layer's start (see platform/README.md).
#pragma once

namespace plat::dialogs {

// Registers the dialog class "#32770" and the class of the frame around a dialog, and
// follows the keyboard focus for the dialogs' default buttons.
void InitArea();

}  // namespace plat::dialogs
