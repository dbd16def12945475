// Win32 subset of the layer: registry.
#pragma once

#include "w32/base.h"
