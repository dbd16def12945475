// Win32 subset of the layer: text.
#pragma once

#include "w32/base.h"
