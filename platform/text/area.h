// The text area's entries in the layer's start and reset (see platform/README.md).
#pragma once

namespace plat::text {

// Makes the stock fonts known to the object table and hooks the caret into painting and
// scrolling.
void InitArea();
// No caret, as in a new process.
void ResetArea();

}  // namespace plat::text
