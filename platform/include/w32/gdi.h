// Win32 subset of the layer: gdi.
#pragma once

#include "w32/base.h"
