// The control classes' entries in the layer's start and reset (see platform/README.md).
#pragma once

namespace plat::controls {

// Registers "Button", "Static", "Edit", "ListBox", "ComboBox" and "ComboLBox", so that every
// program of the layer has them.
void InitArea();
// No control text waiting for the next control, as in a new process.
void ResetArea();

}  // namespace plat::controls
