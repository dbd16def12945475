// Dialog 2003 of the saver module that the test program links, run modally on the layer with
// the test's steps at set instants of the virtual clock: what the savers' dialog suites share.
#pragma once

#include <functional>
#include <vector>

#include "win32.h"

namespace support {

using DialogStep = std::function<void(HWND dialog)>;

// Starts the saver's process anew (FreshSaverProcess; control.ini is read as the caller left
// it) and runs the dialog; each step runs 100 ms of virtual time after the one before, inside
// the message loop that runs then, on the dialog with this caption (any dialog when null).
// Returns the value of EndDialog.
INT_PTR RunConfigDialog(const char* caption, std::vector<DialogStep> steps);

// A click in the middle of one of the dialog's controls.
void ClickControl(HWND dialog, int id);

}  // namespace support
