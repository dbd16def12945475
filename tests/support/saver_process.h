// A saver's process started anew inside a test program: the suites run the shell and a saver
// module many times in one process, and no run may see what the one before it left.
#pragma once

namespace support {

// Resets the layer and the shell to what a new process finds, then gives the shell the
// program's instance, as its start-up does before any saver code runs.
void FreshSaverProcess();

}  // namespace support
