// Win32 subset of the layer: profile.
#pragma once

#include "w32/base.h"
