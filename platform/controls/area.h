// The control classes' entry in the layer's start (see platform/README.md). They keep
// nothing outside their windows' records, so they have no reset.
#pragma once

namespace plat::controls {

// Registers "Button", "Static", "Edit", "ListBox", "ComboBox" and "ComboLBox", so that every
// program of the layer has them.
void InitArea();

}  // namespace plat::controls
