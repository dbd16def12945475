// Win32 subset of the layer: kernel.
#pragma once

#include "w32/base.h"
