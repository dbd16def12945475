// Win32 subset of the layer: dialogs.
#pragma once

#include "w32/base.h"
