// Win32 subset of the layer: user.
#pragma once

#include "w32/base.h"
