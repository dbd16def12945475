// Win32 subset of the layer: resources.
#pragma once

#include "w32/base.h"
